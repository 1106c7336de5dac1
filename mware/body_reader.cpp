#include "mware/body_reader.h"

#include "platform/text_encoding.h"

#include <cstring>

namespace mware {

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
