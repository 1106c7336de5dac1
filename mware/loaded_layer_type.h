#pragma once

// The layer type a loaded board file gives its layers: the copper of the top or the bottom side
// and the board outline are the layers the conversions start from, so a file that says it is one
// of them (by its X2 file function or by the name its CAD system gives it) is typed as such on
// load and the user need not type it by hand. Masks, legends, paste and every other layer have
// no type of their own and stay "nothing"; so does a file that says nothing about itself.

#include "mware/cad_kinds.h"
#include "mware/layer_file_kind.h"

#include <string>

namespace mware {

class mware_basis;

// "etch_top", "etch_bottom" or the board outline for the three machined artwork kinds;
// "nothing" (0) for every other kind.
TCadLayerType LayerTypeOfFileKind(TLayerFileKind kind);

// The type the file's own attribute or its name asks for; "nothing" when neither says a
// machined kind (what its content looks like is no ground to type it).
TCadLayerType DeclaredLayerType(const std::string& path);

// Gives every layer of the board the type, through the database's property edit.
void TypeBoardLayers(mware_basis& db, int board, TCadLayerType type);

} // namespace mware
