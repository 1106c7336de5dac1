#include "viewer/snapshot_processing.h"

#include "camera_link/snapshot_answer.h"
#include "platform/file_io.h"
#include "platform/folders.h"
#include "viewer/ellipses/find_ellipses.h"

#include <QBuffer>
#include <QPainter>
#include <QPolygon>

#include <algorithm>
#include <cmath>
#include <vector>

namespace oculon {

namespace {

constexpr int kCapacity = camera_link::kMaxAnswerEllipses;

// The search's tuning as the viewer has always passed it: contrast 70, axis ratio 1.2, diameters
// from 6 to 1000 pixels.
std::vector<ellipse_t> search_holes(const std::string& path) {
    std::vector<ellipse_t> records(kCapacity);
    int count = 0;
    FindEllipses(path.c_str(), 70, 1.2, 6.0, 1000.0, kCapacity, records.data(), &count);
    records.resize(static_cast<size_t>(std::clamp(count, 0, kCapacity)));
    return records;
}

bool accepted(const ellipse_t& e, const SnapshotJob& job) {
    const double scale = job.calibration.MillimetresPerPixel();
    return e.minDiameter * scale >= job.minDiameter && e.maxDiameter * scale <= job.maxDiameter;
}

int truncated(double v) {
    return static_cast<int>(std::trunc(v));
}

// A cross of two strokes of 11 pixels less their end pixel and the turned rectangle around the
// ellipse, in white.
void mark(QPainter& painter, const ellipse_t& e) {
    const int x = truncated(e.x), y = truncated(e.y);
    painter.drawLine(truncated(e.x - 5), y, truncated(e.x + 5) - 1, y);
    painter.drawLine(x, truncated(e.y - 5), x, truncated(e.y + 5) - 1);
    QPolygon outline;
    for (int corner : {3, 0, 1, 2})
        outline << QPoint(truncated(e.corners[2 * corner]), truncated(e.corners[2 * corner + 1]));
    painter.drawPolygon(outline);
}

camera_link::SnapshotAnswer answer_of(const std::vector<ellipse_t>& found,
                                      const Calibration& calibration) {
    camera_link::SnapshotAnswer answer{calibration.pixel, calibration.value, calibration.unit, {}};
    for (const ellipse_t& e : found)
        answer.ellipses.push_back({e.x, e.y, e.angle, e.maxDiameter, e.minDiameter});
    return answer;
}

} // namespace

std::string encode_jpeg(const QImage& picture) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    picture.convertToFormat(QImage::Format_RGB888).save(&buffer, "JPEG", 90);
    return bytes.toStdString();
}

QImage ProcessSnapshot(const QImage& frame, const SnapshotJob& job) {
    std::vector<ellipse_t> found;
    if (job.search) {
        const std::string raw = platform::join_path(job.folder, camera_link::kRawPictureFile);
        platform::write_file_atomically(raw, encode_jpeg(frame));
        found = search_holes(raw);
    }
    QImage picture = job.drawMarker ? DrawMarker(frame, job.marker, job.markerColour)
                                    : frame.convertToFormat(QImage::Format_RGB32);
    {
        QPainter painter(&picture);
        painter.setPen(QPen(Qt::white, 1));
        painter.setBrush(Qt::NoBrush);
        for (const ellipse_t& e : found)
            if (accepted(e, job))
                mark(painter, e);
    }
    platform::write_file_atomically(
        platform::join_path(job.folder, camera_link::kMarkedPictureFile), encode_jpeg(picture));
    platform::write_failure failure;
    platform::write_file_atomically(
        platform::join_path(job.folder, camera_link::kAnswerTextFile),
        camera_link::format_snapshot_answer(answer_of(found, job.calibration)), failure);
    return picture;
}

} // namespace oculon
