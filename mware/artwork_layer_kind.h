#pragma once

// What a loaded Gerber file is on its board: copper of the top or the bottom, the board
// outline, a solder mask, the legend ... taken first from the file's X2 attribute
// (%TF.FileFunction, also in the comment form "G04 #@! TF.FileFunction,...*" of older KiCad
// plots), then from the file names that KiCad, Eagle and Altium (Protel) give their plots.
// The Gerber load gives the layer of a copper or outline file its layer type from it, so that
// the conversions find the copper and the outline without the user setting them, and groups
// the files of one board (the same name before the layer's own part) on one board.

#include <istream>
#include <string>

#include "mware/cad_kinds.h"

namespace mware {

enum class ArtworkKind {
    unknown,
    copper_top,
    copper_bottom,
    copper_inner,
    outline,
    solder_mask,
    legend,
    paste,
    drill,
    other, // a drawing, an assembly or another function the conversions do not use
};

// The kind of an X2 file function ("Copper,L1,Top", "Profile,NP", "Soldermask,Bot" ...);
// unknown for an empty or unknown function.
ArtworkKind ArtworkKindOfFunction(const std::string& file_function);

// The kind a CAD system's plot name says ("board-F_Cu.gbr", "board.GTL", "board.cmp" ...), in
// any letter case; unknown when the name says none.
ArtworkKind ArtworkKindOfName(const std::string& file_name);

// The value of the file's %TF.FileFunction attribute among its first lines (the attributes
// come before the data); "" when it has none.
std::string FileFunctionOf(std::istream& file);

// The kind of the Gerber file: its attribute, else its name; unknown when the file cannot be
// read and its name says nothing.
ArtworkKind ArtworkKindOfFile(const std::string& path);

// The layer type a layer of that kind takes: copper top 1 ("etch_top"), copper bottom 2
// ("etch_bottom"), the outline 4 ("outline_offset"); 0 ("nothing") for every other kind.
TCadLayerType LayerTypeOfArtwork(ArtworkKind kind);

// The name of the board a plot belongs to: its path without the extension and without the
// layer's part of the name that the kind was read from ("/boards/amp-F_Cu.gbr" and
// "/boards/amp-Edge_Cuts.gbr" give "/boards/amp", "/boards/amp.GTL" gives "/boards/amp");
// the path without its extension when the name says no kind.
std::string BoardNameOfPlot(const std::string& path);

} // namespace mware
