#include "mware/height_map.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace mware {

namespace {

constexpr double kNotMeasured = std::numeric_limits<double>::quiet_NaN();
// A length this close (relative) to a whole number of spacings is taken as that number: a
// board 100 mm wide read back as 100.00000000001 gets no 1e-11 mm sliver of a last column.
constexpr double kWholeSpacingsTolerance = 1e-9;

double lerp(double a, double b, double t) {
    return a + (b - a) * t;
}

bool finite_area(const height_map_area& a) {
    return std::isfinite(a.x) && std::isfinite(a.y) && std::isfinite(a.width) &&
           std::isfinite(a.height) && a.width >= 0 && a.height >= 0;
}

// The cell index of the coordinate: the last grid line at or before it, never the last line
// itself unless it is the only one.
int cell_index(double offset, double spacing, int lines) {
    if (lines < 2 || !(offset > 0))
        return 0;
    const double cell = std::floor(offset / spacing);
    return static_cast<int>(std::min(cell, static_cast<double>(lines - 2)));
}

// Where the coordinate lies between two grid lines, 0 to 1; 0 when they coincide.
double fraction(double value, double low, double high) {
    return high > low ? std::clamp((value - low) / (high - low), 0.0, 1.0) : 0.0;
}

} // namespace

height_map_area with_margin(const height_map_area& area, double margin) {
    return {area.x - margin, area.y - margin, area.width + 2 * margin, area.height + 2 * margin};
}

long grid_line_count(double length, double spacing) {
    const double spacings = length / spacing;
    const double whole = std::round(spacings);
    const double cells =
        std::fabs(spacings - whole) <= kWholeSpacingsTolerance * std::max(1.0, whole)
            ? whole
            : std::ceil(spacings);
    if (!(cells < static_cast<double>(kMaxHeightMapPoints)))
        return kMaxHeightMapPoints + 1;
    return static_cast<long>(cells) + 1;
}

height_map_problem make_height_map(const height_map_area& area, double spacing, height_map& out) {
    height_map_problem problem;
    if (!std::isfinite(spacing) || !(spacing > 0)) {
        problem.fault = height_map_fault::bad_spacing;
        return problem;
    }
    if (!finite_area(area)) {
        problem.fault = height_map_fault::bad_area;
        return problem;
    }
    const long columns = grid_line_count(area.width, spacing);
    const long rows = grid_line_count(area.height, spacing);
    if (columns > kMaxHeightMapPoints || rows > kMaxHeightMapPoints ||
        columns * rows > kMaxHeightMapPoints) {
        problem.fault = height_map_fault::too_many_points;
        return problem;
    }
    height_map map;
    map.area_ = area;
    map.spacing_ = spacing;
    map.columns_ = static_cast<int>(columns);
    map.rows_ = static_cast<int>(rows);
    map.z_.assign(static_cast<std::size_t>(columns * rows), kNotMeasured);
    out = std::move(map);
    return problem;
}

double height_map::column_x(int column) const {
    return column == columns_ - 1 ? area_.x + area_.width : area_.x + column * spacing_;
}

double height_map::row_y(int row) const {
    return row == rows_ - 1 ? area_.y + area_.height : area_.y + row * spacing_;
}

height_map_point height_map::point(int column, int row) const {
    return {column, row, column_x(column), row_y(row)};
}

bool height_map::measured(int column, int row) const {
    return !std::isnan(z(column, row));
}

void height_map::clear_z(int column, int row) {
    set_z(column, row, kNotMeasured);
}

std::vector<height_map_point> height_map::probing_order() const {
    std::vector<height_map_point> order;
    order.reserve(z_.size());
    for (int row = 0; row < rows_; ++row) {
        const bool backwards = row % 2 == 1;
        for (int i = 0; i < columns_; ++i)
            order.push_back(point(backwards ? columns_ - 1 - i : i, row));
    }
    return order;
}

std::optional<height_map_point> height_map::first_unmeasured() const {
    for (const height_map_point& p : probing_order())
        if (!measured(p.column, p.row))
            return p;
    return std::nullopt;
}

double height_map::lowest() const {
    double low = kNotMeasured;
    for (double value : z_)
        if (!std::isnan(value) && !(value >= low))
            low = value;
    return low;
}

double height_map::highest() const {
    double high = kNotMeasured;
    for (double value : z_)
        if (!std::isnan(value) && !(value <= high))
            high = value;
    return high;
}

int height_map::cell_column(double x) const {
    return cell_index(x - area_.x, spacing_, columns_);
}

int height_map::cell_row(double y) const {
    return cell_index(y - area_.y, spacing_, rows_);
}

double height_map::bilinear(int column, int row, double x, double y) const {
    const int right = std::min(column + 1, columns_ - 1);
    const int top = std::min(row + 1, rows_ - 1);
    const double u = fraction(x, column_x(column), column_x(right));
    const double v = fraction(y, row_y(row), row_y(top));
    const double bottom_z = lerp(z(column, row), z(right, row), u);
    const double top_z = lerp(z(column, top), z(right, top), u);
    return lerp(bottom_z, top_z, v);
}

double height_map::height_at(double x, double y) const {
    if (z_.empty())
        return kNotMeasured;
    return bilinear(cell_column(x), cell_row(y), x, y);
}

height_map_problem height_map::validate() const {
    height_map_problem problem;
    if (z_.empty()) {
        problem.fault = height_map_fault::bad_area;
    } else if (const auto p = first_unmeasured()) {
        problem.fault = height_map_fault::unmeasured_point;
        problem.x = p->x;
        problem.y = p->y;
    }
    return problem;
}

} // namespace mware
