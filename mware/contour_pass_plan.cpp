#include "mware/contour_pass_plan.h"

#include "platform/assertion.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace mware {

namespace {

// The value printed with three decimals as the C library rounds, and read back.
double round_to_3_decimals(double value) {
    char text[64];
    std::snprintf(text, sizeof text, "%.3f", value);
    return std::strtod(text, nullptr);
}

constexpr int kChosenTools = 3;

} // namespace

int ContourPassTool(const TContourPassTools& tools, int pass) {
    return tools[static_cast<std::size_t>(std::clamp(pass, 1, kChosenTools) - 1)];
}

TContourPassPlanning PlanContourPasses(const std::vector<double>& diameters,
                                       const TContourPassTools& tools, int repeat, bool pre_narrow,
                                       double overlap_percent) {
    TContourPassPlanning planning;
    TContourPassPlan& plan = planning.plan;
    double& isolation = planning.isolation_tool_diameter;
    plan.repeat_number = repeat;
    for (int p = 1; p <= repeat; ++p) {
        const int tool = ContourPassTool(tools, p);
        QX_ASSERT(tool >= 0 && static_cast<std::size_t>(tool) < diameters.size());
        plan.pass_tools.push_back(tool);
        const double r = round_to_3_decimals(diameters[static_cast<std::size_t>(tool)]);
        if (p == 1 && pre_narrow) {
            plan.pass_radii.push_back(0.0);
            continue;
        }
        plan.pass_radii.push_back(r * 0.5);
        if (p == 1 || (p == 2 && pre_narrow) || isolation == 0.0)
            isolation = r;
        else if (p <= kChosenTools)
            isolation = std::min(isolation, r);
    }
    plan.overlap_fraction = overlap_percent * 0.01;
    return planning;
}

} // namespace mware
