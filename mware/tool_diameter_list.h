#pragma once

// The rows of a tool diameter list as a dialog shows them (tool r on row r + 1, its diameter in
// the display unit with three decimals) and the list read back from the edited texts.

#include <string>
#include <vector>

namespace mware {

// The text shown for one tool and the exact millimetres behind it.
struct ShownDiameter {
    std::string text;
    double millimetres = 0.0;
};

// One shown row per diameter, in tool order; metric is the display-unit item (0 inch).
std::vector<ShownDiameter> ShowDiameters(const std::vector<double>& diameters, int metric);

// The list read back from the diameter texts of the rows, top to bottom (the rows of the shown
// tools, then any added below). An empty text drops that tool and moves the following ones up;
// a text still as shown keeps its exact millimetres; any other text is read in the display
// unit. False, with diameters untouched, when a text is not a number.
bool ReadDiameters(const std::vector<std::string>& texts, const std::vector<ShownDiameter>& shown,
                   int metric, std::vector<double>& diameters);

} // namespace mware
