#pragma once

// The engine side of the isolation-contour conversion, from the prepared side entries to the
// contours in the contour layers: for each side its copper goes to the engine, the passes run,
// and each pass's result is imported before the next one. The command around it asks for the
// conditions and clears old results; tests and the bench drive it directly.

#include "mware/contour_engine_phases.h"
#include "mware/contour_pass_import.h"

#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace mware {

class ContoraContoure;
class mware_basis;

struct TIsolationContourJob {
    TContourPassPlan plan;
    TContourRunOptions options;
    TContourEngineSettings engine;
    bool outer_only = false;
    std::vector<cutils::TutilsPath> frame; // the negative range's frame, empty without
    // Progress captions of a top and a bottom side (messages 1048 and 1049).
    std::string top_caption = "Top";
    std::string bottom_caption = "Bottom";
    // Work for the calling thread while the first side's files are written and loaded into the
    // engine (ContourEngineRun::DoBesideNextLoad), which only read the side lists: it may read
    // the document, but not use the engine. May be empty.
    std::function<void()> beside_first_load;
};

enum class IsolationContourStatus {
    Done,
    NoTemporaryFolder, // reported
    WriteFailed,       // reported
    LoadFailed,        // reported by the bridge
    StepFailed,        // reported by the bridge
    Cancelled,
};

// Where the time of a run went, in seconds: writing the temporary files, the engine's calls,
// reading the results into the document.
struct TContourPhaseTimes {
    double export_seconds = 0.0;
    double engine_seconds = 0.0;
    double import_seconds = 0.0;
};

// What the dialog sets on the bridge before a run: loop steps off in the three parameter sets,
// the offset of set 2 on, every set's offset value at the first tool's radius, and the smoothing
// of set 2 following the smooth-process setting in the offset-only mode.
void PrepareContourBridge(ContoraContoure& bridge, double first_radius, bool offset_only,
                          bool smooth_process);

// Runs every side of sides. Contours imported before a failure or a cancel stay. The run log
// gets the engine steps; times, when given, receives the phases' times.
IsolationContourStatus RunIsolationContours(mware_basis& db, TProp_Cad& props,
                                            ContoraContoure& bridge, std::ostream& log,
                                            const TContourSides& sides, TIsolationContourJob& job,
                                            TContourPhaseTimes* times = nullptr);

} // namespace mware
