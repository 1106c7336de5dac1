#pragma once

// A 64-bit digest of everything the document drawing reads from the database: the current
// model's boards, layers, pens and patterns (live marks, colours, visibility, figures), the draw
// style, the palette, the grid, the background picture and the fonts. The view keeps its drawn
// image while the digest stays the same, so any change to the document, an undo, a hidden layer,
// a new colour or a switch of models gives a new digest and a new drawing, whichever code made
// the change.

#include <cstdint>

#include "mware/mware_basis.h"

namespace view {

std::uint64_t DocumentDrawingKey(mware::mware_basis& db);

} // namespace view
