#pragma once

// What the artwork loads share: the check before they add a board (a file whose data draw
// nothing, cut short, empty of drawing data or of another kind, is refused by name) and the
// board added with its figures in one undo step.

#include <string>
#include <vector>

#include "Utils/gerber274x.h"
#include "mware/loaded_board.h"
#include "mware/mware_basis.h"
#include "mware/prop_cad.h"
#include "usrcl/io/composite2_prim.h"

class CommandUser;

// The message naming the file that gave no figure.
void ShowNoFigureMessage(const CommandUser& user, const std::string& path);

// A new board of the type with the loaded figures, one layer per list, in one undo step;
// -1 with nothing added when the layers could not be loaded.
int AddLoadedBoard(mware::mware_basis& db, const std::vector<cutils::TAperture>& apertures,
                   const cutils::TGerber274Param& format, const std::string& path,
                   mware::TCadBoardType type,
                   const std::vector<cutils::TGeometricDatasComposite>& lists);
