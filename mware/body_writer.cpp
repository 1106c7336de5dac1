#include "mware/body_writer.h"

#include <algorithm>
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

body_writer::body_writer(std::string& out, body_sink sink, std::size_t piece_bytes)
    : out_(out), sink_(std::move(sink)), held_(out.size()),
      piece_bytes_(std::max<std::size_t>(piece_bytes, 1)) {
    out_.resize(std::max(held_, piece_bytes_) + largest_fields);
}

void body_writer::write_text(const std::string& text) {
    write_count(text.size());
    write_bytes(text);
}

// Bytes of any length: a piece takes what fits, the rest goes into the next.
void body_writer::write_bytes(std::string_view bytes) {
    if (failed_)
        return;
    if (!sink_) {
        out_.append(bytes);
        return;
    }
    while (!bytes.empty() && !failed_) {
        const std::size_t room = out_.size() - held_;
        const std::size_t part = std::min(room, bytes.size());
        std::memcpy(out_.data() + held_, bytes.data(), part);
        held_ += part;
        bytes.remove_prefix(part);
        if (held_ >= piece_bytes_)
            hand_on();
    }
}

void body_writer::hand_on() {
    if (!sink_(std::string_view(out_.data(), held_)))
        failed_ = true;
    held_ = 0;
}

} // namespace mware
