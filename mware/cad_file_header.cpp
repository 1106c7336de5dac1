/*
 * Converts the header record to and from its 836 stored bytes: a 20-byte name, eight digits for
 * the body offset and format numbers, eight bytes of date and six whole-array texts. Writing and
 * reading walk the same fields in the same order and widths, so a change to one has to be made in
 * the other. Reading parses the digits first and fills a local record, which replaces the object
 * only at the end.
 */
#include "mware/cad_file_header.h"

#include "Utils/stringutils.h"
#include "platform/assertion.h"
#include "platform/sysutils.h"

#include <cstdio>

namespace mware {

namespace {

constexpr std::size_t name_bytes = 20;
constexpr std::size_t digits_offset = 20;

// Writes the number as exactly `width` digits with leading zeros.
void append_digits(std::string& out, std::int32_t value, int width) {
    // Short numbers are padded, so 836 at width 4 becomes 0836. Exactly `width` bytes are taken,
    // so the value must fit the width, which Write asserts before it calls.
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%0*d", width, static_cast<int>(value));
    out.append(buffer, static_cast<std::size_t>(width));
}

// A fixed-width digit field; blanks around the digits are allowed, nothing else.
bool parse_digits(std::string_view field, std::int32_t& out) {
    // The conversion gets a C string, which ends at the first NUL: without this test the digits 10
    // followed by two NULs would be read as 10.
    if (field.find('\0') != std::string_view::npos)
        return false;
    try {
        out = cutils::CStrToInt(std::string(field).c_str());
        return true;
    } catch (const EConvertError&) {
        return false;
    }
}

// Copies the field's bytes that `bytes` holds from `offset` on; the rest stays zero.
template <std::size_t N>
void read_field(std::string_view bytes, std::size_t offset, std::size_t count, char (&field)[N]) {
    std::fill(field, field + N, '\0');
    // substr throws for an offset past the end, so a field that starts beyond the bytes is
    // skipped.
    if (offset < bytes.size())
        bytes.substr(offset, count).copy(field, count);
}

} // namespace

int TCadFileHeader::Write(std::string& out) const {
    QX_ASSERT(header_size >= 0 && header_size <= 9999);
    QX_ASSERT(major_version >= 0 && major_version <= 99);
    QX_ASSERT(minor_version >= 0 && minor_version <= 99);
    out.append(cad_name, name_bytes);
    append_digits(out, header_size, 4);
    append_digits(out, major_version, 2);
    append_digits(out, minor_version, 2);
    out.append(year, 4);
    out.append(month, 2);
    out.append(day, 2);
    out.append(design_name, sizeof design_name);
    out.append(design_number, sizeof design_number);
    out.append(designer_name, sizeof designer_name);
    out.append(reference_x, sizeof reference_x);
    out.append(reference_y, sizeof reference_y);
    out.append(other_info, sizeof other_info);
    return header_size;
}

int TCadFileHeader::Read(std::string_view bytes) {
    if (bytes.size() < digits_offset + 8)
        return -1;
    std::int32_t size = 0, major = 0, minor = 0;
    if (!parse_digits(bytes.substr(digits_offset, 4), size) ||
        !parse_digits(bytes.substr(digits_offset + 4, 2), major) ||
        !parse_digits(bytes.substr(digits_offset + 6, 2), minor))
        return -1;

    TCadFileHeader read(size, major, minor);
    const std::string_view name = bytes.substr(0, name_bytes);
    name.substr(0, name.find('\0')).copy(read.cad_name, name_bytes);
    // The offset moves on by each stored width: year at 28, month at 32, day at 34, design_name at
    // 36.
    std::size_t offset = digits_offset + 8;
    auto next = [&](auto& field, std::size_t count) {
        read_field(bytes, offset, count, field);
        offset += count;
    };
    // Each whole-array text keeps at most one character less than its array.
    auto next_text = [&](auto& field) {
        next(field, sizeof field);
        field[sizeof field - 1] = '\0';
    };
    next(read.year, 4);
    next(read.month, 2);
    next(read.day, 2);
    next_text(read.design_name);
    next_text(read.design_number);
    next_text(read.designer_name);
    next_text(read.reference_x);
    next_text(read.reference_y);
    next_text(read.other_info);
    *this = read;
    return header_size;
}

} // namespace mware
