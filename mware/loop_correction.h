#pragma once

// The closed-loop correction of one drawing layer: loose lines and arcs that were meant to form
// closed outlines (typically a DXF drawing) are repaired on a planar net into closed loops in a
// fixed order of phases (duplicates, overlaps, gaps, crossings, stubs, floating edges, loops that
// cross each other), and what was found and repaired is filed on diagnosis layers. The document
// is touched only through the lists handed in; writing back is the driver's.

#include "mware/contour_records.h"

#include <functional>
#include <string>

namespace mware {

// The switches and numbers of one correction run, with the loop-check command's defaults and
// the defaults of the ContourInfo keys. Lengths in millimetres.
struct correction_switches {
    bool breakings = true;     // report gaps between line ends ("interrupted lines")
    bool overlyings = true;    // report edges lying on each other ("overlap lines")
    bool collisions = true;    // report crossings ("overdrawn lines")
    bool collisions2 = true;   // rebuild loops that cross each other
    bool floatings = false;    // report and drop edges with two free ends ("redundant lines")
    bool autofix = true;       // produce the corrected figures; else only reports
    bool fillloops = true;     // build closed loops
    bool arc_poly = false;     // replace arcs of the result by chords and report them ("arcs")
    bool showend = true;       // report free end points ("end vertices")
    bool reduce2 = false;      // reduce the result figures
    int arc_reduce_method = 1; // non-zero also merges the arcs of each reduced chain
    double threshold = 0.05;   // tolerance of every overlap, gap, crossing and duplicate test
    double arcdelta = 1.0;     // chord length of arcs replaced by chords
    double line_reduce_threshold = 0.005;
    double arc_reduce_threshold = 0.1;
    double unfent_threshold = 1.0; // longest stub that is removed
};

// Why the numbers cannot drive a run (a length that is not a finite number, a negative length,
// a chord length of 0), or empty when they can.
std::string unusable_correction_numbers(const correction_switches& switches);

// The settings the correction reads besides its switches: MERGE_DUPLICATE_POLYGONS and
// GROUP_INTERSECT_POLYGONS of section Study, and the diagnosis level.
struct correction_study {
    int merge_duplicate_polygons = 0;
    int group_intersect_polygons = 0;
    int diagnosis_level = 0;
};

// The Study keys read now from the program settings, with the diagnosis level kept since the
// settings were loaded.
correction_study read_correction_study();

// The diagnosis level of the correction: RECTIFORM_DEBUGLAYER_DIAGNOSIS of section SystemDefine,
// set by the program's settings loader (0 when the key is absent or not a number). At 1 or more
// the whole net after every phase is filed as a layer, and report layers carry numbered names.
int rectiform_diagnosis_level();
void set_rectiform_diagnosis_level(int level);

// Told the phase just done and the number of phases; answers false to stop the run.
using correction_progress = std::function<bool(int phase, int phases)>;

// The figures of one layer handed to the correction.
struct correction_input {
    tagged_figures open;  // figures that are not closed
    tagged_figures loops; // closed figures; the correction's loops are added here
    tagged_figures extra; // added to the result unchanged
    long layer_handle = 0;
};

// Repairs one layer; the layer's result (with autofix) is appended to `results`, the reports
// to `diagnosis`. False when `progress` stopped the run: the lists then hold a partial run and
// must be discarded.
bool correct_loop_layer(const correction_switches& switches, const correction_study& study,
                        correction_input& input, layer_results& results, TDiagLayers& diagnosis,
                        const correction_progress& progress = {});

} // namespace mware
