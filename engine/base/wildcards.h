#pragma once

// Wildcard patterns with '*' and '?'. The matcher works forward without backtracking: a
// literal segment after '*' is placed at its first occurrence, or at its last one when it ends
// the pattern, and never moved again.

#include <cstdint>

struct slist_t;

int32_t wild_match(const char* text, const char* pattern);
int32_t wild_match_nocase(const char* text, const char* pattern);
// The first pattern of the list that matches (case_sensitive 0: letters without case).
int32_t wild_list_match(const slist_t* patterns, int32_t case_sensitive, const char* text);
// Patterns separated by '\n'.
int32_t wild_match_lines(const char* text, const char* patterns);
int32_t words_contain(const char* words, const char* name);
int32_t words_match(const char* words, const char* name);
