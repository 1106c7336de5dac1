#pragma once

// How well NC drill hits land on the flashes (pads) of a Gerber layer of the document, and the
// drill offset that lands them best. Drill files often carry no reliable number format or
// origin; the artwork import dialog tries candidate formats and keeps the one whose hits meet
// the most pads. A hit meets a pad when both coordinates differ by less than 0.01 mm.
//
// The layer's flashes are read once and kept until ClearFlashCache, so that many candidates
// are scored against them; the cache is not keyed by the layer.

#include "mware/mware_basis.h"

#include "Utils/detection_log.h"
#include "Utils/nc_drill.h"
#include "Utils/point_matching.h"

#include <memory>
#include <vector>

namespace mware {

// Results of the measures.
enum : int {
    kDrillMatchDone = 0,
    kDrillMatchNoCandidate = 1,     // no offset candidate could be scored
    kDrillMatchNoFlashes = 2,       // the layer gives no flash
    kDrillMatchNoDrillPositions = 3 // the drill data give no hit
};

// Millimetres to inches for an offset found in the document's unit.
constexpr double kInchesPerMillimetre = 0.0393701;

class TDrillFlashMatching {
public:
    explicit TDrillFlashMatching(const mware_basis& database) : database_(database) {}

    void ClearFlashCache();

    // The share (0 to 1) of the layer's flash points that a hit meets. The drill data are not
    // changed. Extra hits do not lower the score; a pad met by several hits counts once.
    int ScoreDrillAgainstFlashes(int board_handle, int layer_handle, const cutils::TNCDrill& drill,
                                 double& score);
    // The offset of the drill format (in drill units, the format's OF offset) that lands the
    // most hits on the pads, and its score. Candidates move the lower-left corner of each run
    // of hits of one tool onto that of each run of flashes of one aperture, starting from the
    // offset the drill data already have; among equal scores the last candidate wins. The
    // outputs are written only with kDrillMatchDone.
    int FindDrillOffset(int board_handle, int layer_handle, const cutils::TNCDrill& drill,
                        double& offset_x, double& offset_y, double& best_score,
                        cutils::TDetectionLog* log = nullptr);

private:
    bool FillFlashCache(int board_handle, int layer_handle);

    const mware_basis& database_;
    mware_basis::object_list flash_objects_;
    std::vector<cutils::TMatchPoint> flash_points_;
    std::unique_ptr<cutils::TPointMatcher> matcher_;
};

// Keeps the candidate when it is at least as near to the target as the kept value.
bool KeepNearerValue(double candidate, double target, double& kept);

} // namespace mware
