#include "engine/layers/dfile_table.h"

#include "engine/base/memory.h"
#include "engine/base/number_text.h"
#include "engine/base/paths.h"
#include "engine/base/status.h"
#include "engine/base/strings.h"
#include "engine/layers/engine_settings.h"

#include <string>

namespace {

struct dfile_kind_t {
    int32_t kind;
    const char* extension;
    const char* description;
    int32_t folder_key;
    int32_t extension_key;
};

// In entry order, which is also the order of the settings lines.
constexpr dfile_kind_t kKinds[DFILE_KINDS] = {
    {0, ".gbr", "Gerger Data file", 100, 200},      {1, ".gbr", "Gerger Data file", 108, 208},
    {9, ".gbr", "274X Data file", 107, 207},        {10, ".gbr", "274X Data file", 109, 209},
    {3, ".pls", "Pls data file", 101, 201},         {4, ".tgz", "ODB compress file", 102, 202},
    {5, ".odb", "ODB top directory", 103, 203},     {6, ".tbl", "Table file", 104, 204},
    {7, ".dpf", "Dpf data file", 105, 205},         {8, ".dxf", "Dxf data file", 106, 206},
    {11, ".kq2", "Contora_II data file", 110, 210}, {12, ".mdg", "mdg data file", 111, 211},
    {2, ".drl", "drill data file", 112, 212},
};

// The filter of a kind without entry: every file.
constexpr char kAllFilesFilter[] = "Data file (*.*)|*.*||";

const dfile_kind_t* kind_record(int32_t kind) {
    const int32_t index = dfile_entry_index(kind);
    return index < 0 ? nullptr : &kKinds[index];
}

// Replaces an owned text with a copy of another (an empty text as null).
void replace_text(char** slot, const char* text) {
    char* copy = str_dup(text);
    mem_release(*slot);
    *slot = copy;
}

bool is_separator(char c) {
    return c == '/' || c == '\\';
}

} // namespace

int32_t dfile_entry_index(int32_t kind) {
    for (int32_t i = 0; i < DFILE_KINDS; ++i)
        if (kKinds[i].kind == kind)
            return i;
    return -1;
}

int32_t dfile_kind_of_entry(int32_t index) {
    return index >= 0 && index < DFILE_KINDS ? kKinds[index].kind : -1;
}

const char* dfile_builtin_extension(int32_t kind) {
    const dfile_kind_t* record = kind_record(kind);
    return record ? record->extension : nullptr;
}

const char* dfile_builtin_description(int32_t kind) {
    const dfile_kind_t* record = kind_record(kind);
    return record ? record->description : nullptr;
}

int32_t dfile_folder_key(int32_t kind) {
    const dfile_kind_t* record = kind_record(kind);
    return record ? record->folder_key : 0;
}

int32_t dfile_extension_key(int32_t kind) {
    const dfile_kind_t* record = kind_record(kind);
    return record ? record->extension_key : 0;
}

int32_t dfile_kind_of_flags(int32_t first, int32_t extended) {
    if (extended)
        return first ? 9 : 10;
    return first ? 0 : 1;
}

dfile_entry_t* dfile_entry(dfile_table_t* table, int32_t kind) {
    const int32_t index = dfile_entry_index(kind);
    return table && index >= 0 ? &table->entries[index] : nullptr;
}

dfile_entry_t* dfile_entry_cur(int32_t kind) {
    return dfile_entry(setup_folder(), kind);
}

const char* dfile_folder(int32_t kind) {
    const dfile_entry_t* entry = dfile_entry_cur(kind);
    return entry ? entry->folder : nullptr;
}

const char* dfile_extension(int32_t kind) {
    const dfile_entry_t* entry = dfile_entry_cur(kind);
    return entry ? entry->extension : nullptr;
}

const char* dfile_folder_of_flags(int32_t first, int32_t extended) {
    return dfile_folder(dfile_kind_of_flags(first, extended));
}

