#include "platform/text_encoding.h"

#include <cerrno>
#include <iconv.h>

namespace platform {

namespace {

// Expected length of a UTF-8 sequence from its lead byte; 0 for a byte that cannot lead.
std::size_t sequence_length(unsigned char lead) {
    if (lead < 0x80)
        return 1;
    if (lead >= 0xC2 && lead <= 0xDF)
        return 2;
    if (lead >= 0xE0 && lead <= 0xEF)
        return 3;
    if (lead >= 0xF0 && lead <= 0xF4)
        return 4;
    return 0;
}

// Length of the valid sequence at index, or 0 when it is not one (overlong forms, surrogates
// and values past U+10FFFF included).
std::size_t valid_sequence_at(std::string_view text, std::size_t index) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(index);
    const std::size_t length = sequence_length(lead);
    if (length == 0 || index + length > text.size())
        return 0;
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(index + i) & 0xC0) != 0x80)
            return 0;
    }
    if (length >= 3) {
        const unsigned char second = byte(index + 1);
        if ((lead == 0xE0 && second < 0xA0) || (lead == 0xED && second >= 0xA0) ||
            (lead == 0xF0 && second < 0x90) || (lead == 0xF4 && second >= 0x90))
            return 0;
    }
    return length;
}

std::size_t utf8_skip(std::string_view text, std::size_t index) {
    const std::size_t length = valid_sequence_at(text, index);
    return length == 0 ? 1 : length;
}

// Converts with iconv, replacing each unconvertible input character with `replacement`. A
// UTF-8 source skips whole characters, any other source single bytes.
std::string convert(std::string_view text, const char* to, const char* from,
                    std::string_view replacement, bool utf8_source) {
    iconv_t cd = ::iconv_open(to, from);
    if (cd == reinterpret_cast<iconv_t>(-1))
        return std::string(text);
    std::string result;
    result.reserve(text.size() * 3 / 2 + 8);
    char* in = const_cast<char*>(text.data());
    std::size_t in_left = text.size();
    char buffer[4096];
    while (in_left > 0) {
        char* out = buffer;
        std::size_t out_left = sizeof buffer;
        const std::size_t rc = ::iconv(cd, &in, &in_left, &out, &out_left);
        result.append(buffer, static_cast<std::size_t>(out - buffer));
        if (rc == static_cast<std::size_t>(-1) && errno != E2BIG) {
            // EILSEQ or EINVAL (a truncated sequence at the end): skip the character, mark it.
            const std::size_t offset = text.size() - in_left;
            const std::size_t skip = utf8_source ? utf8_skip(text, offset) : 1;
            result.append(replacement);
            in += skip;
            in_left -= skip;
            ::iconv(cd, nullptr, nullptr, nullptr, nullptr);
        }
    }
    ::iconv_close(cd);
    return result;
}

} // namespace

bool is_valid_utf8(std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
        // Settings and data files are mostly plain ASCII, a sequence of one byte each.
        if (static_cast<unsigned char>(text[i]) < 0x80) {
            ++i;
            continue;
        }
        const std::size_t length = valid_sequence_at(text, i);
        if (length == 0)
            return false;
        i += length;
    }
    return true;
}

std::string shift_jis_to_utf8(std::string_view text) {
    return convert(text, "UTF-8", "CP932", "\xEF\xBF\xBD", false);
}

std::string utf8_to_shift_jis(std::string_view text) {
    return convert(text, "CP932", "UTF-8", "?", true);
}

std::string text_from_windows(std::string_view text) {
    if (is_valid_utf8(text))
        return std::string(text);
    return shift_jis_to_utf8(text);
}

std::size_t utf8_char_length(std::string_view text, std::size_t index) {
    return utf8_skip(text, index);
}

} // namespace platform
