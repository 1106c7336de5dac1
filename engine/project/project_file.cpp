#include "engine/project/project_file.h"

#include "engine/base/fields.h"
#include "engine/base/progress.h"
#include "engine/base/status.h"
#include "engine/base/strings.h"
#include "engine/gerber_format/gbr_history.h"
#include "engine/layers/aptfiles_file.h"
#include "engine/layers/display_mode.h"
#include "engine/layers/engine_db.h"
#include "engine/layers/layer_extent.h"
#include "engine/layers/setf_section.h"
#include "engine/layers/settings_fio.h"
#include "engine/project/pfile_lines.h"
#include "engine/project/project_layers.h"
#include "engine/project/project_view_file.h"

#include <cstring>
#include <string>

namespace {

constexpr const char* kFile = "kq2_file";
constexpr const char* kRoots = "kq2-roots";
constexpr const char* kRoot = "kq2-root";
constexpr const char* kHeader = "kq2-header";
constexpr const char* kHeaderCurrent = "kq2-header-current";
constexpr const char* kDisps = "kq2-disps";
constexpr const char* kMemos = "kq2-memos";
constexpr const char* kLayers = "kq2-layers";
constexpr const char* kTables = "kq2-tables";
constexpr const char* kAptfiles = "kq2-aptfiles";
constexpr const char* kDrlfiles = "kq2-drlfiles";

int32_t g_damage = 0;

bool cancelled() {
    return sig_is_cancel() != 0;
}

// 1 when the line is the file's closing line: the file was read to its end.
bool closes_file(const setf_line_t& line) {
    std::string text = line.text;
    while (!text.empty() && (text.back() == ' ' || text.back() == '\r'))
        text.pop_back();
    return line.key == 1 && text == std::string(kFile) + "\t)";
}

// The name that key 100 of "kq2-roots" gives for the current project, or null for none. A reader
// makes the first project of that name (letters without case) current, and with no name none,
// which makes the last live project current when next asked. So when an earlier project has the
// current one's name, the name is left out if the current one is the last: written, it would
// select the earlier one, and a saved file would read back with another project current.
const char* current_name_written(db_t* db, const prj_t* current) {
    if (!current || !*prj_name(current))
        return nullptr;
    prj_t* found = nullptr;
    (void)prj_find(db, prj_name(current), &found); // db and out are given
    if (found != current && current == prj_last(db))
        return nullptr;
    return prj_name(current);
}

} // namespace

int32_t db_clear_projects(db_t* db) {
    if (!db)
        return err_raise(ST_BAD_ARG);
    while (prj_t* p = db->head)
        (void)prj_delete(db, p); // cannot fail: the project is the list's head
    db->current = nullptr;
    return 0;
}

void pfile_damage_clear() {
    g_damage = 0;
}
void pfile_damage_mark() {
    pfile_damage_mark_as(PFILE_DAMAGED);
}
void pfile_damage_mark_as(int32_t status) {
    if (g_damage == 0)
        g_damage = status;
}
bool pfile_damaged() {
    return g_damage != 0;
}
int32_t pfile_damage() {
    return g_damage;
}

int32_t pfile_select_current(db_t* db, const char* name) {
    if (!db)
        return err_raise(ST_BAD_ARG);
    db->current = nullptr;
    if (name && *name)
        (void)prj_find(db, name, &db->current); // db and out are given
    return 0;
}

int32_t pfile_read_header_current(setf_t* file, prj_t* project) {
    if (!file || !project)
        return err_raise(ST_BAD_ARG);
    project->current_layer = 1;
    project->current_dcode = 10;
    project->current_tool = 1;
    return pfile_read_section(file, 8, [&](const setf_line_t& line) {
        // A missing number reads as 0.
        if (line.key == 100)
            (void)setf_text_int(line.text, 0, &project->current_layer);
        else if (line.key == 110)
            (void)setf_text_int(line.text, 0, &project->current_dcode);
        else if (line.key == 120)
            (void)setf_text_int(line.text, 0, &project->current_tool);
    });
}

int32_t pfile_read_header(setf_t* file, prj_t* project) {
    if (!file || !project)
        return err_raise(ST_BAD_ARG);
    return pfile_read_section(file, 6, [&](const setf_line_t& line) {
        if (pfile_opens(line, 8, kHeaderCurrent))
            // The end of the file or a cancel also ends this section.
            (void)pfile_read_header_current(file, project);
    });
}

