#pragma once

// The byte writer of the document body: every value as its little-endian image, with no gaps,
// whatever the layout of the records in memory. A text is its byte count and its bytes.
//
// Once the writer has failed it writes nothing more, so a record writer can write its fields
// one after the other and look at the result once.

#include <cstddef>
#include <cstdint>
#include <string>

namespace mware {

class body_writer {
public:
    // Appends to `out`, which the caller owns.
    explicit body_writer(std::string& out) : out_(out) {}

    bool good() const { return !failed_; }
    void fail() { failed_ = true; }

    void write_int32(std::int32_t value) { write_le(static_cast<std::uint32_t>(value), 4); }
    void write_uint32(std::uint32_t value) { write_le(value, 4); }
    void write_uint16(std::uint16_t value) { write_le(value, 2); }
    void write_byte(bool value) { write_le(value ? 1u : 0u, 1); }
    void write_char(char value) { write_le(static_cast<unsigned char>(value), 1); }
    void write_double(double value);
    // Fails the writer for a text longer than a count can say.
    void write_text(const std::string& text);
    // A count of elements; fails the writer for more than a count can say.
    void write_count(std::size_t count);
    void write_version(std::int32_t version) { write_int32(version); }

private:
    void write_le(std::uint64_t value, int bytes);

    std::string& out_;
    bool failed_ = false;
};

} // namespace mware
