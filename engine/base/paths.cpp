#include "engine/base/paths.h"

#include "engine/base/fields.h"
#include "engine/base/status.h"
#include "engine/base/strings.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <unistd.h>

namespace {

std::string work_folder;

bool is_separator(char c) {
    return c == '/' || c == '\\';
}

// Index just past the last separator (0 when there is none).
size_t name_start(const std::string& path) {
    const size_t last = path.find_last_of("/\\");
    return last == std::string::npos ? 0 : last + 1;
}

std::string with_separator(std::string folder) {
    if (!folder.empty() && !is_separator(folder.back()))
        folder += '/';
    return folder;
}

bool all_digits(const std::string& text) {
    return text.find_first_not_of("0123456789") == std::string::npos;
}

} // namespace

void path_folder(const char* path, std::string* out) {
    const std::string p = str_nonnull(path);
    if (out)
        *out = p.substr(0, name_start(p));
}

void path_name(const char* path, std::string* out) {
    const std::string p = str_nonnull(path);
    if (out)
        *out = p.substr(name_start(p));
}

void path_stem(const char* path, std::string* out) {
    std::string name;
    path_name(path, &name);
    if (out)
        *out = name.substr(0, name.rfind('.'));
}

void path_ext(const char* path, std::string* out) {
    std::string name;
    path_name(path, &name);
    const size_t point = name.rfind('.');
    if (out)
        *out = point == std::string::npos ? std::string() : name.substr(point);
}

int32_t path_ext_differs(const char* path, const char* ext) {
    std::string own;
    path_ext(path, &own);
    return str_icmp(own.c_str(), str_nonnull(ext)) == 0 ? 0 : 1;
}

int32_t path_replace_ext(const char* path, const char* ext, std::string* out) {
    if (!path || !out)
        return err_raise(ST_BAD_ARG);
    *out = path;
    if (!ext)
        return ST_OK;
    const size_t start = name_start(*out);
    const size_t point = out->find('.', start);
    if (point != std::string::npos)
        out->erase(point);
    *out += ext;
    return ST_OK;
}

int32_t path_add_ext_if_none(const char* path, const char* ext, std::string* out) {
    if (!path || !out)
        return err_raise(ST_BAD_ARG);
    *out = path;
    if (out->find('.', name_start(*out)) == std::string::npos)
        *out += str_nonnull(ext);
    return ST_OK;
}

int32_t path_next_numbered(const char* path, const char* separator, const char* number_template,
                           std::string* out) {
    if (!path || !number_template || !out)
        return err_raise(ST_BAD_ARG);
    std::string folder;
    std::string stem;
    std::string ext;
    path_folder(path, &folder);
    path_stem(path, &stem);
    path_ext(path, &ext);
    const std::string sep = str_nonnull(separator);
    std::string digits;
    bool found = false;
    if (!sep.empty()) {
        const size_t at = stem.rfind(sep);
        if (at != std::string::npos && all_digits(stem.substr(at + sep.size()))) {
            digits = stem.substr(at + sep.size());
            stem.erase(at);
            found = true;
        }
    } else {
        const size_t at = stem.find_last_not_of("0123456789");
        const size_t start = at == std::string::npos ? 0 : at + 1;
        if (start < stem.size()) {
            digits = stem.substr(start);
            stem.erase(start);
            found = true;
        }
    }
    std::string number = number_template;
    if (found) {
        int32_t value = 0;
        std::sscanf(digits.c_str(), "%d", &value);
        txt_number_width(value + 1, number_template, &number);
    }
    *out = folder + stem + sep + number + ext;
    return ST_OK;
}

void path_work_folder_set(const char* folder) {
    work_folder = with_separator(str_nonnull(folder));
}

int32_t path_work_folder(std::string* out) {
    if (!out)
        return err_raise(ST_BAD_ARG);
    if (!work_folder.empty()) {
        *out = work_folder;
        return ST_OK;
    }
    char current[4096];
    *out = with_separator(::getcwd(current, sizeof current) ? current : "");
    return ST_OK;
}

void path_in_work_folder(const char* name, std::string* out) {
    if (!out)
        return;
    (void)path_work_folder(out); // out is checked above
    *out += str_nonnull(name);
}

void path_folder_of(const char* text, std::string* out) {
    if (!out)
        return;
    if (fld_word_count(text) > 1)
        (void)fld_word(text, 0, out); // the word exists: counted above
    else
        path_folder(text, out);
    if (out->empty())
        (void)path_work_folder(out); // out is checked above
    *out = with_separator(*out);
}

int32_t txt_is_all_digits(const char* text) {
    return all_digits(str_nonnull(text)) ? 1 : 0;
}

void txt_number_width(int32_t n, const char* number_template, std::string* out) {
    if (!out)
        return;
    char text[64];
    const int width = str_length(number_template);
    if (width > 0)
        std::snprintf(text, sizeof text, "%0*d", width > 40 ? 40 : width, n);
    else
        std::snprintf(text, sizeof text, "%d", n);
    *out = text;
}

namespace {

int32_t parse_n(const char* text, int32_t len, int32_t* out, const char* digits, int base) {
    if (out)
        *out = 0;
    if (!text || len <= 0 || len >= 31 || static_cast<int32_t>(std::strlen(text)) < len)
        return 0;
    const std::string part(text, static_cast<size_t>(len));
    if (part.find_first_not_of(digits) != std::string::npos)
        return 0;
    if (out)
        *out = static_cast<int32_t>(std::strtoul(part.c_str(), nullptr, base));
    return 1;
}

} // namespace

int32_t txt_parse_uint_n(const char* text, int32_t len, int32_t* out) {
    return parse_n(text, len, out, "0123456789", 10);
}

int32_t txt_parse_hex_n(const char* text, int32_t len, int32_t* out) {
    return parse_n(text, len, out, "0123456789abcdefABCDEF", 16);
}
