#pragma once

// What the camera on the machine's head sees of the test board: the bright board blank on the
// darker machine table, and the board's drill holes and its routed slot as dark discs (the
// slot a dark stadium), at the viewer's calibration in pixels per millimetre, centred where the
// camera looks. The frame is a grey picture file (PGM), which Oculon's picture folder shows as a
// camera's frame. Each pixel's grey is mixed by how much of it each shape covers, so a hole's
// centre is in the picture to a small part of a pixel, as a real camera's blur gives it.

#include <string>
#include <vector>

#include "support/two_layer_board.h"

namespace road {

// The picture's size and scale.
struct CameraFrame {
    int width = 640;
    int height = 480;
    double pixels_per_mm = 50;

    double MillimetresPerPixel() const { return 1 / pixels_per_mm; }
};

// A dark stadium on the blank: a drill hole (from == to) or a routed slot.
struct DarkShape {
    testing_support::BoardPoint from, to;
    double radius = 0; // mm
};

class CameraView {
public:
    // The board at its own coordinates (mm, y up): the blank from (0, 0) to its size.
    CameraView(const testing_support::TwoLayerBoard& board, CameraFrame frame);

    const CameraFrame& Frame() const { return frame_; }
    const std::vector<DarkShape>& Shapes() const { return shapes_; }

    // The grey levels, row by row from the top. The camera's axis passes through the middle of
    // pixel (width / 2, height / 2), where the viewer counts a hole's offset from, over the
    // board point `centre`; the picture's x runs with the board's x, its y against the board's y.
    std::vector<unsigned char> Draw(testing_support::BoardPoint centre) const;

    // The frame written to `path` whole: under a name the picture folder does not show, then
    // renamed over the frame, so the camera never gives half a frame. False when it cannot be
    // written.
    bool Write(const std::string& path, testing_support::BoardPoint centre) const;

private:
    // The board point under the middle of pixel (column, row).
    testing_support::BoardPoint PointOf(testing_support::BoardPoint centre, double column,
                                        double row) const;
    void DrawBlank(testing_support::BoardPoint centre, std::vector<unsigned char>& grey) const;
    void DrawShape(testing_support::BoardPoint centre, const DarkShape& shape,
                   std::vector<unsigned char>& grey) const;

    CameraFrame frame_;
    double board_width_, board_height_;
    std::vector<DarkShape> shapes_;
};

} // namespace road
