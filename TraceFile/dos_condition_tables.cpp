/*
 * Reads one of up to ten condition sets from a DOS table file and loads it into the import's
 * tables. DosTable_ReadBlock fetches the raw set, DosTable_Convert decodes it at fixed offsets,
 * and DosTable_Load passes the five resulting tables on. Values out of range do not fail the
 * conversion; their entries keep the defaults written beforehand.
 */
#include "TraceFile/dos_condition_tables.h"

#include <algorithm>
#include <fstream>

#include "TraceFile/trace_bytes.h"
#include "TraceFile/tracepad_import.h"

namespace tracefile {

namespace {

constexpr std::size_t kHeaderSize = 40;
// Offsets from the start of a set. An aperture entry takes 18 bytes, so 100 of them from 85 end at
// 1885, where the drills begin; 800 bytes of drills then end at 2685.
constexpr std::size_t kApertureList = 85;   // 100 x (int16 shape, double, double)
constexpr std::size_t kDrillList = 1885;    // 100 x double
constexpr std::size_t kToolList = 2685;     // 20 x double
constexpr std::size_t kLandList = 3010;     // 16 x 3 int16
constexpr double kMaxSize = 30.0;

bool size_in_range(double size) {
    return size >= 0.0 && size <= kMaxSize; // false for NaN
}

template <std::size_t N> void number_entries(std::array<TSizeEntry, N>& table) {
    for (std::size_t i = 0; i < N; ++i)
        table[i] = {static_cast<std::int16_t>(i), 0.0};
}

// Entries `first` to `first + count - 1` of a list of doubles as entries 0, 1, ... of a table.
template <std::size_t N>
void take_sizes(const std::uint8_t* block, std::size_t list, std::size_t first, std::size_t count,
                std::array<TSizeEntry, N>& table) {
    // Numbers and zeroes the whole table first, so entries that are refused or not in the list
    // keep size 0.
    number_entries(table);
    for (std::size_t i = 0; i < count && i < N; ++i) {
        const double size = get_le<double>(block, list + 8 * (first + i));
        if (size_in_range(size))
            table[i].size = size;
    }
}

} // namespace

int DosTable_ReadBlock(const std::string& path, int number, std::string& block) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return kDosTableNoFile;
    std::string header(kHeaderSize, '\0');
    if (!in.read(header.data(), static_cast<std::streamsize>(kHeaderSize)))
        return kDosTableBadHeader;
    const std::int32_t size =
        get_le<std::int32_t>(reinterpret_cast<const std::uint8_t*>(header.data()), 7);
    // A set larger than the reader keeps is refused, never read past its buffer.
    if (size <= 0 || static_cast<std::size_t>(size) > kDosBlockBuffer || number < 0 || number > 9)
        return kDosTableBadHeader;
    // Sets follow the header back to back: with a size of 100, set 3 starts at 40 + 300 = 340.
    in.seekg(static_cast<std::streamoff>(kHeaderSize) + static_cast<std::streamoff>(number) * size);
    if (!in)
        return kDosTableNoBlock;
    // The block keeps the full buffer length, with zeros after the bytes read.
    block.assign(kDosBlockBuffer, '\0');
    if (!in.read(block.data(), size))
        return kDosTableShortBlock;
    return 0;
}

TDosConditionSet DosTable_Convert(const std::string& text) {
    std::string padded = text;
    // Zero padding lets the fixed offsets be read from a shorter text.
    padded.resize(kDosBlockBuffer, '\0');
    const auto* block = reinterpret_cast<const std::uint8_t*>(padded.data());
    TDosConditionSet set;
    for (std::size_t i = 0; i < set.apertures.size(); ++i)
        set.apertures[i] = {static_cast<std::int16_t>(i), 0, 0.0, 0.0};
    for (std::size_t i = 0; i < 100; ++i) {
        const std::size_t at = kApertureList + 18 * i;
        const std::int16_t shape = get_le<std::int16_t>(block, at);
        double first = get_le<double>(block, at + 2);
        double second = get_le<double>(block, at + 10);
        // Checked before the sums below, so a combined size can reach 60.
        if (!size_in_range(first) || !size_in_range(second))
            continue;
        // Shape 4 with sizes 1.0 and 0.2 becomes 1.2 and 0.2; shape 5 becomes 1.0 and 1.2.
        if (shape == 4)
            first += second;
        else if (shape == 5)
            second += first;
        // Shapes 1 to 4 become codes 0 to 3; lower values give 0 and higher ones 3.
        const auto code = static_cast<std::int16_t>(std::clamp(shape - 1, 0, 3));
        set.apertures[i] = {static_cast<std::int16_t>(i), code, first, second};
    }
    take_sizes(block, kDrillList, 0, 100, set.drills);
    take_sizes(block, kToolList, 0, 20, set.mills);
    // The last five of the 20 tools are also the routes, renumbered from 0, and remain in the mill
    // table.
    take_sizes(block, kToolList, 15, 5, set.routes);
    for (std::size_t i = 0; i < set.lands.size(); ++i)
        set.lands[i] = {static_cast<std::int16_t>(i), 0, 5, 0};
    for (std::size_t i = 0; i < 16; ++i) {
        const std::size_t at = kLandList + 6 * i;
        const std::int16_t first = get_le<std::int16_t>(block, at);
        const std::int16_t second = get_le<std::int16_t>(block, at + 2);
        const std::int16_t third = get_le<std::int16_t>(block, at + 4);
        if (first < 0 || first > 2 || second < 4 || second > 100 || third < 0 || third > 100)
            continue;
        // Codes 1 and 2 trade places and the other two values go up by one: (1, 9, 3) is stored as
        // side 2, 10, 4.
        const std::int16_t side = first == 1 ? 2 : first == 2 ? 1 : 0;
        set.lands[i] = {static_cast<std::int16_t>(i), side, static_cast<std::int16_t>(second + 1),
                        static_cast<std::int16_t>(third + 1)};
    }
    return set;
}

bool DosTable_Load(const TDosConditionSet& set) {
    bool whole = TracePad_LoadLandTable(set.lands);
    // The call stands before "&& whole" so that each table is still loaded after an earlier one
    // has failed.
    whole = TracePad_LoadPatternApertures(set.apertures) && whole;
    whole = TracePad_LoadDrillTable(set.drills) && whole;
    whole = TracePad_LoadMillTable(set.mills) && whole;
    whole = TracePad_LoadRouteTable(set.routes) && whole;
    return whole;
}

} // namespace tracefile
