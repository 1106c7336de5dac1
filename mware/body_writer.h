#pragma once

// The byte writer of the document body: every value as its little-endian image, with no gaps,
// whatever the layout of the records in memory. A text is its byte count and its bytes.
//
// Once the writer has failed it writes nothing more, so a record writer can write its fields
// one after the other and look at the result once.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <string_view>

namespace mware {

// The fixed-size fields of one record gathered in place, to be appended in one step
// (body_writer::write_fields): a document is millions of fields of four and eight bytes, and
// appending each alone cost saving a large document most of its time. Holds at most Capacity
// bytes; the record writers size it for the fields they put.
template <std::size_t Capacity> class body_fields {
public:
    body_fields& int32(std::int32_t value) { return put(static_cast<std::uint32_t>(value)); }
    body_fields& uint32(std::uint32_t value) { return put(value); }
    body_fields& uint16(std::uint16_t value) { return put(value); }
    body_fields& byte(bool value) { return put(static_cast<std::uint8_t>(value ? 1 : 0)); }
    body_fields& character(char value) { return put(static_cast<std::uint8_t>(value)); }
    body_fields& version(std::int32_t value) { return int32(value); }
    body_fields& real(double value) {
        std::uint64_t bits = 0;
        std::memcpy(&bits, &value, sizeof bits);
        return put(bits);
    }

    const char* data() const { return bytes_; }
    std::size_t size() const { return size_; }

private:
    // The value's little-endian image after the fields before it; a field past the capacity
    // is left out (a record writer sized its fields wrongly).
    template <class Unsigned> body_fields& put(Unsigned value) {
        static_assert(Capacity > 0);
        if (size_ + sizeof value > Capacity)
            return *this;
        if constexpr (__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__) {
            std::memcpy(bytes_ + size_, &value, sizeof value); // the image as it lies
        } else {
            for (std::size_t i = 0; i < sizeof value; ++i)
                bytes_[size_ + i] = static_cast<char>((value >> (8 * i)) & 0xFF);
        }
        size_ += sizeof value;
        return *this;
    }

    char bytes_[Capacity];
    std::size_t size_ = 0;
};

// Where a writer hands its bytes on piece by piece; false when a piece cannot be taken.
using body_sink = std::function<bool(std::string_view piece)>;

class body_writer {
public:
    // Appends to `out`, which the caller owns.
    explicit body_writer(std::string& out) : out_(out) {}
    // Hands the bytes to `sink` in pieces of `piece_bytes`, the last at flush(), the first
    // beginning with what `out` holds already. `out` becomes the writer's buffer of one piece:
    // a large body goes out through it while it stays in the processor's cache, never growing
    // nor copied. A piece the sink refuses fails the writer.
    body_writer(std::string& out, body_sink sink, std::size_t piece_bytes);

    bool good() const { return !failed_; }
    void fail() { failed_ = true; }

    void write_int32(std::int32_t value) { write_fields(body_fields<4>().int32(value)); }
    void write_uint32(std::uint32_t value) { write_fields(body_fields<4>().uint32(value)); }
    void write_uint16(std::uint16_t value) { write_fields(body_fields<2>().uint16(value)); }
    void write_byte(bool value) { write_char(value ? 1 : 0); }
    void write_char(char value) { write_fields(body_fields<1>().character(value)); }
    void write_double(double value) { write_fields(body_fields<8>().real(value)); }
    // Fails the writer for a text longer than a count can say.
    void write_text(const std::string& text);
    // A count of elements; fails the writer for more than a count can say.
    void write_count(std::size_t count);
    void write_version(std::int32_t version) { write_int32(version); }
    // The fields gathered, appended as they lie.
    template <std::size_t Capacity> void write_fields(const body_fields<Capacity>& fields) {
        static_assert(Capacity <= largest_fields, "fields larger than a piece's slack");
        if (failed_)
            return;
        if (!sink_) {
            out_.append(fields.data(), fields.size());
            return;
        }
        // The piece's buffer always has room for one more record's fields.
        std::memcpy(out_.data() + held_, fields.data(), fields.size());
        held_ += fields.size();
        if (held_ >= piece_bytes_)
            hand_on();
    }
    // Hands what is held to the sink, if there is one.
    void flush() {
        if (!failed_ && sink_ && held_ != 0)
            hand_on();
    }

private:
    // The most bytes one write_fields appends; a piece's buffer holds this much past its size.
    static constexpr std::size_t largest_fields = 128;

    void write_bytes(std::string_view bytes);
    void hand_on();

    std::string& out_;
    body_sink sink_;
    // With a sink: where the piece's bytes end in `out_`, and the size that hands them on.
    std::size_t held_ = 0;
    std::size_t piece_bytes_ = 0;
    bool failed_ = false;
};

} // namespace mware
