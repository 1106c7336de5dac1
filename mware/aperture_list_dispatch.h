#pragma once

// Reading another CAD system's aperture or drill list into an aperture table: the system's
// conversion factor comes from the aperture-list settings ("APL.ini", key "CONVUNIT" of the
// system's section), then the system's list reader runs. Detection tries the systems in a fixed
// order until one yields apertures. Nothing here shows a message; the callers turn the result
// codes into messages.

#include "Utils/aperture.h"

#include <string>
#include <vector>

namespace mware {

// The factor of a CAD system (0 to 14) from the settings file, read afresh each call. False when
// the system's "CONVUNIT" is missing, empty or not a finite number. A number outside 0 to 14
// looks nothing up: true, factor untouched. Errors of the settings file itself pass on.
bool ReadConvUnit(const std::string& settings_file, int cad, double& factor);

// Results of ReadOtherCadList.
constexpr int kListRead = 0;       // the reader ran to its end (or the number names none)
constexpr int kListNoFactor = 1;   // no valid factor: nothing read, table unchanged
constexpr int kListReadFailed = 2; // the reader failed: table unchanged

// Reads the list with the reader of the CAD system and list kind (true: aperture list, false:
// drill list).
int ReadOtherCadList(const std::string& list_file, int cad, const std::string& settings_file,
                     bool aperture_list, std::vector<cutils::TAperture>& table);

// Results of DetectOtherCadList besides the CAD system found.
constexpr int kDetectNoFactor = -1; // a system of the order lacks a valid factor
constexpr int kDetectNone = -2;     // no system's reader gave an aperture

// The first CAD system, in the order of the list kind, whose reader reads the list into a table
// that is not empty; the caller passes an empty table, which then holds that system's
// apertures.
int DetectOtherCadList(const std::string& list_file, const std::string& settings_file,
                       bool aperture_list, std::vector<cutils::TAperture>& table);

} // namespace mware