int32_t pfile_read_project(setf_t* file, prj_t* project) {
    if (!file || !project)
        return err_raise(ST_BAD_ARG);
    (void)prj_reset(project); // cannot fail: the project is given
    std::string name;
    const int32_t status = pfile_read_section(file, 4, [&](const setf_line_t& line) {
        if (line.key == 100)
            (void)fld_word(line.text, 0, &name); // a missing word stays empty
        else if (pfile_opens(line, 6, kHeader))
            // The end of the file or a cancel also ends this section.
            (void)pfile_read_header(file, project);
        else if (pfile_opens(line, 6, kDisps))
            // The end of the file or a cancel also ends this section.
            (void)pfile_read_disps(file, &project->view);
        else if (pfile_opens(line, 6, kMemos))
            // The end of the file or a cancel also ends this section.
            (void)pfile_read_memos(file, &project->memos);
        else if (pfile_opens(line, 6, kAptfiles))
            // A section cut short keeps what was read; the project reads on.
            (void)aptfiles_read(file, &project->aptsets, 6, kAptfiles);
        else if (pfile_opens(line, 6, kDrlfiles))
            // A section cut short keeps what was read; the project reads on.
            (void)drlfiles_read(file, &project->drill_lists, 6, kDrlfiles);
        else if (pfile_opens(line, 6, kLayers))
            // The end of the file or a cancel also ends this section.
            (void)pfile_read_layers(file, &project->layers);
        else if (pfile_opens(line, 6, kTables))
            // The end of the file or a cancel also ends this section.
            (void)pfile_read_tables(file, &project->colour_tables);
    });
    // A name that cannot be stored is reported rather than read as no name; the rest of the
    // project is kept either way.
    const int32_t named = prj_set_name(project, name.c_str());
    pfile_resolve_aptsets(&project->layers, &project->aptsets);
    pfile_resolve_drill_lists(&project->layers, &project->drill_lists);
    for (layer_t* l = layer_first_in(&project->layers); l; l = layer_next(l))
        layer_update_boxes(l);
    return status ? status : named;
}

int32_t prj_read_root_cur(setf_t* file) {
    return pfile_read_project(file, prj_current());
}

int32_t pfile_read_projects(setf_t* file, db_t* db) {
    if (!file || !db)
        return err_raise(ST_BAD_ARG);
    (void)db_clear_projects(db); // never null here
    std::string current;
    // The first project that could not be made or read whole (its name not stored for want of
    // memory); the section is still read to its end so that the file's position stays right.
    int32_t failed = 0;
    const int32_t status = pfile_read_section(file, 2, [&](const setf_line_t& line) {
        if (line.key == 100) {
            (void)fld_word(line.text, 0, &current); // a missing word stays empty
        } else if (pfile_opens(line, 4, kRoot)) {
            prj_t* project = nullptr;
            int32_t read = prj_new(db, &project);
            if (read == 0)
                read = pfile_read_project(file, project);
            if (failed == 0)
                failed = read;
        }
    });
    (void)pfile_select_current(db, current.c_str()); // an unknown name leaves no project current
    // A project's failure came first; the end of the file or a cancel ends this section as well
    // as the project's, so otherwise the section's status tells it.
    return failed != 0 ? failed : status;
}

int32_t pfile_load_into(db_t* db, const char* path) {
    if (!db || !path)
        return err_raise(ST_BAD_ARG);
    sig_reset();
    pfile_damage_clear();
    setf_t* file = nullptr;
    if (setf_open_progress_all(path, "r", &file) || !file) {
        if (file)
            (void)setf_close(file); // nothing was read
        sig_end_steps();
        return err_raise(ST_BAD_ARG);
    }
    (void)db_clear_projects(db); // never null here
    int32_t status = setf_find(file, 2, kRoots);
    bool whole = false;
    if (status == 0) {
        status = pfile_read_projects(file, db);
        setf_line_t line;
        whole = status == 0 && setf_read_any(file, &line) == 0 && closes_file(line);
    }
    (void)setf_close_progress(file); // read only
    // Want of memory also stops the read as a cancel; it is told as what it is.
    if (status == ST_NO_MEMORY)
        return status;
    if (status == SETF_CANCELLED || cancelled())
        return SETF_CANCELLED;
    if (pfile_damaged())
        return pfile_damage();
    if (!whole)
        return PFILE_DAMAGED;
    // The recent-file list is a convenience: a load stands without its entry.
    (void)gbr_history_add_current(&setup_fio()->history, path);
    return 0;
}

