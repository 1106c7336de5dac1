// The grid, the system palette and the mark points that the view draws and the snap uses.

#include "mware/mware_basis.h"

namespace mware {

void mware_basis::SetGridInfo(const double& origin_x, const double& origin_y, const double& pitch_x,
                              const double& pitch_y, const int& major_x, const int& major_y) {
    grid = TGridRecord{origin_x, origin_y, pitch_x, pitch_y, major_x, major_y};
}

void mware_basis::GetGridInfo(double& origin_x, double& origin_y, double& pitch_x, double& pitch_y,
                              int& major_x, int& major_y) const {
    origin_x = grid.origin_x;
    origin_y = grid.origin_y;
    pitch_x = grid.pitch_x;
    pitch_y = grid.pitch_y;
    major_x = grid.major_x;
    major_y = grid.major_y;
}

void mware_basis::SetSystemColors(const std::vector<TColor>& palette,
                                  const TSystemColorIndex& indexes) {
    system_palette = palette;
    system_color_index = indexes;
}

void mware_basis::GetSystemColors(std::vector<TColor>& palette, TSystemColorIndex& indexes) const {
    palette = system_palette;
    indexes = system_color_index;
}

void mware_basis::AddMarkPoint(const std::string& name, TColor colour, const double& x,
                               const double& y, const double& size) {
    for (const TMarkPoint& mark : mark_points) {
        if (mark.label.text() == name)
            return;
    }
    mark_points.emplace_back(name, colour, x, y, size);
}

bool mware_basis::GetMarkPoint(const int& index, std::string& name, TColor& colour, double& x,
                               double& y) const {
    if (index < 0 || index >= GetMarkPointCount())
        return false;
    const TMarkPoint& mark = mark_points[static_cast<std::size_t>(index)];
    name = mark.label.text();
    colour = mark.color;
    x = mark.label.point().x();
    y = mark.label.point().y();
    return true;
}

} // namespace mware
