#include "mware/drill_format_search.h"

#include "platform/sysutils.h"

#include <cmath>
#include <cstdio>
#include <sstream>

namespace mware {

namespace {

constexpr bool kFlashesOnly = true;

std::string number_text(double value) {
    std::ostringstream out;
    out << value;
    return out.str();
}

std::string fixed(double value) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%4.3f", value);
    return buffer;
}

void log_candidate(cutils::TDetectionLog* log, const TDrillFormatCandidate& c) {
    if (log == nullptr)
        return;
    const bool leading = c.zero_index == 0;
    log->Write(std::to_string(c.integer_digits) + "." + std::to_string(c.decimal_digits) +
               (c.inch_index == 1 ? " in " : " mm ") + (leading ? " LZ " : " TZ ") +
               (c.mode_index == 1 ? " Incl " : " Abso ") + (leading ? " / match = " : "match = ") +
               fixed(c.score) + " / area = " + fixed(c.area()) + " / width = " + fixed(c.width) +
               " / height = " + fixed(c.height));
}

// Scores the drill copy under the candidate's format; false when the format cannot read the
// numbers or the layer gives nothing to score against.
bool try_format(TDrillFlashMatching& matching, int board, int layer, cutils::TNCDrill& copy,
                TDrillFormatCandidate& candidate) {
    return candidate.ReadExtent(copy) &&
           matching.ScoreDrillAgainstFlashes(board, layer, copy, candidate.score) ==
               kDrillMatchDone;
}

} // namespace

bool TDrillFormatCandidate::ReadExtent(cutils::TNCDrill& copy) {
    try {
        copy.SetParam(TrialBlock());
    } catch (const EConvertError&) {
        return false;
    }
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    if (copy.GetHitExtents(x0, y0, x1, y1)) {
        width = x1 - x0;
        height = y1 - y0;
    }
    return true;
}

cutils::TDrillParam TDrillFormatCandidate::TrialBlock() const {
    cutils::TDrillParam block;
    block.fs_given = true;
    block.x_int_digits = block.y_int_digits = integer_digits;
    block.x_dec_digits = block.y_dec_digits = decimal_digits;
    block.zero_omission = zero_index + 1;
    block.inch = inch_index == 1;
    block.absolute = mode_index == 0;
    return block;
}

TDrillFormatChoice TDrillFormatSearch::FindFormat(int board_handle, int layer_handle,
                                                  const cutils::TNCDrill& drill,
                                                  cutils::TDetectionLog* log) {
    TDrillFormatChoice choice;
    cutils::TNCDrill copy = drill;
    for (int j = kDrillSearchMinIntegerDigits; j <= kDrillSearchMaxIntegerDigits; ++j)
        for (int k = kDrillSearchMinDecimals; k <= kDrillSearchMaxDecimals; ++k)
            for (int l = 0; l <= 1; ++l)
                for (int m = 0; m <= 1; ++m)
                    for (int n = 0; n <= 1; ++n) {
                        TDrillFormatCandidate candidate{j, k, l, m, n};
                        if (try_format(matching_, board_handle, layer_handle, copy, candidate))
                            choice.candidates.push_back(candidate);
                    }

    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    if (database_.GetLayerExtents(x0, y0, x1, y1, board_handle, layer_handle, kFlashesOnly)) {
        choice.layer_width = std::fabs(x1 - x0);
        choice.layer_height = std::fabs(y1 - y0);
    }
    cutils::write_detection_log(
        log, " SRC Area = " + number_text(choice.layer_width * choice.layer_height) +
                 " / SRC Width = " + number_text(choice.layer_width) +
                 " / SRC Height = " + number_text(choice.layer_height));

    // Leading-zero formats first, then trailing-zero ones, each in trial order: among equal
    // scores the first walked wins.
    double best_score = 0.0;
    for (int zero_index = 0; zero_index <= 1; ++zero_index) {
        double kept_width = 0.0;
        auto& nearest = zero_index == 0 ? choice.leading_nearest : choice.trailing_nearest;
        for (const TDrillFormatCandidate& candidate : choice.candidates) {
            if (candidate.zero_index != zero_index)
                continue;
            log_candidate(log, candidate);
            if (candidate.score != 0 && candidate.score > best_score) {
                best_score = candidate.score;
                choice.best = candidate;
            } else if (candidate.score == 0 &&
                       KeepNearerValue(candidate.width, choice.layer_width, kept_width)) {
                nearest = candidate;
            }
        }
    }

    if (choice.best) {
        choice.outcome = TDrillFormatChoice::kMatched;
    } else if (choice.leading_nearest && choice.trailing_nearest) {
        // The extent nearest to the layer's; the trailing-zero format on a tie.
        const double leading_gap = std::fabs(choice.leading_nearest->width - choice.layer_width);
        const double trailing_gap = std::fabs(choice.trailing_nearest->width - choice.layer_width);
        choice.proposal =
            leading_gap < trailing_gap ? choice.leading_nearest : choice.trailing_nearest;
        choice.outcome = TDrillFormatChoice::kNearestExtent;
    }
    return choice;
}

std::optional<TDrillOffsetChoice> TDrillFormatSearch::FindOffset(int board_handle, int layer_handle,
                                                                 const cutils::TNCDrill& drill,
                                                                 const TDrillFormatChoice& choice) {
    if (!choice.leading_nearest || !choice.trailing_nearest)
        return std::nullopt;
    std::optional<TDrillOffsetChoice> results[2];
    const TDrillFormatCandidate* formats[2] = {&*choice.leading_nearest, &*choice.trailing_nearest};
    for (int i = 0; i < 2; ++i) {
        cutils::TNCDrill copy = drill;
        TDrillOffsetChoice result{*formats[i]};
        try {
            copy.SetParam(formats[i]->TrialBlock());
        } catch (const EConvertError&) {
            return std::nullopt;
        }
        if (matching_.FindDrillOffset(board_handle, layer_handle, copy, result.offset_x,
                                      result.offset_y, result.score) != kDrillMatchDone)
            return std::nullopt;
        results[i] = result;
    }
    if (results[0]->score == 0 && results[1]->score == 0)
        return std::nullopt;
    return results[0]->score > results[1]->score ? results[0] : results[1];
}

} // namespace mware
