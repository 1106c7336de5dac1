#pragma once

// The search for drilled holes in a camera picture: dark, nearly round spots on bright copper,
// each measured to a fraction of a pixel.
//
// A hole is seeded where the picture is darker than the copper around it (the copper level
// being a grey closing of the picture, so uneven light does not matter), outlined by the outer
// contour of the seed and an ellipse fitted to it, and then measured from the darkness itself:
// every pixel near the spot counts by how far it lies between the copper level (a plane fitted to
// a ring around the spot) and the hole level (the median of its middle). The sum of these weights
// is the hole's area, their first moments its centre and their second moments its axis ratio
// and angle, which blur and JPEG noise barely move.

#include <opencv2/core/mat.hpp>

#include <vector>

// One found ellipse: thirteen doubles, coordinates in pixels of the picture (x to the right
// from the left edge, y downwards from the top edge, a pixel's centre at its whole coordinate).
struct ellipse_t {
    double x;
    double y;
    double angle;       // degrees from the x axis to the larger axis, clockwise, 0 <= angle < 180
    double minDiameter; // pixels
    double maxDiameter; // pixels
    // The corners of the ellipse's bounding rectangle, turned with it, in order around it:
    // (x, y) of the first, second, third and fourth corner.
    double corners[8];
};
static_assert(sizeof(ellipse_t) == 13 * sizeof(double), "ellipse_t is thirteen doubles");

// What a search accepts. The viewer passes 70, 1.2, 6.0 and 1000.0.
struct EllipseSearch {
    int contrast = 70;           // least grey levels (of 255) a hole lies below its copper
    double maxAxisRatio = 1.2;   // largest ratio of the larger to the smaller diameter
    double minDiameter = 6.0;    // pixels: smaller diameter at least this
    double maxDiameter = 1000.0; // pixels: larger diameter at most this
};

// Finds the holes in an 8-bit grey picture of any size (a picture too small for a hole finds
// none), in reading order of their centres (top to bottom, then left to right), at most
// `capacity` of them.
std::vector<ellipse_t> find_ellipses(const cv::Mat& grey, const EllipseSearch& search,
                                     int capacity);

// Reads the picture file (any format OpenCV reads, JPEG above all) and fills up to `capacity`
// records; *count receives how many. Returns 0, or -1 when the file cannot be read, an
// argument is out of range or the search fails inside OpenCV (then *count is 0 and no record
// is touched); no exception leaves it.
int FindEllipses(const char* path, int contrast, double maxAxisRatio, double minDiameter,
                 double maxDiameter, int capacity, ellipse_t* records, int* count);
