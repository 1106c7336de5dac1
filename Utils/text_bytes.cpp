#include "Utils/text_bytes.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>

namespace cutils {

namespace {

// What a byte means to the scan: text, the end mark, NUL, or a byte no text holds.
enum ByteKind : unsigned char { kText = 0, kEndMark = 1, kNul = 2, kBinary = 4 };

constexpr std::array<unsigned char, 256> byte_kinds() {
    std::array<unsigned char, 256> kinds{};
    for (int c = 0; c < 0x20; ++c)
        kinds[c] = kBinary;
    for (int c : {int{'\t'}, int{'\n'}, int{'\r'}, int{'\f'}, 0x1A})
        kinds[c] = kText;
    kinds[0] = kNul;
    kinds[0x7F] = kBinary;
    kinds[0xFF] = kEndMark;
    return kinds;
}

constexpr std::array<unsigned char, 256> kByteKinds = byte_kinds();

// Bytes looked at together: a file is scanned whole before it is read, so the plain text
// between the rare bytes of meaning goes a block at a time.
constexpr std::size_t kBlock = 16;

using Block = unsigned char __attribute__((vector_size(kBlock)));

// Whether every byte of the block at `data` is text: printable, a byte from 0x80 to 0xFE, or
// one of the control characters text holds. Compared as one vector, a block costs a few
// instructions rather than a table look-up per byte; the bytes of kind kText are exactly these.
bool all_text(const unsigned char* data) {
    Block b;
    std::memcpy(&b, data, kBlock);
    const Block control = b < 0x20;
    const Block allowed = (b == '\t') | (b == '\n') | (b == '\r') | (b == '\f') | (b == 0x1A);
    const Block outside = (control & ~allowed) | (b == 0x7F) | (b == 0xFF);
    std::uint64_t halves[2];
    std::memcpy(halves, &outside, kBlock);
    return (halves[0] | halves[1]) == 0;
}

} // namespace

std::size_t FirstBinaryByte(std::string_view bytes, bool nul_is_text) {
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
    const std::size_t size = bytes.size();
    std::size_t k = 0;
    while (true) {
        while (k + kBlock <= size && all_text(data + k))
            k += kBlock;
        const std::size_t end = std::min(size, k + kBlock);
        for (; k < end; ++k) {
            const unsigned char kind = kByteKinds[data[k]];
            if (kind == kEndMark)
                return std::string::npos;
            if (kind == kBinary || (kind == kNul && !nul_is_text))
                return k;
        }
        if (k >= size)
            return std::string::npos;
    }
}

std::string BinaryByteText(std::string_view bytes, std::size_t at) {
    return "byte " + std::to_string(at) + " (counted from 0) holds the binary value " +
           std::to_string(static_cast<unsigned char>(bytes[at]));
}

} // namespace cutils
