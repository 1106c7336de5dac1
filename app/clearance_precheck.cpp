#include "app/clearance_precheck.h"

#include "app/commands/clearance_check_command.h"

namespace {

std::vector<std::pair<int, int>> int_pairs(const std::vector<std::pair<long, long>>& layers) {
    std::vector<std::pair<int, int>> pairs;
    pairs.reserve(layers.size());
    for (const auto& [board, layer] : layers)
        pairs.emplace_back(static_cast<int>(board), static_cast<int>(layer));
    return pairs;
}

} // namespace

bool ClearanceCheckBefore(ClearanceCheck& check, const std::vector<std::pair<long, long>>& layers,
                          double clearance_limit, double tool_diameter) {
    const std::vector<std::pair<int, int>> pairs = int_pairs(layers);
    return check.CheckContourClearance(pairs, clearance_limit, tool_diameter);
}

int ReportUnenteredGaps(ClearanceCheck& check, const std::vector<std::pair<long, long>>& layers,
                        double clearance_limit, double tool_diameter) {
    return check.ReportUnenteredGaps(int_pairs(layers), clearance_limit, tool_diameter);
}
