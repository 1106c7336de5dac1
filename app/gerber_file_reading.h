#pragma once

// The first step of every Gerber load into the document (the load command, the engine's
// result files, the host API): the file read into a data set, its format block copied out,
// the D codes it uses without defining completed, and an inch file's apertures and macros
// converted to millimetres.

#include <string>
#include <vector>

#include "Utils/aperture.h"
#include "Utils/gerber274_param.h"
#include "Utils/gerber_artwork_tables.h"
#include "Utils/inch_factor.h"

namespace cutils {
class TGerber274x;
}
class CommandUser;

// The file-dialog filter of the Gerber commands.
inline constexpr const char* kGerberFileFilter =
    "All Files *.*|*.*|GerBer Files *.gbr *.phd *.phot *.pho *.art|*.gbr;*.phd;*phot;*.pho;*.art";

// Reads the file and takes its tables (cutils::TakeArtworkTables); false after the reader's own
// message (empty file, bad data, cancel) or when an inch macro cannot be converted, with the
// data set reset. The progress window of the running command (when there is one) shows the steps.
bool ReadGerberFile(const CommandUser& user, const std::string& path, cutils::TGerber274x& data,
                    cutils::TGerber274Param& param, std::vector<cutils::TAperture>& apertures);

// The folder part of a path ("" when it has none).
std::string FolderOf(const std::string& path);
