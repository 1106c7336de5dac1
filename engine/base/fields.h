#pragma once

// Reading lines field by field, and quoting texts so that they read back as one word.
//
// Words are separated by blanks (space and tab); a word in double quotes may hold blanks, and
// two double quotes inside it stand for one. Items are separated by one character (',' or
// '|'); a separator inside quotes still separates. n counts from 0. A missing word or item is
// ST_BAD_ARG with an empty target (the _keep forms leave the target as it was).

#include <cstdint>
#include <string>
#include <vector>

int32_t fld_word_count(const char* text);
[[nodiscard]] int32_t fld_word(const char* text, int32_t n, std::string* out);
[[nodiscard]] int32_t fld_word_keep(const char* text, int32_t n, std::string* out);
char* fld_word_dup(const char* text, int32_t n); // null when missing or empty
[[nodiscard]] int32_t fld_word_int(const char* text, int32_t n, int32_t* out);
[[nodiscard]] int32_t fld_word_int_keep(const char* text, int32_t n, int32_t* out);
[[nodiscard]] int32_t fld_word_real(const char* text, int32_t n, double* out);
[[nodiscard]] int32_t fld_word_real_keep(const char* text, int32_t n, double* out);
// "yes" 0, "no" 1, anything else -1.
[[nodiscard]] int32_t fld_word_yesno(const char* text, int32_t n, int32_t* out);
[[nodiscard]] int32_t fld_word_yesno_keep(const char* text, int32_t n, int32_t* out);

int32_t fld_item_count(const char* text, char separator);
// Every word (item) of the text in one pass, each read as fld_word (fld_item) reads it: loops
// over all fields use these rather than asking for field n from the start each time.
std::vector<std::string> fld_words(const char* text);
std::vector<std::string> fld_items(const char* text, char separator);
[[nodiscard]] int32_t fld_item(const char* text, char separator, int32_t n, std::string* out);
[[nodiscard]] int32_t fld_item_int(const char* text, char separator, int32_t n, int32_t* out);
[[nodiscard]] int32_t fld_item_int_keep(const char* text, char separator, int32_t n, int32_t* out);
[[nodiscard]] int32_t fld_item_real(const char* text, char separator, int32_t n, double* out);
[[nodiscard]] int32_t fld_item_real_keep(const char* text, char separator, int32_t n, double* out);
[[nodiscard]] int32_t fld_item_yesno(const char* text, char separator, int32_t n, int32_t* out);
[[nodiscard]] int32_t fld_item_yesno_keep(const char* text, char separator, int32_t n,
                                          int32_t* out);
// Sum over the words of the text of the items in each word.
int32_t fld_item_total(const char* text, char separator);
// Heap copy of the n-th item without its trailing blanks; null when missing or empty.
char* fld_item_dup(const char* text, char separator, int32_t n);

// The text itself when it needs no quotes, else a quoted copy that stays valid until 64
// further quoted copies have been made.
const char* fld_quote(const char* text);
void fld_quote_free_all();

void txt_remove_all(char* text, const char* pattern);
// The length of the result; ST_BAD_ARG when there is no target.
[[nodiscard]] int32_t txt_replace_all(const char* text, const char* pattern,
                                      const char* replacement, std::string* out);
[[nodiscard]] int32_t txt_replace_all_nocase(const char* text, const char* pattern,
                                             const char* replacement, std::string* out);
void txt_upper(char* text);
void txt_lower(char* text);

int32_t fld_yesno_parse(const char* text); // "yes" 0, "no" 1, else -1
const char* fld_yesno_text(int32_t value);
int32_t fld_onoff_parse(const char* text); // "on" 1, "off" 0, else -1
const char* fld_onoff_text(int32_t value);
int32_t fld_inout_parse(const char* text); // "in" 0, "out" 1, else -1
const char* fld_inout_text(int32_t value);
