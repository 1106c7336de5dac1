#pragma once

// Reading a TRACE/PAD board file into the document through the current document builder
// (TraceFile/db_build.h): the tables of sections 201 to 206 and the element records of section
// 301. The caller opens and finishes the builder, so that what was collected before a failure
// still reaches the document, and turns the result into its messages.

#include <string>

#include "TraceFile/trace_tables.h"

namespace tracefile {

class TRecordStore;

// Status codes of a board file that cannot be read whole.
inline constexpr int kStatusBadHeader = 1000;    // no file, no header, wrong name or number
inline constexpr int kStatusNoBoardData = 1201;  // section 101
inline constexpr int kStatusNoLands = 1202;      // section 201
inline constexpr int kStatusNoApertures = 1203;  // section 202
inline constexpr int kStatusNoDrills = 1204;     // section 203
inline constexpr int kStatusNoMills = 1205;      // section 204
inline constexpr int kStatusNoRoutes = 1207;     // section 206
inline constexpr int kStatusNoRecords = 1300;    // section 301
inline constexpr int kStatusBadRecords = 1301;   // section 301 not readable whole

struct TTracePadImportResult {
    int status = 0;              // 0, or the first failure's code
    bool damaged_tables = false; // a table held an entry out of its range
    bool store_failed = false;   // the records did not fit a record store
};

TTracePadImportResult TracePad_ReadFile(const std::string& path);

// Table loaders: each collects the valid entries up to the first invalid one and answers false
// when there was one.
bool TracePad_LoadLandTable(const TLandTable& table);
bool TracePad_LoadPatternApertures(const TApertureTable& table);
bool TracePad_LoadDrillTable(const TDrillTable& table);
bool TracePad_LoadMillTable(const TToolTable& table);
bool TracePad_LoadRouteTable(const TToolTable& table);

// Hands the used records of the store's area 0 to the builder: flashes, lines, arcs and texts
// outside groups, and the groups' chains. False when there are none or a record failed.
bool TracePad_ImportRecords(const TRecordStore& store);

} // namespace tracefile
