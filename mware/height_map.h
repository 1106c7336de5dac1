#pragma once

// The height map of a board: the surface Z measured on a grid over the board's extent, so that
// cuts a few hundredths of a millimetre deep follow a blank that is bowed or lies tilted on the
// bed. The grid has its columns `spacing` apart from the area's left edge and one more at the
// right edge where the spacing does not divide the width (the same for rows), so the whole
// area is measured. Between the points the surface is bilinear in each cell; outside the grid
// it is clamped to the edge values.

#include "mware/height_map_problem.h"

#include <optional>
#include <vector>

namespace mware {

// The rectangle a map covers, in machine millimetres.
struct height_map_area {
    double x = 0, y = 0;
    double width = 0, height = 0;
};

// The area grown by margin on every side (the probe keeps clear of the board's very edge,
// while cuts along it still lie inside the map).
height_map_area with_margin(const height_map_area& area, double margin);

// One grid point: its column and row and where it lies.
struct height_map_point {
    int column = 0, row = 0;
    double x = 0, y = 0;
};

inline constexpr double kDefaultProbeSpacing = 10.0;
// A map of more points than this is refused: at a few seconds a probe it would take days, so
// the spacing was mistyped.
inline constexpr long kMaxHeightMapPoints = 250000;

class height_map {
public:
    // A map without points; use make_height_map.
    height_map() = default;

    int columns() const { return columns_; }
    int rows() const { return rows_; }
    int point_count() const { return columns_ * rows_; }
    const height_map_area& area() const { return area_; }
    double spacing() const { return spacing_; }

    double column_x(int column) const;
    double row_y(int row) const;
    height_map_point point(int column, int row) const;

    // The measured Z of the point; NaN while unmeasured.
    double z(int column, int row) const { return z_[index(column, row)]; }
    bool measured(int column, int row) const;
    void set_z(int column, int row, double z) { z_[index(column, row)] = z; }
    void clear_z(int column, int row);

    // Every grid point, row by row, left to right on even rows and right to left on odd ones:
    // the probe never travels back across the board between two points.
    std::vector<height_map_point> probing_order() const;

    // The first point (in probing order) without a measured Z, if any.
    std::optional<height_map_point> first_unmeasured() const;
    // Lowest and highest measured Z; NaN when no point is measured.
    double lowest() const;
    double highest() const;

    // The surface at (x, y): bilinear between the four points of the cell, clamped to the
    // grid's edge outside it. NaN when a point it needs is unmeasured.
    double height_at(double x, double y) const;

    // The cell the point lies in after clamping: its lower-left column and row (the last
    // column or row itself when the grid has only one).
    int cell_column(double x) const;
    int cell_row(double y) const;

    // Success when every point has a Z; otherwise the first unmeasured point's coordinates
    // (bad_area for a map without points).
    height_map_problem validate() const;

private:
    friend height_map_problem make_height_map(const height_map_area& area, double spacing,
                                              height_map& out);
    int index(int column, int row) const { return row * columns_ + column; }
    double bilinear(int column, int row, double x, double y) const;

    height_map_area area_;
    double spacing_ = kDefaultProbeSpacing;
    int columns_ = 0, rows_ = 0;
    std::vector<double> z_;
};

// The grid over the area with the spacing, every point unmeasured. Refuses (out unchanged) a
// spacing that is not a positive number, an area that is not finite or has a negative size,
// and a grid of more than kMaxHeightMapPoints points.
height_map_problem make_height_map(const height_map_area& area, double spacing, height_map& out);

// How many grid lines cover a length with the spacing: one per whole spacing from the start
// plus the far edge. A length within a rounding of a whole number of spacings gets no sliver
// of a last cell.
long grid_line_count(double length, double spacing);

} // namespace mware
