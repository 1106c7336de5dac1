#pragma once

// The steps that the Gerber and drill exports share after the user picked the layer.

#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

#include "usrcl/io/utils_geom.h"

struct CommandContext;

namespace mware {
struct Prop_Board;
struct Prop_Layer;
} // namespace mware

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

// The layer an export writes, as the user picked it in the layer choice, in the database's
// snapshot (valid until its next change); null when nothing was picked or the choice was
// cancelled.
struct ExportLayer {
    const mware::Prop_Board* board = nullptr;
    const mware::Prop_Layer* layer = nullptr;
};

// Shows the layer choice with a mark on the layers `selectable` allows (titled by the caption
// key when the caption list has it). The picked layer is marked for output; every other layer
// gets its stored kind back.
ExportLayer PickExportLayer(CommandContext& context,
                            bool (*selectable)(const mware::Prop_Layer& layer),
                            const std::string& caption_key);

// Asks for the output file in the save dialog and writes it through `write`: the folder of the
// chosen name is remembered, the extension appended to a name without one. A file that cannot
// be written is reported (message 1010) and an existing file of that name stays whole. False
// when the dialog was cancelled.
bool WriteExportFile(CommandContext& context, const ExportTarget& target,
                     const std::function<void(std::ostream&)>& write);
