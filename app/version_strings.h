#pragma once

// The version strings of the program, in the order the about box and the host API read them.

#include <array>
#include <string>

enum VersionStringIndex {
    kVersionComments = 0,
    kVersionInternalName,
    kVersionProductName,
    kVersionCompanyName,
    kVersionLegalCopyright,
    kVersionProductVersion,
    kVersionFileDescription,
    kVersionLegalTrademarks,
    kVersionPrivateBuild,
    kVersionFileVersion,
    kVersionOriginalFilename,
    kVersionSpecialBuild,
    kVersionStringCount
};

using VersionStrings = std::array<std::string, kVersionStringCount>;

// The strings of this build; an entry the build does not set reads "-".
VersionStrings GetFileVersionStrings();
// "Version " + file version + " " + comments: the version line of the about box.
std::string AboutVersionLine(const VersionStrings& strings);
