#include "app/clearance_precheck.h"

#include "app/commands/clearance_check_command.h"

bool ClearanceCheckBefore(ClearanceCheck& check, const std::vector<std::pair<long, long>>& layers,
                          double clearance_limit, double tool_diameter) {
    std::vector<std::pair<int, int>> pairs;
    pairs.reserve(layers.size());
    for (const auto& [board, layer] : layers)
        pairs.emplace_back(static_cast<int>(board), static_cast<int>(layer));
    return check.CheckContourClearance(pairs, clearance_limit, tool_diameter);
}
