#pragma once

// The document's layers that hold flashes (pads), which the drill format search scores drill
// data against; and the format the drill load proposes for a file, found by that search or,
// when no pad confirms one, fitted to the artwork's extent.

#include "mware/drill_format_search.h"

#include <string>
#include <vector>

namespace cutils {
class TNCDrill;
struct TDrillParam;
} // namespace cutils
namespace mware {

struct TFlashLayer {
    int board = 0;
    int layer = 0;
    int board_type = 0;
    std::string name;
};

// The live layers that hold flashes, in board and layer order.
std::vector<TFlashLayer> FlashLayers(mware_basis& database);

// What the drill load proposes for the number format of a file whose numbers need digits.
struct TDrillFormatProposal {
    // A flash layer of the artwork confirmed one format, which was put into the block.
    bool confirmed = false;
    // When none did: the readings of the file (one per distinct extent of its holes) for the
    // user to hold against the board, and the one put into the block (-1: the block's own
    // format stays, no artwork to fit). Empty when the digits do not move the holes.
    std::vector<TDrillFormatCandidate> candidates;
    int proposed = -1;
};

// The format search against the flash layers of the artwork (drill boards left out: their holes
// may have been read in a wrong format themselves), layer by layer until one gives a format
// unambiguously in the unit, mode and zero mode the file states (any unit when it states none),
// which is put into format (its unit too when the file states none). When no layer confirms
// one, the readings of the file, and the one whose holes fit the artwork's extent put into the
// format.
TDrillFormatProposal ProposeDrillFormat(mware_basis& database, const cutils::TNCDrill& drill,
                                        const cutils::TDrillParam& stated,
                                        cutils::TDrillParam& format);

} // namespace mware
