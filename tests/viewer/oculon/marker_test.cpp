#include "viewer/marker.h"

#include <gtest/gtest.h>

namespace oculon {
namespace {

// The marker's pixels: those of the picture that the region leaves out.
bool marked(const QRegion& region, int x, int y) {
    return !region.contains(QPoint(x, y));
}

TEST(Marker, CaliperFormDrawsTwoPairsOfLinesAroundTheMiddle) {
    MarkerShape shape;
    shape.caliper = true;
    shape.gaugeInterval = 21;
    const QRegion region = CreateMarkerRegion(shape, 640, 480, true);
    for (int x : {310, 331})
        EXPECT_TRUE(marked(region, x, 5)) << x;
    for (int y : {230, 251})
        EXPECT_TRUE(marked(region, 5, y)) << y;
    EXPECT_FALSE(marked(region, 311, 5));
    EXPECT_FALSE(marked(region, 320, 5));        // no centre cross
    EXPECT_FALSE(marked(region, 340, 240));      // no ticks
    EXPECT_TRUE(marked(region, 320 + 100, 240)); // the circle stays
}

TEST(Marker, ScaleFormDrawsTicksAlongTheCross) {
    MarkerShape shape; // interval 20, tick 30, radius 100
    const QRegion region = CreateMarkerRegion(shape, 640, 480, true);
    for (int x : {340, 360, 300, 280}) {
        EXPECT_TRUE(marked(region, x, 225)) << x;
        EXPECT_TRUE(marked(region, x, 254)) << x;
        EXPECT_FALSE(marked(region, x, 224)) << x;
        EXPECT_FALSE(marked(region, x, 255)) << x;
    }
    EXPECT_FALSE(marked(region, 341, 230));
    EXPECT_TRUE(marked(region, 320, 0));   // the vertical line of the cross
    EXPECT_TRUE(marked(region, 639, 240)); // the horizontal one
    // The circle is a one-pixel ring of diameter 201 about the centre.
    EXPECT_TRUE(marked(region, 414, 210) || marked(region, 415, 210) || marked(region, 416, 210));
    EXPECT_FALSE(marked(region, 400, 200));
}

TEST(Marker, OffLeavesTheWholePicture) {
    EXPECT_EQ(CreateMarkerRegion(MarkerShape{}, 640, 480, false), QRegion(0, 0, 640, 480));
}

TEST(Marker, DrawnMarkerTakesTheColourOnItsLinesOnly) {
    QImage frame(64, 48, QImage::Format_RGB32);
    frame.fill(Qt::black);
    MarkerShape shape;
    shape.circleRadius = 10;
    shape.gaugeInterval = 8;
    const QImage marked = DrawMarker(frame, shape, QColor(0, 255, 0));
    EXPECT_EQ(marked.pixelColor(32, 5), QColor(0, 255, 0));
    EXPECT_EQ(marked.pixelColor(5, 5), QColor(Qt::black));
    EXPECT_EQ(colour_value(colour_from_value(0x123456)), 0x123456);
    EXPECT_EQ(colour_from_value(255), QColor(255, 0, 0));
}

} // namespace
} // namespace oculon
