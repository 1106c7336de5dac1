#include "engine/base/fields.h"

#include "engine/base/memory.h"
#include "engine/base/status.h"
#include "engine/base/strings.h"

#include <cstdio>
#include <cstring>

namespace {

bool is_blank(char c) {
    return c == ' ' || c == '\t';
}

struct span_t {
    const char* begin;
    const char* end;
};

// The word that starts at p (p on its first character); returns its end.
const char* word_end(const char* p) {
    if (*p == '"') {
        for (++p; *p; ++p) {
            if (*p != '"')
                continue;
            if (p[1] == '"')
                ++p; // a doubled quote stays inside the word
            else
                return p + 1;
        }
        return p;
    }
    while (*p && !is_blank(*p) && *p != '"')
        ++p;
    return p;
}

// Steps to the next word from *p and past it; false when only blanks are left.
bool next_word(const char** p, span_t* word) {
    while (is_blank(**p))
        ++*p;
    if (!**p)
        return false;
    *word = {*p, word_end(*p)};
    *p = word->end;
    return true;
}

// Finds the n-th word; false when there is none.
bool find_word(const char* text, int32_t n, span_t* word) {
    if (!text || n < 0)
        return false;
    const char* p = text;
    for (int32_t index = 0; next_word(&p, word); ++index)
        if (index == n)
            return true;
    return false;
}

std::string undouble_quotes(const char* begin, const char* end) {
    std::string copy;
    for (const char* p = begin; p < end; ++p) {
        copy += *p;
        if (*p == '"' && p + 1 < end && p[1] == '"')
            ++p;
    }
    return copy;
}

std::string word_text(span_t word) {
    if (word.end - word.begin >= 2 && *word.begin == '"' && word.end[-1] == '"')
        return undouble_quotes(word.begin + 1, word.end - 1);
    return undouble_quotes(word.begin, word.end);
}

// The item that starts at p; *next is where the following item starts, null when there is
// none (a separator at the very end starts no item).
span_t item_at(const char* p, char separator, const char** next) {
    const char* end = separator ? std::strchr(p, separator) : nullptr;
    *next = end && end[1] ? end + 1 : nullptr;
    return {p, end ? end : p + std::strlen(p)};
}

bool find_item(const char* text, char separator, int32_t n, span_t* item) {
    if (!text || !*text || n < 0)
        return false;
    const char* p = text;
    for (int32_t index = 0;; ++index) {
        const char* next = nullptr;
        *item = item_at(p, separator, &next);
        if (index == n)
            return true;
        if (!next)
            return false;
        p = next;
    }
}

std::string item_text(span_t item) {
    if (item.end - item.begin > 1 && *item.begin == '"' && item.end[-1] == '"')
        return std::string(item.begin + 1, item.end - 1);
    return std::string(item.begin, item.end);
}

template <typename T> bool scan(const std::string& field, const char* format, T* out) {
    T value{};
    if (std::sscanf(field.c_str(), format, &value) != 1)
        return false;
    *out = value;
    return true;
}

// Shared body of the typed readers: `reset` is written first unless the reader keeps the target.
template <typename T, typename Find>
int32_t typed_field(Find find, const char* format, T* out, bool keep, T reset) {
    if (!out)
        return err_raise(ST_BAD_ARG);
    if (!keep)
        *out = reset;
    std::string field;
    if (!find(&field))
        return err_raise(ST_BAD_ARG);
    scan(field, format, out);
    return ST_OK;
}

int32_t yesno_field(bool found, const std::string& field, int32_t* out, bool keep) {
    if (!out)
        return err_raise(ST_BAD_ARG);
    if (!keep)
        *out = -1;
    if (!found)
        return err_raise(ST_BAD_ARG);
    const int32_t value = fld_yesno_parse(field.c_str());
    if (value >= 0)
        *out = value;
    return ST_OK;
}

int32_t word_into(const char* text, int32_t n, std::string* out, bool keep) {
    if (!out)
        return err_raise(ST_BAD_ARG);
    if (!keep)
        out->clear();
    span_t word{};
    if (!find_word(text, n, &word))
        return err_raise(ST_BAD_ARG);
    *out = word_text(word);
    return ST_OK;
}

constexpr int32_t quote_slots = 64;
struct quote_ring_t {
    char* slot[quote_slots] = {};
    int32_t used = 0;
    int32_t next = 0;
};
quote_ring_t quote_ring;

int32_t pair_parse(const char* text, const char* zero, const char* one) {
    if (!text)
        return -1;
    if (str_icmp(text, zero) == 0)
        return 0;
    if (str_icmp(text, one) == 0)
        return 1;
    return -1;
}

const char* pair_text(int32_t value, const char* zero, const char* one) {
    return value == 0 ? zero : (value == 1 ? one : "none");
}

int32_t replace_all(const char* text, const char* pattern, const char* replacement,
                    std::string* out, bool nocase) {
    if (!out)
        return err_raise(ST_BAD_ARG);
    out->clear();
    const char* p = str_nonnull(text);
    const size_t pattern_length = static_cast<size_t>(str_length(pattern));
    while (*p) {
        const bool match =
            pattern_length > 0 && (nocase ? str_incmp(p, pattern, pattern_length)
                                          : std::strncmp(p, pattern, pattern_length)) == 0;
        if (match) {
            *out += str_nonnull(replacement);
            p += pattern_length;
        } else {
            *out += *p++;
        }
    }
    return static_cast<int32_t>(out->size());
}

} // namespace

