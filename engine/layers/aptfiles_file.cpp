#include "engine/layers/aptfiles_file.h"

#include "engine/base/fields.h"
#include "engine/base/memory.h"
#include "engine/base/settings_file.h"
#include "engine/base/status.h"
#include "engine/layers/iap_file.h"
#include "engine/layers/setf_section.h"

namespace {

constexpr char kFileSection[] = "APTFILES";
constexpr char kSetSection[] = "APTFILE";
constexpr char kContentSection[] = "IAP_FILE";

enum : int32_t {
    KEY_NAME = 100,
    KEY_SOURCE = 110,
};

// The first word of the line as the new owned text of `target`.
void replace_word(const setf_line_t& line, char** target) {
    char* word = fld_word_dup(line.text, 0);
    mem_release(*target);
    *target = word;
}

} // namespace

int32_t aptfile_read(setf_t* file, aptfile_t* set, int32_t level, const char* name) {
    if (!file || !set)
        return err_raise(ST_BAD_ARG);
    (void)setf_read_section(file, level, name, [&](const setf_line_t& line) {
        if (line.key == KEY_NAME)
            replace_word(line, &set->name);
        else if (line.key == KEY_SOURCE)
            replace_word(line, &set->name2);
        else if (setf_line_differs(&line, level + 2, kContentSection) == 0)
            // A content read in part keeps what was read.
            (void)iap_read(file, &set->apts, level + 2, kContentSection);
    }); // a missing or short section keeps the lines read so far
    return 0;
}

int32_t aptfiles_read(setf_t* file, aptfiles_t* registry, int32_t level, const char* name) {
    if (!file || !registry)
        return err_raise(ST_BAD_ARG);
    aptfiles_clear(registry);
    aptfiles_init(registry);
    return setf_read_section(file, level, name, [&](const setf_line_t& line) {
        aptfile_t* set = nullptr;
        if (setf_line_differs(&line, level + 2, kSetSection) == 0 &&
            aptfile_add(registry, &set) == 0 && set)
            // Cannot fail: the file and the set are given.
            (void)aptfile_read(file, set, level + 2, kSetSection);
    });
}

int32_t aptfiles_write(setf_t* file, const aptfiles_t* registry, int32_t level, const char* name) {
    if (!file || !registry)
        return err_raise(ST_BAD_ARG);
    setf_begin_section(file, level, name);
    for (const aptfile_t* set = registry->head; set; set = set->next) {
        setf_begin_section(file, level + 2, kSetSection);
        setf_write(file, KEY_NAME, fld_quote(set->name));
        setf_write(file, KEY_SOURCE, fld_quote(set->name2));
        // Cannot fail: the file and the list are given; write errors are reported on closing.
        (void)iap_write(file, &set->apts, level + 4, kContentSection);
        setf_end_section(file, level + 2, kSetSection);
    }
    setf_end_section(file, level, name);
    return 0;
}

int32_t aptfiles_load(const char* path, aptfiles_t* registry) {
    if (!path || !registry)
        return err_raise(ST_BAD_ARG);
    return setf_load_section(path, kFileSection, [&](setf_t* file) {
        // The load reports an unreadable file; a section cut short keeps what was read.
        (void)aptfiles_read(file, registry, 0, kFileSection);
    });
}

int32_t aptfiles_save(const char* path, const aptfiles_t* registry) {
    if (!path || !registry)
        return 0;
    return setf_save_file(path, ST_BAD_ARG, [&](setf_t* file) {
        // Cannot fail: the file and the registry are given; write errors are reported on closing.
        (void)aptfiles_write(file, registry, 0, kFileSection);
    });
}
