#pragma once

// The machining paths of one CAM layer, tool by tool, as the tool list and the dry-run tracks
// read them: one record per tool and path kind, each path with the point where the tool goes
// down and the point where it comes up again. The paths follow the layer's stored order, which
// is the order in which the machine cuts them.

#include "mware/db_cad2.h"

#include <vector>

namespace mware {

class mware_basis;

// One path of a tool: the index of its pattern in the layer, its two ends (millimetres), the
// number of its elements (the outline edges; 1 for a drill hit, which has none), its cutting
// length, the lengths of the cutting moves the machine makes for it (one per line, the chords
// of each arc, mware/arc_chords.h) and its estimated time in seconds (see process_time.h).
struct TPInfor {
    int object_index = 0;
    double start_x = 0, start_y = 0;
    double end_x = 0, end_y = 0;
    int elements = 1;
    bool hit = false;
    double cut_length = 0;
    std::vector<double> moves;
    double seconds = 0;
};

// One tool and path kind of a layer. Kind: 1 or more the outline passes (their pass number),
// below 0 rub-out (hatching), 0 any other path (drill hits, routing, lines drawn by hand).
// The two time parts are the machining time of the tool in seconds; the skip flag is 1 for a
// tool the machine passes over.
struct TToolPInfo {
    int tool = -1;
    int kind = 0;
    int skip = 0;
    double cut_time = 0;
    double move_time = 0;
    std::vector<TPInfor> paths;
};

// Appends the records of the layer's live chains and flashes (texts are no machining paths),
// one per (pen index, story) in the order the pairs first occur, without times.
void CollectToolPaths(const db_cad2::layer_type& layer, std::vector<TToolPInfo>& out);

// The records of the main model's layer with their process times from the database's tool
// parameter set. False, with nothing added, when no layer has the handles. The bottom side is
// cut from below: the path ends are the same points of the document, so the flag does not
// change them.
bool ComputeToolPaths(const mware_basis& db, int board_handle, int layer_handle, bool bottom_side,
                      std::vector<TToolPInfo>& out);

} // namespace mware
