#include "engine/layers/engine_settings.h"

#include "engine/layers/engine_settings_kind.h"

namespace {

// Zero until the first set-up; the snapshot holds values only between a snapshot and its
// restore.
setup_t engine_root{};
setup_t snapshot_root{};
bool snapshot_taken = false;

} // namespace

setup_t* setup_root() {
    return &engine_root;
}

void setup_defaults_all(setup_t* root) {
    setup_auto_defaults(setup_auto_of(root));
    setup_envs_defaults(setup_envs_of(root));
    setup_fio_defaults(setup_fio_of(root));
    setup_folder_defaults(setup_folder_of(root));
    setup_font_defaults(setup_font_of(root));
    setup_mark_defaults(setup_mark_of(root));
    setup_odb_defaults(setup_odb_of(root));
    setup_options_defaults(setup_options_of(root));
    setup_pls_defaults(setup_pls_of(root));
    setup_utils_defaults(setup_utils_of(root));
}

void setup_release_all(setup_t* root) {
    setup_auto_release(setup_auto_of(root));
    setup_envs_release(setup_envs_of(root));
    setup_fio_release(setup_fio_of(root));
    setup_folder_release(setup_folder_of(root));
    setup_font_release(setup_font_of(root));
    setup_mark_release(setup_mark_of(root));
    setup_odb_release(setup_odb_of(root));
    setup_options_release(setup_options_of(root));
    setup_pls_release(setup_pls_of(root));
    setup_utils_release(setup_utils_of(root));
}

void setup_reset_all(setup_t* root) {
    // A null root is reported by each section.
    (void)setup_auto_reset(setup_auto_of(root));
    (void)setup_envs_reset(setup_envs_of(root));
    (void)setup_fio_reset(setup_fio_of(root));
    (void)setup_folder_reset(setup_folder_of(root));
    (void)setup_font_reset(setup_font_of(root));
    (void)setup_mark_reset(setup_mark_of(root));
    (void)setup_odb_reset(setup_odb_of(root));
    (void)setup_options_reset(setup_options_of(root));
    (void)setup_pls_reset(setup_pls_of(root));
    (void)setup_utils_reset(setup_utils_of(root));
}

void setup_init_all(setup_t* root) {
    if (!root)
        return;
    // Cannot fail: the root is not null.
    (void)setup_auto_init(&root->auto_);
    (void)setup_envs_init(&root->envs);
    (void)setup_fio_init(&root->fio);
    (void)setup_folder_init(&root->folder);
    (void)setup_font_init(&root->font);
    (void)setup_mark_init(&root->mark);
    (void)setup_odb_init(&root->odb);
    (void)setup_options_init(&root->options);
    (void)setup_pls_init(&root->pls);
    (void)setup_utils_init(&root->utils);
}

void setup_assign_all(setup_t source, setup_t* destination) {
    if (!destination)
        return;
    setup_auto_assign(source.auto_, &destination->auto_);
    setup_envs_assign(source.envs, &destination->envs);
    setup_fio_assign(source.fio, &destination->fio);
    setup_folder_assign(source.folder, &destination->folder);
    setup_font_assign(source.font, &destination->font);
    setup_mark_assign(source.mark, &destination->mark);
    setup_odb_assign(source.odb, &destination->odb);
    setup_options_assign(source.options, &destination->options);
    setup_pls_assign(source.pls, &destination->pls);
    setup_utils_assign(source.utils, &destination->utils);
}

void setup_defaults_all_cur() {
    setup_defaults_all(setup_root());
}
void setup_release_all_cur() {
    setup_release_all(setup_root());
}
void setup_reset_all_cur() {
    setup_reset_all(setup_root());
}
void setup_init_all_cur() {
    setup_init_all(setup_root());
}

void setup_snapshot() {
    // A snapshot taken twice without a restore lets go of the first copy's texts.
    setup_reset_all(&snapshot_root);
    setup_assign_all(engine_root, &snapshot_root);
    snapshot_taken = true;
}

void setup_restore() {
    if (!snapshot_taken)
        setup_reset_all(&snapshot_root);
    setup_assign_all(snapshot_root, &engine_root);
    setup_release_all(&snapshot_root);
    snapshot_taken = false;
}

void setup_engine_start() {
    // Reset rather than plain defaults: a second plexam_init without a terminate between would
    // otherwise lose the texts of the first.
    setup_reset_all(&engine_root);
    app_kind_init(app_kind_place());
}

void setup_engine_stop() {
    setup_release_all(&engine_root);
}