int32_t fld_word_count(const char* text) {
    int32_t count = 0;
    span_t word{};
    for (const char* p = text; p && next_word(&p, &word);)
        ++count;
    return count;
}

std::vector<std::string> fld_words(const char* text) {
    std::vector<std::string> words;
    span_t word{};
    for (const char* p = text; p && next_word(&p, &word);)
        words.push_back(word_text(word));
    return words;
}

int32_t fld_word(const char* text, int32_t n, std::string* out) {
    return word_into(text, n, out, false);
}

int32_t fld_word_keep(const char* text, int32_t n, std::string* out) {
    return word_into(text, n, out, true);
}

char* fld_word_dup(const char* text, int32_t n) {
    span_t word{};
    if (!find_word(text, n, &word))
        return nullptr;
    return str_dup(word_text(word).c_str());
}

namespace {

auto word_finder(const char* text, int32_t n) {
    return [text, n](std::string* field) {
        span_t word{};
        if (!find_word(text, n, &word))
            return false;
        *field = word_text(word);
        return true;
    };
}

auto item_finder(const char* text, char separator, int32_t n) {
    return [text, separator, n](std::string* field) {
        span_t item{};
        if (!find_item(text, separator, n, &item))
            return false;
        *field = item_text(item);
        return true;
    };
}

} // namespace

int32_t fld_word_int(const char* text, int32_t n, int32_t* out) {
    return typed_field(word_finder(text, n), "%d", out, false, 0);
}
int32_t fld_word_int_keep(const char* text, int32_t n, int32_t* out) {
    return typed_field(word_finder(text, n), "%d", out, true, 0);
}
int32_t fld_word_real(const char* text, int32_t n, double* out) {
    return typed_field(word_finder(text, n), "%lf", out, false, 0.0);
}
int32_t fld_word_real_keep(const char* text, int32_t n, double* out) {
    return typed_field(word_finder(text, n), "%lf", out, true, 0.0);
}

int32_t fld_word_yesno(const char* text, int32_t n, int32_t* out) {
    std::string field;
    return yesno_field(word_finder(text, n)(&field), field, out, false);
}
int32_t fld_word_yesno_keep(const char* text, int32_t n, int32_t* out) {
    std::string field;
    return yesno_field(word_finder(text, n)(&field), field, out, true);
}

int32_t fld_item_count(const char* text, char separator) {
    if (!text || !*text)
        return 0;
    int32_t count = 0;
    for (const char* p = text; p; ++count)
        item_at(p, separator, &p);
    return count;
}

std::vector<std::string> fld_items(const char* text, char separator) {
    std::vector<std::string> items;
    for (const char* p = text && *text ? text : nullptr; p;)
        items.push_back(item_text(item_at(p, separator, &p)));
    return items;
}

int32_t fld_item(const char* text, char separator, int32_t n, std::string* out) {
    if (!out)
        return err_raise(ST_BAD_ARG);
    out->clear();
    return item_finder(text, separator, n)(out) ? ST_OK : err_raise(ST_BAD_ARG);
}

