#pragma once

// What the viewer does with a grabbed frame for a snapshot: the ellipse search on the frame as it
// came, the marker and the marks of the accepted holes, and the three answer files of the snapshot
// link in the shared data folder, each replaced whole (the raw frame first, the marked frame
// second, the text last, so a reader that finds the text finds both pictures complete).

#include "viewer/marker.h"

#include <QImage>

#include <string>

namespace oculon {

// FCalibrationPixel pixels of the picture measure FCalibrationValue millimetres; the unit is the
// user's display unit (0 mm, 1 inch), the value is always millimetres.
struct Calibration {
    int pixel = 1;
    double value = 1.0;
    int unit = 0;
    double MillimetresPerPixel() const { return value / pixel; }
};

struct SnapshotJob {
    bool drawMarker = false;
    MarkerShape marker;
    QColor markerColour = Qt::red;
    bool search = true;
    Calibration calibration;
    double minDiameter = 0; // mm: holes marked from this smaller diameter
    double maxDiameter = 0; // mm: up to this larger diameter
    std::string folder;     // where the answer files go
};

// The JPEG bytes of a picture (24-bit, quality 90).
std::string encode_jpeg(const QImage& picture);

// Processes the frame and returns the picture with its marks. A picture file that cannot be
// written raises EInOutError and stops there (the later files are not written); a text file
// that cannot be written is left out silently.
QImage ProcessSnapshot(const QImage& frame, const SnapshotJob& job);

} // namespace oculon
