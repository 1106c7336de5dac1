/*
 * Turns the caller's long handle pairs into the int pairs ClearanceCheck takes and forwards to it,
 * so the check before the conversion and the count after it go through the same pair conversion.
 */
#include "app/clearance_precheck.h"

#include "app/commands/clearance_check_command.h"

std::vector<std::pair<int, int>>
ClearanceLayerPairs(const std::vector<std::pair<long, long>>& layers) {
    std::vector<std::pair<int, int>> pairs;
    pairs.reserve(layers.size());
    // Order and duplicates are kept, because the check makes the first pair's layer current. The
    // handles must fit in an int; the casts do not test it.
    for (const auto& [board, layer] : layers)
        pairs.emplace_back(static_cast<int>(board), static_cast<int>(layer));
    return pairs;
}

bool ClearanceCheckBefore(ClearanceCheck& check, const std::vector<std::pair<long, long>>& layers,
                          double clearance_limit, double tool_diameter,
                          mware::TClearanceSearchAhead* ahead) {
    const std::vector<std::pair<int, int>> pairs = ClearanceLayerPairs(layers);
    return check.CheckContourClearance(pairs, clearance_limit, tool_diameter, ahead);
}

int ReportUnenteredGaps(ClearanceCheck& check, const std::vector<std::pair<long, long>>& layers,
                        double clearance_limit, double tool_diameter,
                        mware::TClearanceSearchAhead* ahead) {
    return check.ReportUnenteredGaps(ClearanceLayerPairs(layers), clearance_limit, tool_diameter,
                                     ahead);
}
