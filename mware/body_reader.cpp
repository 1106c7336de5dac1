#include "mware/body_reader.h"

#include "platform/text_encoding.h"

#include <cstring>

namespace mware {

bool body_reader::read_le(std::uint64_t& value, std::size_t bytes) {
    if (failed_ || remaining() < bytes) {
        failed_ = true;
        return false;
    }
    std::uint64_t v = 0;
    for (std::size_t i = 0; i < bytes; ++i)
        v |= std::uint64_t(static_cast<unsigned char>(bytes_[position_ + i])) << (8 * i);
    position_ += bytes;
    value = v;
    return true;
}

bool body_reader::read_int32(std::int32_t& out) {
    std::uint64_t v = 0;
    if (!read_le(v, 4))
        return false;
    out = static_cast<std::int32_t>(static_cast<std::uint32_t>(v));
    return true;
}

bool body_reader::read_uint32(std::uint32_t& out) {
    std::uint64_t v = 0;
    if (!read_le(v, 4))
        return false;
    out = static_cast<std::uint32_t>(v);
    return true;
}

bool body_reader::read_uint16(std::uint16_t& out) {
    std::uint64_t v = 0;
    if (!read_le(v, 2))
        return false;
    out = static_cast<std::uint16_t>(v);
    return true;
}

bool body_reader::read_byte(bool& out) {
    std::uint64_t v = 0;
    if (!read_le(v, 1))
        return false;
    out = v != 0;
    return true;
}

bool body_reader::read_char(char& out) {
    std::uint64_t v = 0;
    if (!read_le(v, 1))
        return false;
    out = static_cast<char>(static_cast<unsigned char>(v));
    return true;
}

bool body_reader::read_double(double& out) {
    std::uint64_t v = 0;
    if (!read_le(v, 8))
        return false;
    std::memcpy(&out, &v, sizeof out);
    return true;
}

bool body_reader::read_count(std::int32_t& out, std::size_t min_element_bytes) {
    std::int32_t count = 0;
    if (!read_int32(count))
        return false;
    if (count < 0 || static_cast<std::size_t>(count) > remaining() / min_element_bytes) {
        failed_ = true;
        return false;
    }
    out = count;
    return true;
}

bool body_reader::read_text(std::string& out) {
    std::int32_t length = 0;
    if (!read_count(length, 1))
        return false;
    // Documents written on Windows hold their texts in Shift-JIS; inside the program texts are
    // UTF-8.
    out = platform::text_from_windows(bytes_.substr(position_, static_cast<std::size_t>(length)));
    position_ += static_cast<std::size_t>(length);
    return true;
}

bool body_reader::read_version(std::int32_t& out, std::int32_t first, std::int32_t last) {
    std::int32_t version = 0;
    if (!read_int32(version))
        return false;
    if (version < first || version > last) {
        failed_ = true;
        return false;
    }
    out = version;
    return true;
}

} // namespace mware
