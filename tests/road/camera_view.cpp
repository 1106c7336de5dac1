/*
 * Renders the board as an eight-bit grey picture centred on a given board point and saves it as a
 * binary PGM. The constructor turns the holes and the slot into dark shapes in board millimetres;
 * later calls only read them. Draw lays down table and blank first, then blends each shape over
 * them, and Write puts the result in place by a rename. Board y points up while rows count down,
 * so PointOf and the inverse formulas in DrawShape have to change together.
 */
#include "camera_view.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>

namespace road {

namespace {

using testing_support::BoardPoint;

// The greys under the camera's light: the bare table, the blank's copper, a hole's floor.
constexpr double kTableGrey = 70;
constexpr double kBlankGrey = 205;
constexpr double kHoleGrey = 30;
// A pixel at a shape's edge is sampled on this many points a side.
constexpr int kSamplesPerSide = 8;

// How much of [low, high] lies within [0, extent].
double Overlap(double low, double high, double extent) {
    // The result is a share of the interval's own length, which must not be zero. From -0.01 to
    // 0.01 on a wide board gives 0.01 / 0.02 = 0.5; an interval wholly outside comes out negative
    // and is clamped to 0.
    return std::clamp((std::min(high, extent) - std::max(low, 0.0)) / (high - low), 0.0, 1.0);
}

double DistanceToSegment(BoardPoint p, const DarkShape& shape) {
    const double dx = shape.to.x - shape.from.x, dy = shape.to.y - shape.from.y;
    const double length2 = dx * dx + dy * dy;
    // The nearest point is held between the ends, which rounds them off: from (0, 0) to (10, 0),
    // the point (12, 0) gives t = 1.2, clamped to 1, and distance 2. A shape of no length is taken
    // as a point, avoiding a division by zero.
    const double t =
        length2 == 0 ? 0
                     : std::clamp(((p.x - shape.from.x) * dx + (p.y - shape.from.y) * dy) / length2,
                                  0.0, 1.0);
    return std::hypot(p.x - (shape.from.x + t * dx), p.y - (shape.from.y + t * dy));
}

// Coverage from 0 to 1 keeps the result between the two greys. Half a hole over the blank: 205 +
// (30 - 205) * 0.5 = 117.5, rounded to 118.
unsigned char Mix(double under, double over, double coverage) {
    return static_cast<unsigned char>(std::lround(under + (over - under) * coverage));
}

} // namespace

CameraView::CameraView(const testing_support::TwoLayerBoard& board, CameraFrame frame)
    : frame_(frame), board_width_(board.width), board_height_(board.height) {
    // A drilled hole is a segment whose ends coincide, the slot one with two ends. Drills are
    // diameters, hence the halving.
    for (const testing_support::BoardPad& pad : board.pads)
        shapes_.push_back({pad.at, pad.at, pad.drill / 2});
    shapes_.push_back({board.slot_from, board.slot_to, board.large_drill / 2});
}

BoardPoint CameraView::PointOf(BoardPoint centre, double column, double row) const {
    const double mm = frame_.MillimetresPerPixel();
    // Whole numbers are pixel centres. With 640 columns at 50 pixels a millimetre, column 320 is
    // the centre and column 0 lies 6.4 mm to its left.
    return {centre.x + (column - frame_.width / 2) * mm, centre.y - (row - frame_.height / 2) * mm};
}

void CameraView::DrawBlank(BoardPoint centre, std::vector<unsigned char>& grey) const {
    const double half = frame_.MillimetresPerPixel() / 2;
    for (int row = 0; row < frame_.height; ++row) {
        const double y = PointOf(centre, 0, row).y;
        const double across_y = Overlap(y - half, y + half, board_height_);
        for (int column = 0; column < frame_.width; ++column) {
            const double x = PointOf(centre, column, row).x;
            const double covered = across_y * Overlap(x - half, x + half, board_width_);
            // Covered width times covered height is the exact area, as the blank's edges run along
            // the axes. Every pixel is overwritten, so this has to come before the shapes.
            grey[static_cast<size_t>(row) * frame_.width + column] =
                Mix(kTableGrey, kBlankGrey, covered);
        }
    }
}

// Only the pixels of the shape's bounding box are sampled.
void CameraView::DrawShape(BoardPoint centre, const DarkShape& shape,
                           std::vector<unsigned char>& grey) const {
    const double per_mm = frame_.pixels_per_mm;
    const auto column_of = [&](double x) { return (x - centre.x) * per_mm + frame_.width / 2; };
    const auto row_of = [&](double y) { return (centre.y - y) * per_mm + frame_.height / 2; };
    // One pixel more than the radius, so that partly covered edge pixels are not left out.
    const double reach = shape.radius * per_mm + 1;
    // Limited to the frame. A shape outside it gets a first column or row beyond the last, and the
    // loops do nothing.
    const int first_column = std::max(
        0, static_cast<int>(std::floor(column_of(std::min(shape.from.x, shape.to.x)) - reach)));
    const int last_column = std::min(
        frame_.width - 1,
        static_cast<int>(std::ceil(column_of(std::max(shape.from.x, shape.to.x)) + reach)));
    // The larger y gives the smaller row, so max and min trade places compared with the columns.
    const int first_row = std::max(
        0, static_cast<int>(std::floor(row_of(std::max(shape.from.y, shape.to.y)) - reach)));
    const int last_row =
        std::min(frame_.height - 1,
                 static_cast<int>(std::ceil(row_of(std::min(shape.from.y, shape.to.y)) + reach)));
    for (int row = first_row; row <= last_row; ++row)
        for (int column = first_column; column <= last_column; ++column) {
            int inside = 0;
            for (int i = 0; i < kSamplesPerSide; ++i)
                for (int j = 0; j < kSamplesPerSide; ++j) {
                    // Samples sit in the middle of their cells: with 8 a side they run from column
                    // - 0.4375 to column + 0.4375.
                    const double sub_column = column - 0.5 + (i + 0.5) / kSamplesPerSide;
                    const double sub_row = row - 0.5 + (j + 0.5) / kSamplesPerSide;
                    inside += DistanceToSegment(PointOf(centre, sub_column, sub_row), shape) <=
                              shape.radius;
                }
            if (inside == 0)
                continue;
            unsigned char& pixel = grey[static_cast<size_t>(row) * frame_.width + column];
            // Blended with what is already there, so a hole across the blank's edge keeps the
            // table's share in its rim.
            pixel = Mix(pixel, kHoleGrey,
                        static_cast<double>(inside) / (kSamplesPerSide * kSamplesPerSide));
        }
}

std::vector<unsigned char> CameraView::Draw(BoardPoint centre) const {
    std::vector<unsigned char> grey(static_cast<size_t>(frame_.width) * frame_.height);
    DrawBlank(centre, grey);
    for (const DarkShape& shape : shapes_)
        DrawShape(centre, shape, grey);
    return grey;
}

bool CameraView::Write(const std::string& path, BoardPoint centre) const {
    const std::vector<unsigned char> grey = Draw(centre);
    // In the same folder, so the rename stays within one file system and a reader finds either the
    // old frame or the whole new one.
    const std::string part = path + ".part";
    {
        std::ofstream out(part, std::ios::binary | std::ios::trunc);
        out << "P5\n" << frame_.width << ' ' << frame_.height << "\n255\n";
        out.write(reinterpret_cast<const char*>(grey.data()),
                  static_cast<std::streamsize>(grey.size()));
        // A failed open or write shows here too, as the stream keeps its error state. The block
        // then closes the file before it is renamed.
        if (!out.flush())
            return false;
    }
    // With an error code the rename reports failure instead of throwing, which would end the
    // process on the follower's thread.
    std::error_code error;
    std::filesystem::rename(part, path, error);
    return !error;
}

} // namespace road
