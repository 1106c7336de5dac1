#pragma once

// The steps that the Gerber and drill exports share after the user picked the layer.

#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

#include "usrcl/io/utils_geom.h"

class TForm1;
class TSaveDialog;

// Builds a writer's blocks from the layer's paths; a figure drawn with a pen that has no
// aperture (the writer throws) is the user's data, not a fault of the program: it is reported
// and false returned, with nothing written.
bool BuildExportBlocks(const std::function<void()>& build);

// What the save dialog of an export proposes and where it remembers its folder.
struct ExportTarget {
    const char* directory_key; // of section Directories
    const char* filter;
    const char* extension;  // appended to a chosen name without one
    std::string* last_name; // proposed again next time
};

// TForm1::WriteExportFile asks for the output file and writes it through `write`: the folder
// of the chosen name is remembered, the extension appended to a name without one. A file that
// cannot be written is reported (message 1010). False when the dialog was cancelled.
