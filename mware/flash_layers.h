#pragma once

// The document's layers that hold flashes (pads), which the drill format search scores drill
// data against; and the format a drill file that states only its unit starts from, found by
// that search.

#include <string>
#include <vector>

namespace cutils {
class TNCDrill;
struct TDrillParam;
} // namespace cutils
namespace mware {

class mware_basis;

struct TFlashLayer {
    int board = 0;
    int layer = 0;
    int board_type = 0;
    std::string name;
};

// The live layers that hold flashes, in board and layer order.
std::vector<TFlashLayer> FlashLayers(mware_basis& database);

// When the file states its unit but not its digits (stated is the block as the file gave it):
// the format that the search against the flash layers of the artwork (drill boards left out:
// their holes may have been read in a wrong format themselves) finds unambiguously in that
// unit, layer by layer until one gives it, put into format. True when one was found.
bool FindStatedUnitFormat(mware_basis& database, const cutils::TNCDrill& drill,
                          const cutils::TDrillParam& stated, cutils::TDrillParam& format);

} // namespace mware
