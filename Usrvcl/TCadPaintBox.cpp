/*
 * Holds the view as scale, translation and mirror factors and derives the paint box's matrix from
 * them. A setter that gets a new value stores it and calls UpDateMatrix. SetWindowRect goes
 * through these setters in a fixed order: reset, measure, scale, centre.
 */
#include "Usrvcl/TCadPaintBox.h"

#include <algorithm>
#include <cmath>

#include "platform/sysutils.h"
#include "platform/vcl/class_registry.h"

namespace Usrvcl {

TAPCadBox::TAPCadBox(TComponent* owner) : TCustomAffinePaintBox(owner) {}

void TAPCadBox::UpDateMatrix() {
    SetMatrix(usrcl::math::make_translating_matrix3_3(translation_) *
              usrcl::math::make_scaling_matrix3_3(scale_ * mirror_x_, scale_ * mirror_y_));
}

void TAPCadBox::SetScale(const double scale) {
    if (scale == scale_)
        return;
    scale_ = scale;
    UpDateMatrix();
}

void TAPCadBox::SetTranslation(const point2& t) {
    if (t == translation_)
        return;
    translation_ = t;
    UpDateMatrix();
}

void TAPCadBox::SetMirror(const bool x, const bool y) {
    const double mx = x ? -1.0 : 1.0;
    const double my = y ? -1.0 : 1.0;
    if (mx == mirror_x_ && my == mirror_y_)
        return;
    mirror_x_ = mx;
    mirror_y_ = my;
    UpDateMatrix();
}

void TAPCadBox::GetMirror(bool& x, bool& y) const {
    x = mirror_x_ != 1.0;
    y = mirror_y_ != 1.0;
}

void TAPCadBox::SetWindowRect(const rect2& r) {
    const TRect vr = GetViewportRect();
    const point2 low(std::min(r.corner0().x(), r.corner1().x()),
                     std::min(r.corner0().y(), r.corner1().y()));
    const point2 high(std::max(r.corner0().x(), r.corner1().x()),
                      std::max(r.corner0().y(), r.corner1().y()));
    // At scale 1 and translation 0 the mapped size divides straight into the client size, giving
    // absolute factors.
    SetTranslation({0, 0});
    SetScale(1.0);
    point2 h0, h1;
    MappedBounds(GetMatrix(), low, high, h0, h1);
    if (h1.x() - h0.x() == 0 || h1.y() - h0.y() == 0)
        throw EZeroDivide("TAPCadBox::SetWindowRect");
    const double sx = (vr.Right - vr.Left) / (h1.x() - h0.x());
    const double sy = (vr.Bottom - vr.Top) / (h1.y() - h0.y());
    // The smaller factor lets both sides fit: a 50 x 50 rectangle in a 200 x 100 client area gives
    // 4 and 2, so 2 is used.
    SetScale(std::fabs(sx) >= std::fabs(sy) ? sy : sx);
    // Needs the new scale in place and the translation still zero, so that p shows how far the
    // centre lies from the middle.
    const TPoint p = WindowToViewport(point2((h0.x() + h1.x()) * 0.5, (h0.y() + h1.y()) * 0.5));
    SetTranslation(
        {static_cast<double>(-(p.X - (vr.Right - vr.Left) / 2)), p.Y + (vr.Bottom - vr.Top) * 0.5});
}

void TAPCadBox::PublishProperties(TPropList& list) {
    TCustomAffinePaintBox::PublishProperties(list);
    PublishViewProperties(list);
}

void TCadPaintBox::Register() {
    RegisterComponent<TAPCadBox>("Utils", "TAPCadBox");
}

} // namespace Usrvcl
