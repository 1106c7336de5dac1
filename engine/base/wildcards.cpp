#include "engine/base/wildcards.h"

#include "engine/base/fields.h"
#include "engine/base/string_list.h"
#include "engine/base/strings.h"

#include <cstring>
#include <string>

namespace {

// First occurrence of seg (length k) in text[from, n); n when none. An empty segment is never
// found.
size_t find_first(const char* text, size_t from, size_t n, const char* seg, size_t k) {
    if (k == 0 || k > n)
        return n;
    for (size_t start = from; start + k <= n; ++start)
        if (std::memcmp(text + start, seg, k) == 0)
            return start;
    return n;
}

// The backward search of the matcher: a mismatch after a partial match restarts at the
// segment's last character without going back in the text. n when not found.
size_t find_from_end(const char* text, size_t from, size_t n, const char* seg, size_t k) {
    if (k == 0 || n == 0)
        return n;
    size_t i = k - 1;
    for (size_t r = n; r-- > from;) {
        if (text[r] == seg[i]) {
            if (i == 0)
                return r;
            --i;
            continue;
        }
        if (i != k - 1) {
            i = k - 1;
            ++r; // compare the same text character with the segment's last character
        }
    }
    return n;
}

std::string lowered(const char* text) {
    std::string copy = str_nonnull(text);
    for (char& c : copy)
        c = static_cast<char>(chr_lower(c));
    return copy;
}

} // namespace

int32_t wild_match(const char* text, const char* pattern) {
    const size_t n = static_cast<size_t>(str_length(text));
    const size_t m = static_cast<size_t>(str_length(pattern));
    if (n == 0)
        return 0;
    if (m == 0)
        return 1;
    size_t t = 0;
    size_t p = 0;
    for (;;) {
        if (pattern[p] == '*') {
            if (++p == m)
                return 1;
            const size_t k = std::strcspn(pattern + p, "*?");
            const bool to_end = p + k == m;
            t = to_end ? find_from_end(text, t, n, pattern + p, k)
                       : find_first(text, t, n, pattern + p, k);
            if (t == n)
                return 0;
            continue;
        }
        if (pattern[p] != '?' && pattern[p] != text[t])
            return 0;
        ++t;
        ++p;
        if (t == n)
            return p == m || (p + 1 == m && pattern[p] == '*') ? 1 : 0;
        if (p == m)
            return 0;
    }
}

int32_t wild_match_nocase(const char* text, const char* pattern) {
    return wild_match(lowered(text).c_str(), lowered(pattern).c_str());
}

int32_t wild_list_match(const slist_t* patterns, int32_t case_sensitive, const char* text) {
    for (const snode_t* node = patterns ? patterns->head : nullptr; node; node = node->next) {
        const int32_t match =
            case_sensitive ? wild_match(text, node->text) : wild_match_nocase(text, node->text);
        if (match)
            return 1;
    }
    return 0;
}

int32_t wild_match_lines(const char* text, const char* patterns) {
    const char* p = str_nonnull(patterns);
    for (;;) {
        const char* end = std::strchr(p, '\n');
        std::string line(p, end ? static_cast<size_t>(end - p) : std::strlen(p));
        if (line.size() > 1023)
            line.resize(1023);
        if (wild_match(text, line.c_str()))
            return 1;
        if (!end)
            return 0;
        p = end + 1;
    }
}

int32_t words_contain(const char* words, const char* name) {
    for (const std::string& word : fld_words(words))
        if (str_cmp(word.c_str(), name) == 0)
            return 1;
    return 0;
}

int32_t words_match(const char* words, const char* name) {
    for (const std::string& word : fld_words(words))
        if (wild_match(name, word.c_str()))
            return 1;
    return 0;
}
