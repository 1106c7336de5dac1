#pragma once

// What a board file holds, for the loads that put each file on the layer it belongs to without
// asking: copper of the top or bottom side, the board outline, drill holes, or another layer
// (masks, legends, paste, inner copper) that is not machined. Three sources decide, the first
// that knows winning:
//   1. the file's own X2 attribute (%TF.FileFunction in a Gerber file, "; #@! TF.FileFunction"
//      in a drill file);
//   2. the usual file names of KiCad, Eagle and Altium (".gtl", "-F_Cu.gbr", ".cmp", ".drl" ...);
//   3. the content: drill data is drill holes; Gerber data that only draws with one aperture
//      (no flash, no region) is an outline, other Gerber data top copper.
// The content also tells the format the file is read in (Gerber or NC drill), whatever its kind.

#include "Utils/file_content_kind.h"

#include <string>

namespace mware {

enum class TLayerFileKind {
    Unknown, // neither Gerber nor drill data
    CopperTop,
    CopperBottom,
    Outline,
    Drill,
    Other, // a layer of the board that is not machined
};

enum class TLayerKindSource { Attribute, FileName, Content };

struct TLayerFileClass {
    TLayerFileKind kind = TLayerFileKind::Unknown;
    TLayerKindSource source = TLayerKindSource::Content;
    // The format the content is in: cutils::kFileKindGerber or kFileKindDrill for the files that
    // can be read, another code otherwise.
    cutils::TFileKind format = cutils::kFileKindUnknown;
    // What decided: the attribute's value ("Copper,L1,Top"), the name's ending or the content.
    std::string evidence;
};

// The class of the file; a file that cannot be read is Unknown with a format of
// kFileKindUnknown and the evidence "cannot be read".
TLayerFileClass ClassifyLayerFile(const std::string& path);

// The kind an X2 file function names ("Copper,L2,Bot", "Profile,NP", "Plated,1,2,PTH" ...);
// Unknown for a value it does not name.
TLayerFileKind LayerKindOfFileFunction(const std::string& value);

// The kind the file name names by the conventions of the common CAD systems; Unknown when the
// name says nothing.
TLayerFileKind LayerKindOfFileName(const std::string& path);

} // namespace mware
