#pragma once

// The board outline conversion below its dialog: the drawn board outline (every layer of kind
// "outline_offset", 4) repaired into closed filled loops and copied into two entries per layer,
// the engine's outward offset of each entry by its pass's tool radius read into the routing
// layer (pass 1 the outer line from the dark parts, pass 2 the cut-out lines from the clear
// parts), and the holding gaps cut into every routing line. The command around it asks for the
// conditions; tests and the bench drive it directly.

#include "Utils/aperture.h"
#include "Utils/gerber274_param.h"
#include "mware/cad_kinds.h"
#include "mware/db_cad2.h"
#include "mware/prop_cad.h"

#include <functional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace mware {

class ContoraContoure;
class mware_basis;

inline constexpr TCadLayerType tcOutlineSource = 4;
inline constexpr TCadLayerType tcRouting = 11;

// The entries of a run: entry i of every list belongs to outline entry i; each source layer
// gives a pass 1 entry, then a pass 2 entry of the same loops.
struct TOutlineSources {
    std::vector<std::pair<int, patterns_type>> entries; // (pass number, repaired loops)
    std::vector<long> element_counts;
    std::vector<std::vector<cutils::TAperture>> apertures;
    std::vector<cutils::macro_table> macros;
    std::vector<cutils::TGerber274Param> params;
    std::vector<int> tools;                        // tool number of each entry
    std::vector<std::pair<double, double>> shifts; // one per source layer

    std::size_t size() const { return entries.size(); }
};

enum class OutlineStatus {
    Done,
    TooLarge,     // a source layer is larger than the engine's work area (message 1072 shown)
    EmptyLayer,   // a source layer holds no pattern (message 1073 shown)
    WriteFailed,  // a temporary file could not be written (reported)
    LoadFailed,   // reported by the bridge
    StepFailed,   // reported by the bridge
    Cancelled,    // the user confirmed the cancel
    NothingToGap, // no routing layer with lines to cut gaps into
    GapFailed,    // a gap did not fit its line; the routing layer is unchanged
};

// The closed-loop correction run on the layers marked 16 (the program's own correction); the
// preparation brackets it in an undo step that it takes back afterwards.
using outline_repair = std::function<void(mware_basis& db, TProp_Cad& props)>;

// The closed-loop correction with the switches the outline preparation fixes: only the
// automatic correction, the loop filling and the end marks on, threshold 0.05, arc tolerance 1.0.
void RepairOutlineLoops(mware_basis& db, TProp_Cad& props);

// Puts every layer marked for the correction back to its saved layer type (marks an earlier
// run left behind when it ended abnormally) and writes the snapshot into the document.
void RestoreCorrectionMarks(mware_basis& db, TProp_Cad& props);
// The same in the database's own snapshot, written back as one change.
void RestoreCorrectionMarks(mware_basis& db);

// Repairs the outline layers (one undo step), copies the loops of every layer of kind 4, board
// by board, into two entries with tool1 and tool2, and takes the repair back. On TooLarge and
// EmptyLayer the repair is taken back as well, so the document is as it was.
OutlineStatus PrepareOutlineSources(mware_basis& db, TProp_Cad& props, const outline_repair& repair,
                                    const cutils::TGerber274Param& conversion_param, int tool1,
                                    int tool2, TOutlineSources& sources);

// The engine grid of an entry by its element count: "0.001" below 10000, "0.003" below
// 100000, else "0.005".
std::string OutlineGrid(long element_count);

struct TOutlineJob {
    double pass_radius[2] = {0.0, 0.0}; // first row (outer), second row (inner), mm
    bool reverse_clear = true;
    std::string gerber_in_1, gerber_out_1, gerber_in_2, gerber_out_2;
    std::string caption; // of every entry's progress (message 1051)
};

// Runs the entries in order: temporary file, engine load, outward offset and save, import into
// the routing layer with the entry's tool and i modulo 2 as story and polarity selector. After
// a cancel or a failed engine step the lines of the entries imported before are taken back, so
// the routing layer holds what it held before the run.
OutlineStatus RunOutlineEntries(mware_basis& db, TProp_Cad& props, ContoraContoure& bridge,
                                std::ostream& log, const TOutlineSources& sources,
                                const TOutlineJob& job);

// Cuts the holding gaps into every line of the routing layer (board kind 3, layer kind 11):
// the layer's lines are replaced by their pieces, each with its line's pen.
OutlineStatus CutRoutingGaps(mware_basis& db, TProp_Cad& props, double gap_length,
                             double gap_width);

} // namespace mware
