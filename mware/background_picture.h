#pragma once

// The picture the view draws under the document (a scanned board, a photograph of the work):
// its pixels, where it lies in the document and how large it is in millimetres. The layer
// colours command sets it from a picture file and a scale given as a pixel count and the real
// length those pixels span.

#include <cstdint>
#include <vector>

namespace mware {

struct TBackgroundPicture {
    // 0 not drawn, 1 centred on the document origin, 2 top-left corner at (x, y).
    int mode = 0;
    int width = 0; // pixels
    int height = 0;
    std::vector<std::uint32_t> pixels; // 0xAARRGGBB, row by row from the top
    double size_x = 137.16; // millimetres the picture covers
    double size_y = 102.87;
    double x = 0;
    double y = 0;
    // The scale: reference_pixels pixels span reference_length millimetres (a 640 x 480 picture
    // at 0.2143125 mm per pixel at first).
    int reference_pixels = 640;
    double reference_length = 137.16;

    bool shown() const { return mode != 0 && width > 0 && height > 0; }
    // Millimetres per pixel; 0 while the reference does not give one.
    double scale() const {
        return reference_pixels > 0 && reference_length > 0 ? reference_length / reference_pixels
                                                            : 0.0;
    }
    // The size in millimetres from the pixel size and the scale; kept when there is no scale.
    void ApplyScale() {
        const double mm_per_pixel = scale();
        if (mm_per_pixel <= 0)
            return;
        size_x = width * mm_per_pixel;
        size_y = height * mm_per_pixel;
    }
};

} // namespace mware
