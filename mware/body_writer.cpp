#include "mware/body_writer.h"

#include <limits>

namespace mware {

static_assert(sizeof(double) == 8 && std::numeric_limits<double>::is_iec559,
              "the document stores IEEE 754 binary64");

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
