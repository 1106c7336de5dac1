// Reading and writing the Gerber table file.

#include "engine/base/fields.h"
#include "engine/base/file_helpers.h"
#include "engine/base/file_replace.h"
#include "engine/base/files.h"
#include "engine/base/memory.h"
#include "engine/base/status.h"
#include "engine/base/strings.h"
#include "engine/gerber/gbr_table.h"
#include "engine/gerber/gbr_table_text.h"
#include "engine/gerber_format/gbr_fields.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

const char* const kStart = "#GERBER_TABLE_START";
const char* const kEnd = "#GERBER_TABLE_END";

const char* const kKinds[] = {"GERBER", "DRILL", nullptr};
const char* const kFormats[] = {"TEXT", "BINARY", nullptr};
const char* const kCodes[] = {"ASCII", "EBCDIC", "ISO", "EIA", nullptr};
const char* const kCoordinates[] = {"ABSOLUTE", "INCREMENTAL", nullptr};
const char* const kUnits[] = {"MM", "INCH", nullptr};
const char* const kZeros[] = {"LZ", "TZ", nullptr};
const char* const kYesNo[] = {"YES", "NO", nullptr};

// A key whose value is one of a list of names; names[i] stands for base + i.
struct list_key_t {
    const char* keyword;
    const char* const* names;
    int32_t base;
    int32_t gbr_table_t::*field;
    const char* comment;
};

const list_key_t kListKeys[] = {
    {"%File_kind", kKinds, 1, &gbr_table_t::file_kind, "! (GERBER,DRILL)"},
    {"%File_format", kFormats, 1, &gbr_table_t::file_format, "! (TEXT,BINARY)"},
    {"%Code", kCodes, 1, &gbr_table_t::code, "! (ASCII,EBCDIC,EIA,ISO)"},
    {"%Coordinate_type", kCoordinates, 0, &gbr_table_t::coordinate_type,
     "! (ABSOLUTE,INCREMENTAL)"},
    {"%Type_of_units", kUnits, 0, &gbr_table_t::units, "! (MM,INCH)"},
    {"%Zero_suppresion", kZeros, 1, &gbr_table_t::zero_suppression, "! (LZ,TZ)"},
};

const list_key_t kYesNoKeys[] = {
    {"%Abs_zero", kYesNo, 0, &gbr_table_t::abs_zero, "! (YES,NO)"},
    {"%Data_zero", kYesNo, 0, &gbr_table_t::data_zero, "! (YES,NO)"},
    {"%Data_g54", kYesNo, 0, &gbr_table_t::g54, "! (YES,NO)"},
    {"%Data_quart_arc", kYesNo, 0, &gbr_table_t::quart_arc, "! (YES,NO)"},
};

struct size_key_t {
    const char* keyword;
    int32_t gbr_table_t::*field;
    const char* comment;
};

const size_key_t kSizeKeys[] = {
    {"%Coordinate_size_left", &gbr_table_t::left_size, "! coordinate left size"},
    {"%Coordinate_size_right", &gbr_table_t::right_size, "! coordinate right size"},
};

const char* const kEobKey = "%End_of_block";
const char* const kDrillKey = "%Drill_gcode";

bool begins_with(const char* line, const char* keyword) {
    return std::strncmp(line, keyword, std::strlen(keyword)) == 0;
}

std::string column_line(const char* keyword, const std::string& value, const char* comment) {
    char line[GBR_TABLE_LINE_MAX + 64];
    std::snprintf(line, sizeof line, "%-23s %-15s %s\n", keyword, value.c_str(), comment);
    return line;
}

const char* list_name(const list_key_t& key, int32_t value) {
    for (int32_t i = 0; key.names[i]; ++i)
        if (key.base + i == value)
            return key.names[i];
    return nullptr;
}

// The lines of one table. A list value without a name has no line, so a reader keeps its
// default for that key.
std::string table_text(const gbr_table_t& t, const char* name) {
    std::string version = std::to_string(GBR_TABLE_VERSION);
    if (name && *name)
        version += std::string(" ") + name;
    std::string text = column_line(kStart, version, "! gerber table file (k-RAY)");
    const auto add_list = [&](const list_key_t& key) {
        if (const char* value = list_name(key, t.*key.field))
            text += column_line(key.keyword, value, key.comment);
    };
    for (const list_key_t& key : kListKeys)
        add_list(key);
    for (const size_key_t& key : kSizeKeys)
        text += column_line(key.keyword, std::to_string(t.*key.field), key.comment);
    for (const list_key_t& key : kYesNoKeys)
        add_list(key);
    text += column_line(kEobKey, gbr_table_escape(t.eob), "! EOB");
    const std::string drills = std::to_string(t.drill_up) + "," + std::to_string(t.drill_down) +
                               "," + std::to_string(t.drill_third);
    text += column_line(kDrillKey, drills, "! DRILL GCODE UP,DOWN");
    text += std::string(kEnd) + "\n";
    return text;
}

int32_t fail(int32_t code) {
    (void)gbr_table_error(code); // records the code; its answer is not needed
    return err_raise(code);
}

