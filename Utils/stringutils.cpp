#include "Utils/stringutils.h"

#include "platform/text_encoding.h"

#include <algorithm>
#include <cctype>

namespace cutils {

namespace {

char upper(char c) {
    return static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
}

bool same_char(char a, char b, bool ignore_case) {
    return ignore_case ? upper(a) == upper(b) : a == b;
}

// Whether text holds search at position, compared as EqualText does.
bool matches_at(const std::string& text, std::size_t position, const std::string& search,
                bool ignore_case) {
    if (text.size() - position < search.size())
        return false;
    for (std::size_t i = 0; i < search.size(); ++i) {
        if (!same_char(text[position + i], search[i], ignore_case))
            return false;
    }
    return true;
}

bool is_word_separator(char c) {
    return c == ' ' || c == '\t';
}

bool is_continuation_byte(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

} // namespace

int SplitText(const std::string& text, const std::string& delimiter,
              std::vector<std::string>& pieces) {
    pieces.clear();
    const std::string& separator = delimiter.empty() ? std::string(" ") : delimiter;
    std::string piece;
    std::size_t position = 0;
    while (position < text.size()) {
        if (matches_at(text, position, separator, false)) {
            if (!piece.empty())
                pieces.push_back(std::move(piece));
            piece.clear();
            position += separator.size();
        } else {
            piece += text[position++];
        }
    }
    if (!piece.empty())
        pieces.push_back(std::move(piece));
    return static_cast<int>(pieces.size());
}

std::string GetWord(const std::string& text, int index) {
    if (index < 0)
        return {};
    std::size_t position = 0;
    for (int word = 0;; ++word) {
        while (position < text.size() && is_word_separator(text[position]))
            ++position;
        if (position == text.size())
            return {};
        const std::size_t start = position;
        while (position < text.size() && !is_word_separator(text[position]))
            ++position;
        if (word == index)
            return text.substr(start, position - start);
    }
}

int ReplaceAllEx(const std::string& search, const std::string& text, const std::string& replacement,
                 std::string& out, bool ignore_case) {
    if (search.empty())
        return 0;
    std::string result;
    int count = 0;
    std::size_t position = 0;
    while (position < text.size()) {
        if (matches_at(text, position, search, ignore_case)) {
            result += replacement;
            ++count;
            position += search.size();
        } else {
            result += text[position++];
        }
    }
    out = std::move(result);
    return count;
}

int ReplaceAll(const std::string& search, const std::string& text, const std::string& replacement,
               std::string& out) {
    return ReplaceAllEx(search, text, replacement, out, false);
}

bool EqualText(const std::string& a, const std::string& b, bool ignore_case) {
    return a.size() == b.size() && matches_at(a, 0, b, ignore_case);
}

std::string TruncateMiddle(const std::string& text, int max_length) {
    if (max_length < 5 || text.size() <= static_cast<std::size_t>(max_length))
        return text;
    const std::size_t half = static_cast<std::size_t>(max_length - 3) / 2;
    const std::size_t head_bytes = half == 1 ? 2 : half;

    std::size_t head_end = 0;
    while (head_end < head_bytes)
        head_end += platform::utf8_char_length(text, head_end);

    std::size_t tail_start = text.size();
    while (text.size() - tail_start < half) {
        --tail_start;
        while (tail_start > 0 && is_continuation_byte(text[tail_start]))
            --tail_start;
    }
    return text.substr(0, head_end) + "..." + text.substr(tail_start);
}

void RemoveDots(std::string& text) {
    text.erase(std::remove(text.begin(), text.end(), '.'), text.end());
}

} // namespace cutils
