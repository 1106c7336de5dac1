#pragma once

// The record store of a TRACE/PAD import or export run: the element records of one drawing in
// memory, byte for byte as section 301 of a board file holds them, numbered from 1. Appending
// links records into the open groups and splits long texts into continuation records; reading
// a text record gathers its text back.
//
// Four areas, each a main part and a reserve; every operation of the program uses the main part
// of area 0, the others stay empty (and take no memory until asked for).

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "TraceFile/trace_record.h"

namespace tracefile {

class TRecordStore {
public:
    static constexpr int kAreas = 4;
    static constexpr int kMaxLevels = 10;
    static constexpr std::int32_t kMinCapacity = 256;
    static constexpr std::int32_t kMaxCapacity = 999744;
    static constexpr std::int32_t kMaxRecords = 1000000;

    // Seven numbers per area, read and written as a whole.
    struct AreaStatus {
        std::int32_t first = 1;
        std::int32_t used = 0;
        std::int32_t used2 = 0;
        std::int32_t reserve_first = 0;
        std::int32_t reserve_used = 0;
        std::int32_t capacity = 0;
        std::int32_t reserve_capacity = 0;
    };
    using Statuses = std::array<AreaStatus, kAreas>;

    // Builds the store for `requested` records: main capacity raised to 256 and lowered to
    // 999744, a reserve of 1000 (at least 256, the two together at most 1,000,000). False when
    // the memory cannot be had; nothing is left allocated then.
    bool Create(std::int64_t requested);
    void Destroy();
    bool Exists() const { return !areas_.empty(); }

    // The record of that number, or null outside the store (area 0-3, number 1 to A + B).
    TTraceRecord* At(int area, std::int32_t number);
    const TTraceRecord* At(int area, std::int32_t number) const;

    // 'R' reads the statuses out, 'W' sets each area's used counts (a count beyond its capacity
    // is skipped, and the answer is then 9), 'I' empties every area; 0, or 9 for another letter.
    int Status(char operation, Statuses& statuses);

    // The status of area 0 (a store without areas answers the empty status).
    AreaStatus Area0() const { return areas_.empty() ? AreaStatus() : areas_.front().status; }

    void ResetGroups(int area);
    // Opens a group level for the group record just appended: 0; 9 the record is missing, 3 it
    // is no group record or void, 2 the levels are used up, 4 its child chain is broken.
    int PushGroup(int area, std::int32_t number);
    // 0, or 2 outside any group.
    int PopGroup(int area);
    // The last record of the chain from `number` through the next fields; -9 when one is missing.
    std::int32_t LastInChain(int area, std::int32_t number) const;

    // Appends to the main part of area 0 at the current group level: the new record's number;
    // 0 without room for all the records it needs (nothing stored), -1 for a kind that cannot
    // be stored, -3 without store. A text's characters come from `text`; the caller sets its
    // length at offset 52.
    std::int32_t Append(const TTraceRecord& record, const std::string& text = std::string());

    // Copies the record and, for a text record, its whole text: 0; 9 area beyond 3, 1 the record
    // or a continuation is missing, 2 the record is a continuation (copied, no text).
    int ReadRecord(int area, std::int32_t number, TTraceRecord& out, std::string* text) const;

    // The used records of area 0 from record 1: the bytes of section 301.
    std::string UsedBytes() const;
    // Area 0 from record 1 takes the records of the bytes (a whole number of records that fits
    // the main part): false, nothing changed, otherwise. The used counts are not touched.
    bool Fill(const std::string& bytes);

private:
    struct Level {
        int depth = 0;
        std::uint16_t role = 0;
        std::int32_t group = -1;
        std::int32_t last_child = -1;
        std::int32_t last_text = -1;
        int flags = 0; // 1 no first child yet, 2 no first text yet
    };
    struct Area {
        AreaStatus status;
        std::vector<TTraceRecord> records; // A + B, allocated on first use
        std::array<Level, kMaxLevels + 1> levels;
        int level = 0;
        bool modified = false;
    };

    bool Allocate(Area& area) const;
    std::int32_t Link(Area& area, std::int32_t number, TTraceRecord& record);

    mutable std::vector<Area> areas_;
};

// The store size of the export and the DOS import: the setting Study/TRACEPAD_EXPORT_TABLE_SIZE,
// 60000 when it is not given.
int ConfiguredStoreSize();

// Records a text needs: one for up to six characters, and one more per 40 beyond.
std::int32_t TextRecordCount(std::size_t length);

} // namespace tracefile
