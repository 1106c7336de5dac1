#pragma once

// The check the artwork loads share before they add a board: a file whose data draw nothing
// (cut short, empty of drawing data, or of another kind) is refused by name.

#include <string>
#include <vector>

#include "usrcl/io/composite2_prim.h"

class CommandUser;

bool HoldsFigures(const std::vector<cutils::TGeometricDatasComposite>& layers);

// The message naming the file that gave no figure.
void ShowNoFigureMessage(const CommandUser& user, const std::string& path);
