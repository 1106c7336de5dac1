#pragma once

// Message files (".msf"): the engine's user-visible texts by class name and number.
//
// A message file holds directives ("#class name", "#class -enum name", "#include file",
// "#load [-language] file", "#lang name", "#path folder", "#path_push", "#path_pop") and lines
// "<number> text" or "<number>: text" (a text in double quotes loses them). Message texts are
// printf formats; they are used only when their conversions fit the arguments given, so a
// damaged file can never make the formatting read the wrong argument. A message that is missing
// gives the fallback "@class,number msf undefined".

#include "engine/base/format_check.h"
#include "engine/base/string_list.h"

#include <cstdint>
#include <cstdio>
#include <string>

struct msf_message_t {
    int32_t number;
    int32_t reserved;
    char* text; // own; null for an empty text
    msf_message_t* next;
    msf_message_t* prev;
};

struct msf_class_t {
    char* name;
    int32_t reserved[2];
    int32_t count;
    msf_message_t* head;
    msf_message_t* tail;
    msf_class_t* next;
    msf_class_t* prev;
};

struct msf_entry_t {
    int32_t id;
    int32_t reserved[2];
    slist_t values;
    int32_t n;
    char** value_array; // the texts of `values`, built when loading ends
    msf_entry_t* next;
    msf_entry_t* prev;
};

struct msf_eclass_t {
    char* name;
    int32_t reserved[2];
    int32_t count;
    msf_entry_t* head;
    msf_entry_t* tail;
    msf_eclass_t* next;
    msf_eclass_t* prev;
};

struct msf_class_list_t {
    int32_t count;
    msf_class_t* head;
    msf_class_t* tail;
};

struct msf_eclass_list_t {
    int32_t count;
    msf_eclass_t* head;
    msf_eclass_t* tail;
};

enum : int32_t { MSF_LANG_JAPANESE = 1000, MSF_NOT_FOUND = -1000 };

struct msf_table_t {
    char* lang_name;
    int32_t lang_code;
    char req_lang[256];
    char folder[256];
    slist_t missing;
    slist_t unplaced;
    int32_t mode; // 0 no class, 1 message class, 2 enumeration class
    msf_class_list_t classes;
    msf_class_t* cur_class;
    msf_eclass_list_t eclasses;
    msf_eclass_t* cur_eclass;
};

struct msf_ref_t {
    const char* name;
    int32_t number;
};

struct msf_values_t {
    char** values;
    int32_t count;
};

msf_table_t* msf_current();
void msf_use(msf_table_t* table);
// Loads the message file beside the module (its path with ".msf" for the extension).
// MSF_NOT_FOUND when it cannot be opened (error: "message file <path> is not found.").
[[nodiscard]] int32_t msf_load(const char* module_path, const char* language, std::string* error);
void msf_clear(msf_table_t* table);
void msf_clear_current();

const char* msf_text(const char* name, int32_t number);
const char* msf_text_of(const msf_ref_t* ref);

// The variadic forms take printf arguments; the signature of their types travels with them.
const char* msf_format_v(const char* name, int32_t number, const char* signature, ...);
const char* msf_format_def_v(const char* fallback, const char* name, int32_t number,
                             const char* signature, ...);
const char* msf_format_pair_v(const msf_ref_t* ref, const char* signature, ...);

template <typename... Args> const char* msf_format(const char* name, int32_t number, Args... args) {
    return msf_format_v(name, number, fmt_signature<Args...>::text, args...);
}
template <typename... Args>
const char* msf_format_def(const char* fallback, const char* name, int32_t number, Args... args) {
    return msf_format_def_v(fallback, name, number, fmt_signature<Args...>::text, args...);
}
template <typename... Args> const char* msf_format_pair(const msf_ref_t* ref, Args... args) {
    return msf_format_pair_v(ref, fmt_signature<Args...>::text, args...);
}
template <typename... Args>
void msf_print(std::FILE* file, const char* name, int32_t number, Args... args) {
    const char* text = msf_format(name, number, args...);
    if (file)
        std::fprintf(file, "%s\n", text);
}
template <typename... Args>
void msf_print_def(std::FILE* file, const char* fallback, const char* name, int32_t number,
                   Args... args) {
    const char* text = msf_format_def(fallback, name, number, args...);
    if (file)
        std::fprintf(file, "%s\n", text);
}

void msf_enum(const char* name, int32_t id, msf_values_t* out);
const char* msf_enum_value(const msf_values_t* values, int32_t index);

[[nodiscard]] int32_t msf_dump(const char* path, const char* language, const char* output_path);
[[nodiscard]] int32_t msf_dump_table(const char* output_path);

void msf_load_system_text();
const char* msf_system_text();
void msf_clear_system_text();
const char* msf_base_folder();
int32_t msf_foreign();
void msf_clear_foreign();
