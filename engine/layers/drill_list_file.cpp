/*
 * Stores a drill list as an IDR_FILE section of key and text lines and reads it back. idr_write
 * and idr_read handle the section alone, so a registry can embed it at a deeper level; the load
 * and save functions wrap them for a whole file at level 0. Reading depends on line order, since a
 * record line belongs to the tool line before it.
 */
#include "engine/layers/drill_list_file.h"

#include "engine/base/fields.h"
#include "engine/base/memory.h"
#include "engine/base/paths.h"
#include "engine/base/settings_file.h"
#include "engine/base/status.h"
#include "engine/layers/setf_section.h"

#include <string>

namespace {

constexpr char kFileSection[] = "IDR_FILE";

enum : int32_t {
    KEY_NAME = 100,
    KEY_DCODE = 1000,
    KEY_DCODE_RECORD = 1100,
    KEY_NUMBER = 2000,
    KEY_NUMBER_RECORD = 2100,
};

void write_tools(setf_t* file, const dtool_list_t& tools, int32_t key, int32_t record_key) {
    std::string text;
    for (const dtool_t* tool = tools.head; tool; tool = tool->next) {
        // The number line must precede its record, because idr_read attaches a record to the last
        // tool it made.
        setf_printf(file, key, "%d", tool->id);
        drill_rec_text(&tool->hole, &text);
        setf_write(file, record_key, text.c_str());
    }
}

} // namespace

int32_t idr_read(setf_t* file, idr_t* list, int32_t level, const char* name) {
    if (!file || !list)
        return err_raise(ST_BAD_ARG);
    idr_reset(list);
    // Shared by all calls of the line handler below. D code and second-number tools both set it,
    // so either record key fills whichever tool came last.
    dtool_t* last = nullptr;
    return setf_read_section(file, level, name, [&](const setf_line_t& line) {
        switch (line.key) {
        case KEY_NAME:
            mem_release(list->name);
            list->name = fld_word_dup(line.text, 0);
            break;
        case KEY_DCODE:
        case KEY_NUMBER: {
            int32_t number = 0;
            (void)fld_word_int(line.text, 0, &number); // a missing number stays 0
            dtool_list_t* tools = line.key == KEY_DCODE ? idr_by_dcode(list) : idr_by_number(list);
            // After a failed add, clearing last makes the following record line be skipped instead
            // of overwriting the previous tool's record.
            if (dhole_list_add(tools, number, nullptr, &last) != ST_OK)
                last = nullptr;
            break;
        }
        case KEY_DCODE_RECORD:
        case KEY_NUMBER_RECORD:
            if (last)
                // Out of memory for the note is recorded; the record keeps its numbers.
                (void)drill_rec_parse(line.text, &last->hole);
            break;
        default:
            break;
        }
    });
}

int32_t idr_write(setf_t* file, const idr_t* list, int32_t level, const char* name) {
    if (!file || !list)
        return err_raise(ST_BAD_ARG);
    setf_begin_section(file, level, name);
    setf_write(file, KEY_NAME, fld_quote(list->name));
    write_tools(file, list->list1, KEY_DCODE, KEY_DCODE_RECORD);
    write_tools(file, list->list0, KEY_NUMBER, KEY_NUMBER_RECORD);
    setf_end_section(file, level, name);
    return ST_OK;
}

int32_t idr_is_file(const char* path) {
    return setf_file_is(path, 0, kFileSection);
}

int32_t idr_load(const char* path, idr_t* list) {
    if (!path || !list)
        return err_raise(ST_BAD_ARG);
    return setf_load_section(path, kFileSection, [&](setf_t* file) {
        // The load reports an unreadable file; a section cut short keeps what was read.
        (void)idr_read(file, list, 0, kFileSection);
    });
}

int32_t idr_save(const char* path, const idr_t* list) {
    if (!path || !list)
        return ST_OK;
    return setf_save_file(path, ST_BAD_ARG, [&](setf_t* file) {
        // Cannot fail: the file and the list are given; write errors are reported on closing.
        (void)idr_write(file, list, 0, kFileSection);
    });
}

int32_t idr_file_load(const char* path, idr_t* list) {
    if (!path)
        return err_raise(ST_BAD_ARG);
    if (!list)
        return 0;
    // Emptied before the file is looked at, so a file of another kind leaves an empty list. A null
    // path has already returned and leaves the list alone.
    idr_reset(list);
    if (!idr_is_file(path))
        return 0;
    (void)idr_load(path, list); // recognised above; a list read in part keeps what was read
    return 1;
}

int32_t idr_file_save(const char* path, const idr_t* list) {
    // Skipping a path also gives 0, so 0 alone does not prove that a file was written.
    if (!path || path_ext_differs(path, ".idr"))
        return 0;
    return idr_save(path, list);
}
