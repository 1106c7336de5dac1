#pragma once

// The texts of the first column of the information window, row by row (the last row is the
// empty one the window always ends with).

#include <string>
#include <vector>

#include "app/information_window.h"

inline std::vector<std::string> InformationLines(const TForm3& window) {
    std::vector<std::string> lines;
    for (int row = 0; row < window.RowCount(); ++row)
        lines.push_back(window.Cell(0, row));
    return lines;
}