int32_t fld_item_int(const char* text, char separator, int32_t n, int32_t* out) {
    return typed_field(item_finder(text, separator, n), "%d", out, false, 0);
}
int32_t fld_item_int_keep(const char* text, char separator, int32_t n, int32_t* out) {
    return typed_field(item_finder(text, separator, n), "%d", out, true, 0);
}
int32_t fld_item_real(const char* text, char separator, int32_t n, double* out) {
    return typed_field(item_finder(text, separator, n), "%lf", out, false, 0.0);
}
int32_t fld_item_real_keep(const char* text, char separator, int32_t n, double* out) {
    return typed_field(item_finder(text, separator, n), "%lf", out, true, 0.0);
}

int32_t fld_item_yesno(const char* text, char separator, int32_t n, int32_t* out) {
    std::string field;
    return yesno_field(item_finder(text, separator, n)(&field), field, out, false);
}
int32_t fld_item_yesno_keep(const char* text, char separator, int32_t n, int32_t* out) {
    std::string field;
    return yesno_field(item_finder(text, separator, n)(&field), field, out, true);
}

int32_t fld_item_total(const char* text, char separator) {
    int32_t total = 0;
    for (const std::string& word : fld_words(text))
        total += fld_item_count(word.c_str(), separator);
    return total;
}

char* fld_item_dup(const char* text, char separator, int32_t n) {
    std::string item;
    if (!item_finder(text, separator, n)(&item))
        return nullptr;
    char* copy = str_dup(item.c_str());
    str_rtrim(copy);
    return copy;
}

const char* fld_quote(const char* text) {
    const char* s = str_nonnull(text);
    if (*s && !std::strpbrk(s, " \t\""))
        return text;
    std::string quoted = "\"";
    for (const char* p = s; *p; ++p) {
        quoted += *p;
        if (*p == '"')
            quoted += '"';
    }
    quoted += '"';
    auto* copy = static_cast<char*>(mem_realloc(nullptr, static_cast<int32_t>(quoted.size() + 1)));
    if (!copy)
        return text; // no memory: the text unquoted, ST_NO_MEMORY recorded by the allocator
    std::memcpy(copy, quoted.c_str(), quoted.size() + 1);
    char*& slot = quote_ring.slot[quote_ring.next];
    if (quote_ring.used < quote_slots)
        ++quote_ring.used;
    else
        mem_release(slot);
    slot = copy;
    quote_ring.next = (quote_ring.next + 1) % quote_slots;
    return copy;
}

void fld_quote_free_all() {
    for (char*& slot : quote_ring.slot) {
        mem_release(slot);
        slot = nullptr;
    }
    quote_ring.used = 0;
    quote_ring.next = 0;
}

void txt_remove_all(char* text, const char* pattern) {
    if (!text || !*text || !pattern || !*pattern)
        return;
    std::string result;
    replace_all(text, pattern, "", &result, false);
    std::memcpy(text, result.c_str(), result.size() + 1);
}

int32_t txt_replace_all(const char* text, const char* pattern, const char* replacement,
                        std::string* out) {
    return replace_all(text, pattern, replacement, out, false);
}

int32_t txt_replace_all_nocase(const char* text, const char* pattern, const char* replacement,
                               std::string* out) {
    return replace_all(text, pattern, replacement, out, true);
}

void txt_upper(char* text) {
    if (text)
        (void)str_upper(text); // checked above
}

void txt_lower(char* text) {
    if (text)
        (void)str_lower(text); // checked above
}

int32_t fld_yesno_parse(const char* text) {
    return pair_parse(text, "yes", "no");
}
const char* fld_yesno_text(int32_t value) {
    return pair_text(value, "yes", "no");
}
int32_t fld_onoff_parse(const char* text) {
    return pair_parse(text, "off", "on");
}
const char* fld_onoff_text(int32_t value) {
    return pair_text(value, "off", "on");
}
int32_t fld_inout_parse(const char* text) {
    return pair_parse(text, "in", "out");
}
const char* fld_inout_text(int32_t value) {
    return pair_text(value, "in", "out");
}
