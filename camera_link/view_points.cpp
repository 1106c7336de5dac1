#include "camera_link/view_points.h"

#include "machine/machine_geometry.h"
#include "usrcl/math/pi.h"

#include <QPainter>
#include <QTransform>

#include <algorithm>
#include <cmath>

namespace camera_link {
namespace {

constexpr double kDegree = usrcl::math::kPi / 180.0;

const machine::TMachineState& state() {
    return machine::MachineState();
}

// The work shift's difference, mirrored in X on the bottom side.
machine::TPoint side_shift() {
    const machine::TPoint d = state().WorkShift.Difference();
    return {state().Proc.CurTB == 0 ? d.x : -d.x, d.y};
}

// Undoes the axis skew of the work (as far as the machine layer's correction is linear).
machine::TPoint unskewed(const machine::TPoint& p) {
    const machine::TProcSection& proc = state().Proc;
    if (proc.CrossMethod == 0) {
        const double a = (180 - proc.CorrectCross) * kDegree;
        return {p.x + std::cos(a) * p.y, std::sin(a) * p.y};
    }
    const double b = -(90 - proc.CorrectCross) * kDegree;
    return {std::cos(b) * p.x, p.y + std::sin(b) * p.x};
}

} // namespace

machine::TPoint HeadToViewPoint(const machine::TPoint& offset, const machine::TPoint& head) {
    machine::TPoint p{head.x - offset.x, head.y - offset.y};
    if (state().Proc.CorrectDeg != 0) {
        const machine::TPoint skew = unskewed(p);
        RotatePointDeg(state().P1, skew, p, -state().Proc.CorrectDeg);
    }
    const machine::TPoint d = side_shift();
    return {p.x + d.x, p.y + d.y};
}

machine::TPoint ViewPointToHead(const machine::TPoint& offset, const machine::TPoint& point) {
    const machine::TPoint d = side_shift();
    machine::TPoint p{point.x - d.x, point.y - d.y};
    if (state().Proc.CorrectDeg != 0) {
        const machine::TPoint plain = p;
        Mach_ApplyCorrection(plain, p);
    }
    return {offset.x + p.x, offset.y + p.y};
}

QImage RotateSnapshot(const QImage& source, double angle) {
    const QTransform turn = QTransform().rotateRadians(angle);
    const QPointF corners[4] = {turn.map(QPointF(0, 0)), turn.map(QPointF(source.width(), 0)),
                                turn.map(QPointF(0, source.height())),
                                turn.map(QPointF(source.width(), source.height()))};
    int left = 0, top = 0, right = 0, bottom = 0;
    for (int i = 0; i < 4; ++i) {
        const int x = static_cast<int>(corners[i].x()), y = static_cast<int>(corners[i].y());
        left = i ? std::min(left, x) : x;
        right = i ? std::max(right, x) : x;
        top = i ? std::min(top, y) : y;
        bottom = i ? std::max(bottom, y) : y;
    }
    // A picture the painter can draw into (the camera's frames are RGB anyway).
    QImage turned(std::max(1, right - left), std::max(1, bottom - top), QImage::Format_RGB32);
    turned.fill(Qt::black);
    QPainter painter(&turned);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.setTransform(turn * QTransform::fromTranslate(-left, -top));
    painter.drawImage(0, 0, source);
    return turned;
}

} // namespace camera_link