int32_t pfile_load(const char* path) {
    db_t loaded{};
    const int32_t status = pfile_load_into(&loaded, path);
    if (status != 0) {
        (void)db_clear_projects(&loaded); // never null here
        return status;
    }
    db_reset();
    db_t* engine = db();
    engine->count = loaded.count;
    engine->head = loaded.head;
    engine->tail = loaded.tail;
    engine->current = loaded.current;
    return 0;
}

int32_t pfile_write_header_current(setf_t* file, const prj_t* project) {
    if (!file || !project)
        return err_raise(ST_BAD_ARG);
    setf_begin_section(file, 8, kHeaderCurrent);
    setf_printf(file, 100, "%d", project->current_layer);
    setf_printf(file, 110, "%d", project->current_dcode);
    setf_printf(file, 120, "%d", project->current_tool);
    setf_end_section(file, 8, kHeaderCurrent);
    return 0;
}

int32_t pfile_write_header(setf_t* file, const prj_t* project) {
    if (!file || !project)
        return err_raise(ST_BAD_ARG);
    setf_begin_section(file, 6, kHeader);
    (void)pfile_write_header_current(file, project); // never null here
    setf_end_section(file, 6, kHeader);
    return 0;
}

int32_t pfile_write_project(setf_t* file, prj_t* project) {
    if (!file || !project)
        return err_raise(ST_BAD_ARG);
    setf_begin_section(file, 4, kRoot);
    if (*prj_name(project))
        setf_write(file, 100, fld_quote(prj_name(project)));
    (void)pfile_write_header(file, project);        // never null here
    (void)pfile_write_disps(file, &project->view);  // never null here
    (void)pfile_write_memos(file, &project->memos); // never null here
    if (pfile_write_layers(file, &project->layers) || cancelled())
        return 1;
    (void)pfile_write_tables(file, &project->colour_tables); // never null here
    if (cancelled())
        return 1;
    // Cannot fail: the file and the registry are given; write errors are reported on closing.
    (void)aptfiles_write(file, &project->aptsets, 6, kAptfiles);
    if (cancelled())
        return 1;
    // Cannot fail: the file and the registry are given; write errors are reported on closing.
    (void)drlfiles_write(file, &project->drill_lists, 6, kDrlfiles);
    if (cancelled())
        return 1;
    setf_end_section(file, 4, kRoot);
    return 0;
}

int32_t pfile_write_projects(setf_t* file, db_t* db) {
    if (!file || !db)
        return err_raise(ST_BAD_ARG);
    if (!db->head) {
        prj_t* project = nullptr;
        if (const int32_t status = prj_new_named(db, "", &project))
            return status;
        db->current = project;
    }
    const prj_t* current = db->current ? db->current : prj_last(db);
    int32_t items = 0;
    for (prj_t* p = prj_first(db); p; p = prj_next(p))
        items += pfile_table_items(&p->layers);
    (void)sig_begin_steps(100, static_cast<uint32_t>(items)); // progress only
    setf_begin_section(file, 2, kRoots);
    if (const char* name = current_name_written(db, current))
        setf_write(file, 100, fld_quote(name));
    int32_t status = 0;
    for (prj_t* p = prj_first(db); p && status == 0; p = prj_next(p)) {
        const int32_t mode = p->dmode.mode;
        p->dmode.mode = -1;
        status = pfile_write_project(file, p);
        p->dmode.mode = mode;
    }
    setf_end_section(file, 2, kRoots);
    sig_end_steps();
    return status;
}

int32_t pfile_save_from(db_t* db, const char* path) {
    if (!db || !path)
        return err_raise(ST_BAD_ARG);
    sig_reset();
    int32_t written = 0;
    const int32_t status = setf_save_file(path, ST_FILE_OP, [&](setf_t* file) {
        setf_begin_section(file, 0, kFile);
        setf_printf(file, 100, "%d", PFILE_VERSION);
        written = pfile_write_projects(file, db);
        setf_end_section(file, 0, kFile);
        return written;
    });
    return status ? status : written;
}

int32_t pfile_save(const char* path) {
    return pfile_save_from(db(), path);
}
