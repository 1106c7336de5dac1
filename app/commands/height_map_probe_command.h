#pragma once

// Machining > "Probe height map..." (action CAMProbeHeightMap) on a machine line whose machine
// can probe the surface (a GRBL controller's probe input, a seeds' machine with the surface
// check, SurfaceOption=1 in its PROC.SYS; on others the command says why it cannot probe): the
// dialog takes the grid's spacing and its margin over the extent of the top side's machining
// paths (copper, drill holes, outline), then every grid point is probed through the machine's
// surface probe (the link's machine_run::TLinkSurfaceProbe, whatever the machine's kind, the
// probe's feed, search and lift the line's own), with a progress form whose
// Cancel stops it. A point without a surface, or a link that fails, stops the probing naming
// the point; a complete map becomes the document's height map (the one File > "Load height
// map..." sets), which the machining run and the G-code output follow and the document keeps.

#include "app/commands/command_context.h"
#include "app/commands/command_registry.h"

class THeightMapProbeDialog;

class HeightMapProbeCommand : public Command {
public:
    explicit HeightMapProbeCommand(const CommandContext& context) : context_(context) {}

    void Probe();

private:
    void Say(const THeightMapProbeDialog& dialog, const std::string& text, bool error) const;

    CommandContext context_;
};
