#pragma once

// The text header at the start of a document file: 836 bytes of fixed-width fields (program
// name, format numbers as digits, date, design texts, reference point of a part, other
// information). The body follows at `header_size`; the bytes between are zero.
//
// Texts are kept as the bytes the program holds, NUL-terminated within their arrays; a text
// that fills its whole array is stored without a terminator.

#include "platform/text_encoding.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace mware {

struct TCadFileHeader {
    static constexpr std::size_t stored_size = 836;

    std::int32_t header_size = 1024; // offset of the body; 836 to 9999
    std::int32_t major_version = 1;  // 0 to 99
    std::int32_t minor_version = 0;  // 0 to 99
    char cad_name[21] = {};          // the program's name, "Veltris Lumora 1.0"
    char year[5] = {};
    char month[3] = {};
    char day[3] = {};
    char design_name[100] = {};
    char design_number[100] = {};
    char designer_name[100] = {};
    char reference_x[16] = {}; // parts files: the reference point as decimal texts
    char reference_y[16] = {};
    char other_info[468] = {};

    TCadFileHeader() = default;
    TCadFileHeader(std::int32_t header_size, std::int32_t major_version, std::int32_t minor_version)
        : header_size(header_size), major_version(major_version), minor_version(minor_version) {}

    // Appends the 836 header bytes and returns `header_size`.
    int Write(std::string& out) const;
    // Reads the header from the start of `bytes` and replaces the whole record; returns
    // `header_size`, or -1 (the record untouched) when a digit field is not a number or the
    // bytes end inside one. Text fields that the bytes do not reach read as empty.
    int Read(std::string_view bytes);

    // Copies as much of `text` as the field holds; a text that fills it has no terminator.
    template <std::size_t N> static void set_text(char (&field)[N], const std::string& text) {
        const std::size_t n = text.size() < N ? text.size() : N;
        std::fill(field, field + N, '\0');
        text.copy(field, n);
    }
    // The text of a field, up to its first NUL, in UTF-8 (a header written on Windows holds
    // Shift-JIS, which is converted).
    template <std::size_t N> static std::string text_of(const char (&field)[N]) {
        std::size_t n = 0;
        while (n < N && field[n] != '\0')
            ++n;
        return platform::text_from_windows(std::string_view(field, n));
    }
};

} // namespace mware
