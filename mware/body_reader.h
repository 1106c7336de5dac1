#pragma once

// The byte reader of the document body, over bytes held in memory. It never reads beyond its
// end and never trusts a count: a count larger than the remaining bytes could hold fails the
// reader before anything is allocated for it.
//
// Once the reader has failed, every read returns false and leaves its target alone, so a
// record reader can chain its reads and install its result only when all succeeded.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace mware {

class body_reader {
public:
    explicit body_reader(std::string_view bytes) : bytes_(bytes) {}

    bool good() const { return !failed_; }
    void fail() { failed_ = true; }
    std::size_t remaining() const { return bytes_.size() - position_; }

    bool read_int32(std::int32_t& out) { return read_fixed(out); }
    bool read_uint32(std::uint32_t& out) { return read_fixed(out); }
    bool read_uint16(std::uint16_t& out) { return read_fixed(out); }
    bool read_byte(bool& out) { // any byte other than 0 reads as true
        std::uint8_t v = 0;
        return read_fixed(v) && ((out = v != 0), true);
    }
    bool read_char(char& out) { return read_fixed(out); }
    bool read_double(double& out) { return read_fixed(out); }
    // A text in UTF-8; one that is not valid UTF-8 was written on Windows in Shift-JIS and is
    // converted.
    bool read_text(std::string& out);
    // Steps over `count` bytes; fails the reader when fewer remain.
    bool skip(std::size_t count) {
        if (failed_ || remaining() < count) {
            failed_ = true;
            return false;
        }
        position_ += count;
        return true;
    }
    // Steps over a text as read_text reads it, without converting it.
    bool skip_text() {
        std::int32_t length = 0;
        return read_count(length, 1) && skip(static_cast<std::size_t>(length));
    }
    // The bytes not read yet.
    std::string_view rest() const { return bytes_.substr(position_); }
    // A count of elements of which each takes at least `min_element_bytes` in the file; a
    // negative count or one that the remaining bytes cannot hold fails the reader.
    // Inline, as the fixed values: every record starts with a version, most sequences with a
    // count.
    bool read_count(std::int32_t& out, std::size_t min_element_bytes) {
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
    // The version word; fails the reader unless it is one of `first` ... `last`.
    bool read_version(std::int32_t& out, std::int32_t first, std::int32_t last) {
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

private:
    // A little-endian value of the type's size. Inline: loading a document is mostly these.
    template <class V> bool read_fixed(V& out) {
        if (failed_ || remaining() < sizeof(V)) {
            failed_ = true;
            return false;
        }
        unsigned char raw[sizeof(V)];
        std::memcpy(raw, bytes_.data() + position_, sizeof(V));
        if constexpr (__BYTE_ORDER__ != __ORDER_LITTLE_ENDIAN__)
            std::reverse(raw, raw + sizeof(V));
        std::memcpy(&out, raw, sizeof(V));
        position_ += sizeof(V);
        return true;
    }

    std::string_view bytes_;
    std::size_t position_ = 0;
    bool failed_ = false;
};

} // namespace mware
