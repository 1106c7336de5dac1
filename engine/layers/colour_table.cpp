/*
 * Keeps colours by id in a linked list and moves them to and from sections of a settings file,
 * where a KEY_ID line is followed by the KEY_RGB line that belongs to it. The file functions wrap
 * the section functions with the fixed section name. The lnums_t functions are separate: they
 * convert nine layer numbers to and from comma-separated text.
 */
#include "engine/layers/colour_table.h"

#include "engine/base/dlist.h"
#include "engine/base/fields.h"
#include "engine/base/memory.h"
#include "engine/base/number_text.h"
#include "engine/base/settings_file.h"
#include "engine/base/status.h"
#include "engine/layers/setf_section.h"

#include <vector>

namespace {

constexpr char kFileSection[] = "file-colors";

enum : int32_t {
    KEY_ID = 100,
    KEY_RGB = 110,
};

constexpr lnums_t kLayerDefaults = {{0, 3, 3, -1, -1, -1, -1, 0, 0}};

} // namespace

void colours_clear(colours_t* table) {
    if (table)
        dlist_release(table, [](colour_entry_t* entry) { mem_release(entry); });
}

// Finds the entry with this id or appends a new one with its other fields zero, so an id occurs
// once in a table filled this way. The entry stays the table's property.
int32_t colours_entry(colours_t* table, int32_t id, colour_entry_t** out) {
    if (!table || !out)
        return err_raise(ST_BAD_ARG);
    for (colour_entry_t* entry = table->head; entry; entry = entry->next) {
        if (entry->id == id) {
            *out = entry;
            return ST_OK;
        }
    }
    *out = mem_new_zeroed<colour_entry_t>();
    if (!*out)
        return err_raise(ST_NO_MEMORY);
    (*out)->id = id;
    dlist_append(table, *out);
    return ST_OK;
}

int32_t colours_read_section(setf_t* file, colours_t* table, int32_t level, const char* name) {
    if (!file || !table)
        return err_raise(ST_BAD_ARG);
    colours_clear(table);
    // The entry that colour lines apply to. It is null until the first id line, so a colour line
    // before that is ignored, as is one after an id whose entry could not be made. A repeated id
    // selects the existing entry again, and its later colour replaces the earlier one.
    colour_entry_t* current = nullptr;
    return setf_read_section(file, level, name, [&](const setf_line_t& line) {
        if (line.key == KEY_ID) {
            int32_t id = 0;
            (void)setf_line_int(&line, 0, &id); // a missing number stays 0
            if (colours_entry(table, id, &current) != ST_OK)
                current = nullptr;
        } else if (line.key == KEY_RGB && current) {
            // A missing number keeps its value.
            (void)setf_line_int(&line, 0, &current->red);
            (void)setf_line_int(&line, 1, &current->green);
            (void)setf_line_int(&line, 2, &current->blue);
        }
    });
}

int32_t colours_write_section(setf_t* file, const colours_t* table, int32_t level,
                              const char* name) {
    if (!file || !table)
        return err_raise(ST_BAD_ARG);
    setf_begin_section(file, level, name);
    for (const colour_entry_t* entry = table->head; entry; entry = entry->next) {
        // The id has to come before the colour, because the reader gives a colour to the last id
        // it saw.
        setf_printf(file, KEY_ID, "%d", entry->id);
        setf_printf(file, KEY_RGB, "%d %d %d", entry->red, entry->green, entry->blue);
    }
    setf_end_section(file, level, name);
    return ST_OK;
}

int32_t colours_read_file_section(setf_t* file, colours_t* table) {
    return colours_read_section(file, table, 0, kFileSection);
}

int32_t colours_write_file_section(setf_t* file, const colours_t* table) {
    return colours_write_section(file, table, 0, kFileSection);
}

int32_t colours_read_file(const char* path, colours_t* table) {
    if (!table)
        return err_raise(ST_BAD_ARG);
    // Clearing comes before the path check, so a null path or an unreadable file leaves an empty
    // table and not the old colours.
    colours_clear(table);
    if (!path)
        return err_raise(ST_BAD_ARG);
    return setf_load_section(path, kFileSection, [&](setf_t* file) {
        // The load reports an unreadable file; a section cut short keeps what was read.
        (void)colours_read_file_section(file, table);
    });
}

int32_t colours_write_file(const char* path, const colours_t* table) {
    // A null argument writes nothing and counts as success, whereas colours_read_file raises
    // ST_BAD_ARG.
    if (!path || !table)
        return ST_OK;
    return setf_save_file(path, ST_BAD_ARG, [&](setf_t* file) {
        // Cannot fail: the file and the table are given; write errors are reported on closing.
        (void)colours_write_file_section(file, table);
    });
}

void lnums_init(lnums_t* nums) {
    if (nums)
        *nums = kLayerDefaults;
}

void lnums_to_text(const lnums_t* nums, std::string* out) {
    if (!nums || !out)
        return;
    *out = "0";
    // Starts at 1 because the first item is written as "0" whatever num[0] holds. The defaults
    // give "0,3,3,-1,-1,-1,-1,0,0".
    for (int32_t i = 1; i < 9; ++i) {
        *out += ',';
        *out += txt_int(nums->num[i]);
    }
}

void lnums_from_text(const char* text, lnums_t* nums) {
    if (!text || !nums)
        return;
    const std::vector<std::string> items = fld_items(text, ',');
    nums->num[0] = 0;
    for (size_t i = 1; i < 9; ++i)
        nums->num[i] = i < items.size() ? txt_atoi(items[i].c_str()) : 0;
}
