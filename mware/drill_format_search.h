#pragma once

// The number format of NC drill data found against the flashes (pads) of a Gerber layer: every
// format of a fixed range is tried (integer digits 1 to 5, decimal digits 2 to 5, leading or
// trailing zeros suppressed, millimetre or inch, absolute or incremental) and scored with
// TDrillFlashMatching. The best format that lands hits on pads wins; when none lands any, the
// leading-zero and the trailing-zero format whose extent comes nearest to the layer's are
// proposed, and an offset that lands the hits can be searched for them.

#include "mware/drill_flash_matching.h"

#include <optional>
#include <vector>

namespace mware {

// The range of formats the search tries: integer and decimal digits.
inline constexpr int kDrillSearchMinIntegerDigits = 1, kDrillSearchMaxIntegerDigits = 5;
inline constexpr int kDrillSearchMinDecimals = 2, kDrillSearchMaxDecimals = 5;

// One format tried, with its score and the extent (millimetres) the hits take under it.
struct TDrillFormatCandidate {
    int integer_digits = 0;
    int decimal_digits = 0;
    int zero_index = 0; // 0 leading zeros suppressed, 1 trailing zeros suppressed
    int inch_index = 0; // 0 millimetre, 1 inch
    int mode_index = 0; // 0 absolute, 1 incremental
    double score = 0;
    double width = 0;
    double height = 0;

    double area() const { return width * height; }
    // The drill format block of the trial: the default block with this format given.
    cutils::TDrillParam TrialBlock() const;
    // Gives the copy the trial's format and takes the extent its hits take under it; false
    // when the format cannot read the copy's numbers.
    bool ReadExtent(cutils::TNCDrill& copy);
};

struct TDrillFormatChoice {
    enum Outcome {
        kMatched,      // `best` lands hits on pads
        kNoProposal,   // no format lands a hit, and no proposal of both zero modes exists
        kNearestExtent // no format lands a hit; `proposal` is the nearest of the two below
    };
    Outcome outcome = kNoProposal;
    std::vector<TDrillFormatCandidate> candidates; // every trial that could be scored
    std::optional<TDrillFormatCandidate> best;
    std::optional<TDrillFormatCandidate> leading_nearest;  // zero score, width nearest
    std::optional<TDrillFormatCandidate> trailing_nearest; // the same, trailing zeros
    std::optional<TDrillFormatCandidate> proposal;
    double layer_width = 0;
    double layer_height = 0;
};

// A format with the offset (drill units) that lands its hits best.
struct TDrillOffsetChoice {
    TDrillFormatCandidate format;
    double offset_x = 0;
    double offset_y = 0;
    double score = 0;
};

class TDrillFormatSearch {
public:
    TDrillFormatSearch(mware_basis& database, TDrillFlashMatching& matching)
        : database_(database), matching_(matching) {}

    // Tries every format on a copy of the drill data; the data themselves are not changed.
    // The log receives the layer's extent and one line per candidate.
    TDrillFormatChoice FindFormat(int board_handle, int layer_handle, const cutils::TNCDrill& drill,
                                  cutils::TDetectionLog* log = nullptr);
    // The offsets of both nearest formats of a choice; the one that scores higher (the
    // trailing-zero one on a tie), or nothing when a search fails or both score 0.
    std::optional<TDrillOffsetChoice> FindOffset(int board_handle, int layer_handle,
                                                 const cutils::TNCDrill& drill,
                                                 const TDrillFormatChoice& choice);

private:
    mware_basis& database_;
    TDrillFlashMatching& matching_;
};

} // namespace mware
