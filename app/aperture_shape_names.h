#pragma once

// The names the aperture grids (the format dialog's aperture page, the aperture editor) show
// in their shape column and offer in its popup menu, in the user's language. A cell is read
// back by its name in either language, so a name typed from the other interface's habit or
// kept from before still gives its shape.

#include <string>
#include <vector>

namespace aperture_shapes {

// The shown name of an aperture kind (cutils::TApertureKind); every kind without a shape of
// its own shows as "NOTHING" ("なし").
std::string NameOf(int kind);

// The kind a shape cell names, in either language; cutils::apNone for an empty or unknown
// name.
int KindOf(const std::string& name);

// The kinds the shape popup offers (circle, rectangle, oblong, polygon), in its order.
const std::vector<int>& Choosable();

// Their shown names, in the same order.
std::vector<std::string> ChoosableNames();

// The row popup's "Add" and "Delete" in the user's language.
std::string AddRowText();
std::string DeleteRowText();

} // namespace aperture_shapes