const char* dfile_extension_of_flags(int32_t first, int32_t extended) {
    return dfile_extension(dfile_kind_of_flags(first, extended));
}

const char* dfile_filter(const dfile_table_t* table, int32_t kind) {
    const int32_t index = dfile_entry_index(kind);
    if (!table || index < 0)
        return kAllFilesFilter;
    const dfile_entry_t& entry = table->entries[index];
    return txt_file_filter(entry.description, entry.extension);
}

const char* dfile_filter_cur(int32_t kind) {
    return dfile_entry_index(kind) < 0 ? nullptr : dfile_filter(setup_folder(), kind);
}

int32_t dfile_set_folder(dfile_table_t* table, int32_t kind, const char* folder) {
    dfile_entry_t* entry = dfile_entry(table, kind);
    if (!entry)
        return err_raise(ST_BAD_ARG);
    if (str_length(folder) > DFILE_FOLDER_MAX)
        return err_raise(ST_RANGE);
    std::string text = str_nonnull(folder);
    if (!text.empty() && !is_separator(text.back()))
        text += '/';
    replace_text(&entry->folder, text.c_str());
    return ST_OK;
}

int32_t dfile_set_folder_of_path(int32_t kind, const char* path) {
    if (str_length(path) > DFILE_FOLDER_MAX)
        return err_raise(ST_RANGE);
    std::string folder;
    path_folder(str_nonnull(path), &folder);
    return dfile_set_folder(setup_folder(), kind, folder.c_str());
}

int32_t dfile_set_extension(dfile_table_t* table, int32_t kind, const char* extension) {
    return dfile_entry_set_ext(dfile_entry(table, kind), extension);
}

int32_t dfile_tables_equal(const dfile_table_t* a, const dfile_table_t* b) {
    if (!a || !b)
        return 0;
    for (int32_t i = 0; i < DFILE_KINDS; ++i) {
        const dfile_entry_t& x = a->entries[i];
        const dfile_entry_t& y = b->entries[i];
        if (str_cmp(x.folder, y.folder) != 0 || str_cmp(x.extension, y.extension) != 0)
            return 0;
    }
    return 1;
}

int32_t dfile_entry_init(dfile_entry_t* entry) {
    if (!entry)
        return err_raise(ST_BAD_ARG);
    *entry = dfile_entry_t{};
    return ST_OK;
}

int32_t dfile_entry_release(dfile_entry_t* entry) {
    if (!entry)
        return err_raise(ST_BAD_ARG);
    mem_release(entry->description);
    mem_release(entry->folder);
    mem_release(entry->extension);
    return dfile_entry_init(entry);
}

int32_t dfile_entry_set(dfile_entry_t* entry, const char* description, const char* folder,
                        const char* extension) {
    if (!entry)
        return err_raise(ST_BAD_ARG);
    replace_text(&entry->description, description);
    return dfile_entry_set_default(entry, folder, extension);
}

int32_t dfile_entry_set_default(dfile_entry_t* entry, const char* folder, const char* extension) {
    if (!entry)
        return err_raise(ST_BAD_ARG);
    replace_text(&entry->folder, folder);
    replace_text(&entry->extension, extension);
    return ST_OK;
}

int32_t dfile_entry_set_folder(dfile_entry_t* entry, const char* folder) {
    if (!entry)
        return err_raise(ST_BAD_ARG);
    replace_text(&entry->folder, folder);
    return ST_OK;
}

int32_t dfile_entry_set_ext(dfile_entry_t* entry, const char* extension) {
    if (!entry)
        return err_raise(ST_BAD_ARG);
    replace_text(&entry->extension, extension);
    return ST_OK;
}

int32_t dfile_entry_set_description(dfile_entry_t* entry, const char* description) {
    if (!entry)
        return err_raise(ST_BAD_ARG);
    replace_text(&entry->description, description);
    return ST_OK;
}
