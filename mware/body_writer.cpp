#include "mware/body_writer.h"

#include <cstring>
#include <limits>

namespace mware {

void body_writer::write_le(std::uint64_t value, int bytes) {
    if (failed_)
        return;
    char buffer[8];
    for (int i = 0; i < bytes; ++i)
        buffer[i] = static_cast<char>((value >> (8 * i)) & 0xFF);
    out_.append(buffer, static_cast<std::size_t>(bytes));
}

void body_writer::write_double(double value) {
    static_assert(sizeof(double) == 8 && std::numeric_limits<double>::is_iec559,
                  "the document stores IEEE 754 binary64");
    std::uint64_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    write_le(bits, 8);
}

void body_writer::write_count(std::size_t count) {
    if (count > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max())) {
        fail();
        return;
    }
    write_int32(static_cast<std::int32_t>(count));
}

void body_writer::write_text(const std::string& text) {
    write_count(text.size());
    if (!failed_)
        out_.append(text);
}

} // namespace mware
