#pragma once

// A file's figures entering the document as a board of their own: the board made from the
// file's apertures, format and macros, one layer per figure list, in one undo step; nothing of
// it stays when the layers cannot be loaded.

#include "Utils/aperture.h"
#include "Utils/gerber274_param.h"
#include "mware/cad_kinds.h"
#include "mware/load_progress.h"
#include "mware/prop_cad.h"
#include "usrcl/io/composite2_prim.h"

#include <string>
#include <utility>
#include <vector>

namespace mware {

class mware_basis;

// Whether any list holds a figure: a file whose data draw nothing adds no board.
bool HoldsFigures(const std::vector<cutils::TGeometricDatasComposite>& lists);

// The new board's handle, or -1 with nothing added. Region pairs (clear region code, code of
// the dark region around it) come with Gerber files only.
int AddLoadedBoard(mware_basis& db, TProp_Cad& props,
                   const std::vector<cutils::TAperture>& apertures,
                   const cutils::TGerber274Param& format, const cutils::macro_table& macros,
                   const std::string& name, TCadBoardType type,
                   const std::vector<cutils::TGeometricDatasComposite>& lists,
                   const std::vector<std::pair<int, int>>& region_pairs,
                   const load_progress_callback& progress);
// The same, refilling the database's own snapshot.
int AddLoadedBoard(mware_basis& db, const std::vector<cutils::TAperture>& apertures,
                   const cutils::TGerber274Param& format, const cutils::macro_table& macros,
                   const std::string& name, TCadBoardType type,
                   const std::vector<cutils::TGeometricDatasComposite>& lists,
                   const std::vector<std::pair<int, int>>& region_pairs,
                   const load_progress_callback& progress);

} // namespace mware
