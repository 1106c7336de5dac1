#pragma once

// The 64-byte element record of a TRACE/PAD drawing (section 301 of a board file), the same bytes
// in the file and in the record store. A common part (flags, group links, kind, depth, layer)
// and a part that depends on the kind: flash, line, arc, text with its continuation records,
// or group record.

#include <array>
#include <cstdint>

#include "TraceFile/trace_bytes.h"

namespace tracefile {

inline constexpr std::size_t kRecordSize = 64;

// Flags (offset 0).
inline constexpr std::uint8_t kContinuationFlag = 0x80;
inline constexpr std::uint8_t kVoidFlag = 0x40;

// The element in the low byte of the kind word (offset 5) and the marks of its high byte.
inline constexpr std::uint16_t kKindFlash = 1;
inline constexpr std::uint16_t kKindLine = 2;
inline constexpr std::uint16_t kKindArc = 4;
inline constexpr std::uint16_t kKindText = 8;
inline constexpr std::uint16_t kKindGroup = 0x20;
inline constexpr std::uint16_t kInGroupMark = 0x1000;

// Roles of group records (offset 1).
inline constexpr std::uint16_t kRoleGroupHead = 4096;
inline constexpr std::uint16_t kRoleGroupBody = 2048;
inline constexpr std::uint16_t kRoleAreaHead = 8192;
inline constexpr std::uint16_t kRoleGroup = 4;

// Arc marks in the pen word (byte 61): the arc starts at the second stored angle; it runs
// clockwise.
inline constexpr std::uint16_t kArcStartsAtSecond = 0x4000;
inline constexpr std::uint16_t kArcClockwise = 0x8000;
inline constexpr std::uint16_t kPenMask = 0x0FFF;

// Characters of a text's first record and of each continuation record.
inline constexpr std::size_t kFirstTextChars = 6;
inline constexpr std::size_t kContinuationChars = 40;

struct TTraceRecord {
    std::array<std::uint8_t, kRecordSize> bytes{};

    template <class T> T get(std::size_t offset) const { return get_le<T>(bytes.data(), offset); }
    template <class T> void set(std::size_t offset, T value) {
        put_le<T>(bytes.data(), offset, value);
    }

    // Common part.
    std::uint8_t flags() const { return bytes[0]; }
    std::uint16_t role() const { return get<std::uint16_t>(1); }
    std::uint16_t parent_role() const { return get<std::uint16_t>(3); }
    std::uint16_t kind() const { return get<std::uint16_t>(5); }
    std::uint8_t element() const { return static_cast<std::uint8_t>(kind() & 0xFF); }
    std::uint8_t depth() const { return bytes[7]; }
    std::uint8_t layer() const { return bytes[8]; }
    std::int32_t parent() const { return get<std::int32_t>(12); }
    std::int32_t next() const { return get<std::int32_t>(16); }
    bool is_continuation() const { return (flags() & kContinuationFlag) != 0; }
    bool is_void() const { return (flags() & kVoidFlag) != 0; }
    bool is_group() const { return element() == kKindGroup; }

    // Group record.
    std::int32_t first_child() const { return get<std::int32_t>(20); }
    std::uint8_t open_flag() const { return bytes[28]; }
    std::uint8_t second_group_byte() const { return bytes[29]; }
    std::int16_t group_number() const { return get<std::int16_t>(30); }

    // Text record.
    std::int16_t text_length() const { return get<std::int16_t>(52); }
    std::int32_t text_next() const { return get<std::int32_t>(60); }
};

// The aperture index of a pen word: bits 0-11 hold the index plus one, so -1 is no aperture.
inline int aperture_of(std::uint16_t pen_word) {
    return static_cast<int>(pen_word & kPenMask) - 1;
}
inline std::uint16_t pen_word_of(int aperture) {
    return static_cast<std::uint16_t>((aperture + 1) & kPenMask);
}

} // namespace tracefile

static_assert(sizeof(tracefile::TTraceRecord) == tracefile::kRecordSize,
              "records lie side by side in a section");
