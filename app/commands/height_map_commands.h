#pragma once

// The board's height map in the File menu of the CAM modes: "Load height map..." takes a map
// file (one probed with qxpath-cam --probe, or saved before for the same blank) as the
// document's map, which "Save G-code..." then follows and the document file keeps; "Save
// height map..." writes the document's map to a file of its own, to level the next board cut
// from the same blank; "Check height map at the head" probes the surface under the head and
// shows it beside the map's value there. Actions FileLoadHeightMap, FileSaveHeightMap and
// FileCheckHeightMap.

#include "app/commands/command_context.h"
#include "app/commands/command_registry.h"

class HeightMapCommands : public Command {
public:
    explicit HeightMapCommands(const CommandContext& context) : context_(context) {}

    void Load();
    void Save();
    // Probes the surface under the head (connecting for the probe when no link is open) and
    // shows the measured height beside the map's there and their difference.
    void CheckPoint();

private:
    void Say(const std::string& text, bool error) const;

    CommandContext context_;
};
