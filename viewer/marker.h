#pragma once

// The measuring marker over the camera picture: a cross through the middle with a circle and a
// scale of ticks, or in the caliper form two pairs of parallel lines around the middle. The marker
// is never drawn over the video: the video widget is masked by the marker region (the picture
// less the marker's lines) above a panel of the marker colour, which shows through. Snapshots get
// the same look by filling with the colour and drawing the frame through the region.

#include <QColor>
#include <QImage>
#include <QRegion>

namespace oculon {

struct MarkerShape {
    int circleRadius = 100; // pixels
    int gaugeInterval = 20; // pixels: distance of the ticks, or of a caliper pair's lines
    int gaugeTick = 30;     // pixels: length of a tick, half on each side of the axis
    bool caliper = false;
};

// The picture of width x height less the marker's lines; the whole picture when the marker is
// off. A gauge interval below 1 draws no ticks or caliper lines.
QRegion CreateMarkerRegion(const MarkerShape& shape, int width, int height, bool markerOn);

// The frame with the marker in colour: filled with the colour, the frame drawn through the
// region of the marker.
QImage DrawMarker(const QImage& frame, const MarkerShape& shape, const QColor& colour);

// Colour values as the settings file keeps them: 0x00BBGGRR.
QColor colour_from_value(int value);
int colour_value(const QColor& colour);

} // namespace oculon
