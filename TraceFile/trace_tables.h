#pragma once

// The table sections of a TRACE/PAD board file: board data (101), land combinations (201),
// pattern apertures (202) and the size tables of drills (203), milling tools (204), spare tools
// (205) and routing tools (206). Each entry names its own position; an entry whose number or
// values leave their range marks its table as damaged from there on.

#include <array>
#include <cstdint>
#include <string>

namespace tracefile {

inline constexpr std::int32_t kSectionBoard = 101;
inline constexpr std::int32_t kSectionLands = 201;
inline constexpr std::int32_t kSectionApertures = 202;
inline constexpr std::int32_t kSectionDrills = 203;
inline constexpr std::int32_t kSectionMills = 204;
inline constexpr std::int32_t kSectionSpares = 205;
inline constexpr std::int32_t kSectionRoutes = 206;
inline constexpr std::int32_t kSectionRecords = 301;

inline constexpr std::size_t kBoardDataSize = 210;

struct TLandEntry {
    std::int16_t number = 0;
    std::int16_t first = 0;  // 0-2
    std::int16_t second = 0; // 1-300
    std::int16_t third = 0;  // 0-300
};

struct TApertureEntry {
    std::int16_t number = 0;
    std::int16_t shape = 0; // 0 or 1 circle, 2 rectangle, 3 oblong, other codes none
    double size1 = 0.0;     // 0-999
    double size2 = 0.0;
};

struct TSizeEntry {
    std::int16_t number = 0;
    double size = 0.0; // 0-30
};

using TLandTable = std::array<TLandEntry, 30>;
using TApertureTable = std::array<TApertureEntry, 300>;
using TDrillTable = std::array<TSizeEntry, 300>;
using TToolTable = std::array<TSizeEntry, 30>;

// The bytes of a section. A section read with fewer bytes than its table leaves the further
// entries zero (so they are out of range past position 0); further bytes are not read.
std::string EncodeBoardData();
std::string EncodeLands(const TLandTable& table);
std::string EncodeApertures(const TApertureTable& table);
template <std::size_t N> std::string EncodeSizes(const std::array<TSizeEntry, N>& table);
void DecodeLands(const std::string& data, TLandTable& table);
void DecodeApertures(const std::string& data, TApertureTable& table);
template <std::size_t N> void DecodeSizes(const std::string& data, std::array<TSizeEntry, N>& table);

// The ranges of the entries (a size that is no number is out of range).
bool IsValidLand(const TLandEntry& entry, std::size_t position);
bool IsValidAperture(const TApertureEntry& entry, std::size_t position);
bool IsValidSize(const TSizeEntry& entry, std::size_t position);

} // namespace tracefile
