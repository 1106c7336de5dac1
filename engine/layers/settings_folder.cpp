#include "engine/layers/settings_folder.h"

#include "engine/base/fields.h"
#include "engine/base/paths.h"
#include "engine/base/strings.h"
#include "engine/layers/engine_settings.h"
#include "engine/layers/engine_settings_section.h"

#include <string>

namespace {

constexpr char kName[] = "qvs-setup-folder";

// The kind whose folder or extension the key stores (-1 for none).
int32_t kind_of_key(int32_t key, int32_t (*key_of)(int32_t kind)) {
    for (int32_t kind = 0; kind < DFILE_KINDS; ++kind)
        if (key_of(kind) == key)
            return kind;
    return -1;
}

void read_line(const setf_line_t& line, dfile_table_t* record) {
    std::string word;
    (void)fld_word(line.text, 0, &word); // a missing word stays empty
    if (dfile_entry_t* entry = dfile_entry(record, kind_of_key(line.key, dfile_folder_key)))
        (void)dfile_entry_set_folder(entry, word.c_str()); // cannot fail: the entry is given
    else if (dfile_entry_t* ext = dfile_entry(record, kind_of_key(line.key, dfile_extension_key)))
        (void)dfile_entry_set_ext(ext, word.c_str()); // cannot fail: the entry is given
}

} // namespace

dfile_table_t* setup_folder() {
    return &setup_root()->folder;
}

dfile_table_t* setup_folder_of(setup_t* root) {
    return root ? &root->folder : nullptr;
}

void setup_folder_defaults(dfile_table_t* record) {
    if (record)
        *record = dfile_table_t{};
}

void setup_folder_release(dfile_table_t* record) {
    if (record)
        for (dfile_entry_t& entry : record->entries)
            (void)dfile_entry_release(&entry); // cannot fail: the entry is given
}

int32_t setup_folder_reset(dfile_table_t* record) {
    if (!record)
        return err_raise(ST_BAD_ARG);
    setup_folder_release(record);
    setup_folder_defaults(record);
    return ST_OK;
}

int32_t setup_folder_init(dfile_table_t* record) {
    if (!record)
        return err_raise(ST_BAD_ARG);
    setup_folder_defaults(record);
    std::string folder;
    (void)path_work_folder(&folder); // never fails: out is a local
    for (int32_t kind = 0; kind < DFILE_KINDS; ++kind)
        // Cannot fail: the entry is given.
        (void)dfile_entry_set(dfile_entry(record, kind), dfile_builtin_description(kind),
                              folder.c_str(), dfile_builtin_extension(kind));
    return ST_OK;
}

void setup_folder_assign(dfile_table_t source, dfile_table_t* destination) {
    if (!destination)
        return;
    // Copy the texts before the destination lets go of its own: the source may share them.
    dfile_table_t copy{};
    for (int32_t i = 0; i < DFILE_KINDS; ++i) {
        const dfile_entry_t& from = source.entries[i];
        // Cannot fail: the entry is given.
        (void)dfile_entry_set(&copy.entries[i], from.description, from.folder, from.extension);
    }
    (void)setup_folder_reset(destination); // cannot fail: the destination is not null
    *destination = copy;
}

int32_t setup_folder_read(setf_t* file, dfile_table_t* record) {
    return setup_section_read(
        file, record, SETUP_SECTION_LEVEL, kName,
        [](dfile_table_t* r) {
            (void)setup_folder_reset(r); // cannot fail: the reader hands a record
            (void)setup_folder_init(r);  // cannot fail: the reader hands a record
        },
        [record](const setf_line_t& line) { read_line(line, record); });
}

int32_t setup_folder_write(setf_t* file, const dfile_table_t* record) {
    if (!file || !record)
        return err_raise(ST_BAD_ARG);
    setf_begin_section(file, SETUP_SECTION_LEVEL, kName);
    for (int32_t i = 0; i < DFILE_KINDS; ++i) {
        const char* folder = record->entries[i].folder;
        setf_write(file, dfile_folder_key(dfile_kind_of_entry(i)),
                   folder && *folder ? fld_quote(folder) : "");
    }
    for (int32_t i = 0; i < DFILE_KINDS; ++i) {
        const char* extension = record->entries[i].extension;
        if (extension && *extension)
            setf_write(file, dfile_extension_key(dfile_kind_of_entry(i)), fld_quote(extension));
    }
    setf_end_section(file, SETUP_SECTION_LEVEL, kName);
    return ST_OK;
}

void setup_folder_defaults_cur() {
    setup_folder_defaults(setup_folder());
}
void setup_folder_release_cur() {
    setup_folder_release(setup_folder());
}
int32_t setup_folder_reset_cur() {
    return setup_folder_reset(setup_folder());
}
int32_t setup_folder_init_cur() {
    return setup_folder_init(setup_folder());
}
void setup_folder_assign_cur(dfile_table_t source) {
    setup_folder_assign(source, setup_folder());
}
int32_t setup_folder_read_cur(setf_t* file) {
    return setup_folder_read(file, setup_folder());
}
int32_t setup_folder_write_cur(setf_t* file) {
    return setup_folder_write(file, setup_folder());
}
