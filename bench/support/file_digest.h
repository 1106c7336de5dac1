#pragma once

// A digest of a file's bytes, so that two builds' outputs can be compared bit for bit: 64-bit
// FNV-1a, plain and stable.

#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>

namespace bench_support {

inline uint64_t fnv1a(const std::string& bytes) {
    constexpr uint64_t FNV_OFFSET = 14695981039346656037ull;
    constexpr uint64_t FNV_PRIME = 1099511628211ull;
    uint64_t h = FNV_OFFSET;
    for (const unsigned char c : bytes) {
        h ^= c;
        h *= FNV_PRIME;
    }
    return h;
}

// The file's bytes; empty where it does not open.
inline std::string file_bytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

} // namespace bench_support
