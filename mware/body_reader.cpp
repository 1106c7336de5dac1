#include "mware/body_reader.h"

#include "platform/text_encoding.h"

#include <cstring>

namespace mware {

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

} // namespace mware