bool read_list_key(const char* line, const std::string& value, gbr_table_t* t) {
    const auto read = [&](const list_key_t& key) {
        if (!begins_with(line, key.keyword))
            return false;
        // An unknown name keeps the field's value.
        (void)gbr_name_index_exact(value.c_str(), key.names, key.base, &(t->*key.field));
        return true;
    };
    for (const list_key_t& key : kListKeys)
        if (read(key))
            return true;
    for (const list_key_t& key : kYesNoKeys)
        if (read(key))
            return true;
    return false;
}

void read_drill_codes(const std::string& value, gbr_table_t* t) {
    const std::vector<std::string> items = gbr_split_items(value.c_str(), ',');
    int32_t codes[3] = {t->drill_up, t->drill_down, t->drill_third};
    for (size_t i = 0; i < 3 && i < items.size(); ++i)
        (void)gbr_parse_int(items[i].c_str(), &codes[i]); // an unreadable code keeps its value
    t->drill_up = codes[0];
    t->drill_down = codes[1];
    t->drill_third = codes[2];
}

// One line inside a table; ST_OK, or the status that ends the reading.
int32_t read_table_line(const char* line, gbr_table_t* t) {
    std::string value;
    if (fld_word_keep(line, 1, &value) != ST_OK || value.empty())
        return ST_OK;
    if (begins_with(line, kStart)) {
        int32_t version = 0;
        if (!gbr_parse_int(value.c_str(), &version))
            return ST_OK;
        if (version >= 2)
            return fail(GBR_ST_TABLE_VERSION);
        t->loaded = 1;
        return ST_OK;
    }
    if (read_list_key(line, value, t))
        return ST_OK;
    for (const size_key_t& key : kSizeKeys) {
        int32_t size = 0;
        if (begins_with(line, key.keyword)) {
            if (gbr_parse_int(value.c_str(), &size) && size > 0)
                t->*key.field = size;
            return ST_OK;
        }
    }
    if (begins_with(line, kEobKey)) {
        const std::string eob = gbr_table_unescape(value.c_str()).substr(0, GBR_TABLE_EOB_MAX);
        (void)gbr_table_set_eob(t, eob.c_str()); // never null here
    } else if (begins_with(line, kDrillKey)) {
        read_drill_codes(value, t);
    }
    return ST_OK;
}

bool is_wanted_start(const char* line, const char* name) {
    if (!begins_with(line, kStart))
        return false;
    if (!name || !*name)
        return true;
    const std::vector<std::string> words = fld_words(line);
    return words.size() > 2 && words[2] == name;
}

// One line without its newline and carriage return; false at the end of the file.
bool next_line(FILE* file, char* line, int32_t size) {
    if (file_read_line(line, size, file) != ST_OK)
        return false;
    const size_t length = std::strlen(line);
    if (length > 0 && line[length - 1] == '\r')
        line[length - 1] = '\0';
    return true;
}

int32_t read_table(FILE* file, gbr_table_t* table, const char* name) {
    char line[GBR_TABLE_LINE_MAX + 1];
    while (next_line(file, line, sizeof line)) {
        if (!is_wanted_start(line, name))
            continue;
        table->loaded = 1;
        while (next_line(file, line, sizeof line) && !begins_with(line, kEnd)) {
            if (const int32_t status = read_table_line(line, table))
                return status;
        }
        return ST_OK;
    }
    return err_raise(ST_NOT_FOUND);
}

} // namespace

int32_t gbr_table_read_file(const char* path, gbr_table_t* table) {
    return gbr_table_read_named(path, table, nullptr);
}

int32_t gbr_table_read_named(const char* path, gbr_table_t* table, const char* name) {
    if (!path || !table)
        return fail(ST_BAD_ARG);
    FILE* file = std::fopen(path, "r");
    if (!file)
        return fail(ST_READ_OPEN);
    (void)gbr_table_init(table); // not null: checked above
    const int32_t status = read_table(file, table, name);
    std::fclose(file);
    return status;
}

int32_t gbr_table_write(FILE* file, const gbr_table_t* table, const char* name) {
    if (!table)
        return fail(ST_BAD_ARG);
    if (!file)
        return fail(ST_FILE_OP);
    const std::string text = table_text(*table, name);
    if (std::fwrite(text.data(), 1, text.size(), file) != text.size())
        return fail(ST_WRITE);
    return ST_OK;
}

int32_t gbr_table_write_path(const char* path, const char* mode, const gbr_table_t* table,
                             const char* name) {
    if (!path || !*path || !mode || !table || (mode[0] != 'w' && mode[0] != 'a'))
        return fail(ST_BAD_ARG);
    std::string text;
    if (mode[0] == 'a' && file_exists(path)) {
        char* old = file_read_all(path);
        if (!old)
            return fail(ST_READ_OPEN);
        text = old;
        mem_release(old);
    }
    text += table_text(*table, name);
    if (const int32_t status = file_replace(path, text))
        return fail(status);
    return ST_OK;
}

int32_t gbr_table_write_file(const char* path, const gbr_table_t* table, const char* name) {
    return gbr_table_write_path(path, "w", table, name);
}

int32_t gbr_table_append_file(const char* path, const gbr_table_t* table, const char* name) {
    return gbr_table_write_path(path, "a", table, name);
}
