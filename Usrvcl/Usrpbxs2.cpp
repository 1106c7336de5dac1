/*
 * Keeps one affine matrix and turns every view operation into a new matrix handed to SetMatrix,
 * which stores it, repaints and notifies. New transforms are multiplied on the left, so they act
 * on viewport pixels after the existing mapping. Mouse input runs as a small state machine:
 * SelectPoint picks a drag and sets the anchor, MouseMove advances it, and MouseUp ends it and
 * applies a zoom or reports a selection. The rubber rectangle is drawn in inverting mode, so each
 * drawing must be matched by a second one with the same anchor and corner.
 */
#include "Usrvcl/Usrpbxs2.h"

#include "Usrvcl/Usrutils.h"

#include <cmath>
#include <stdexcept>

#include "platform/sysutils.h"
#include "platform/vcl/class_registry.h"

namespace Usrvcl {

namespace {

point2 to_point2(const TPoint& p) {
    return {static_cast<double>(p.X), static_cast<double>(p.Y)};
}

} // namespace

// All four corners are mapped because under rotation any of them can become an extreme. With a
// quarter turn (x, y) -> (-y, x), the rectangle (0,0)-(4,2) maps to corners (0,0), (0,4), (-2,4),
// (-2,0), giving low (-2,0) and high (0,4).
void MappedBounds(const matrix& m, const point2& c0, const point2& c1, point2& low, point2& high) {
    const point2 corners[4] = {c0, {c1.x(), c0.y()}, c1, {c0.x(), c1.y()}};
    low = high = m * corners[0];
    for (const point2& c : corners) {
        const point2 p = m * c;
        low = {std::min(low.x(), p.x()), std::min(low.y(), p.y())};
        high = {std::max(high.x(), p.x()), std::max(high.y(), p.y())};
    }
}

TCustomAffinePaintBox::TCustomAffinePaintBox(TComponent* owner)
    : TPaintBox(owner), matrix_(identity_matrix()) {
    // Matches the initial transparent_ = true; SetTransparent keeps the flag and this style in
    // step afterwards.
    SetControlStyle(ControlStyle() & ~csOpaque);
}

TPoint TCustomAffinePaintBox::WindowToViewport(const point2& window) {
    const point2 v = matrix_ * window;
    return {RoundToPixel(v.x()), RoundToPixel(v.y())};
}

point2 TCustomAffinePaintBox::ViewportToWindow(const point2& viewport) {
    matrix inverse;
    double det = 0;
    if (!usrcl::math::inverse(matrix_, inverse, det))
        throw EZeroDivide("TCustomAffinePaintBox::ViewportToWindow");
    return inverse * viewport;
}

void TCustomAffinePaintBox::SetMatrix(const matrix& m) {
    // Stops a no-op such as Scroll(0, 0) from repainting and firing OnChange.
    if (same_matrix(m, matrix_))
        return;
    matrix_ = m;
    Change();
}

void TCustomAffinePaintBox::Scroll(double dx, double dy) {
    // The translation stands left of the matrix, so dx and dy are viewport pixels whatever the
    // current zoom or rotation.
    SetMatrix(usrcl::math::make_translating_matrix3_3(dx, dy) * matrix_);
}

void TCustomAffinePaintBox::Rotate(const point2& c, double angle) {
    // Read from right to left: map to the viewport, move c to the origin, turn, move back. The
    // point shown at c therefore stays where it is.
    SetMatrix(usrcl::math::make_translating_matrix3_3(c.x(), c.y()) *
              usrcl::math::make_rotating_matrix3_3(angle) *
              usrcl::math::make_translating_matrix3_3(-c.x(), -c.y()) * matrix_);
}

void TCustomAffinePaintBox::Zoom(const point2& c, double factor) {
    // Same sandwich as in Rotate. With c = (100,50) and factor 2, a point shown at (110,50) moves
    // to (120,50) while c stays put.
    SetMatrix(usrcl::math::make_translating_matrix3_3(c.x(), c.y()) *
              usrcl::math::make_scaling_matrix3_3(factor, factor) *
              usrcl::math::make_translating_matrix3_3(-c.x(), -c.y()) * matrix_);
}

void TCustomAffinePaintBox::Mirror(bool x, bool y) {
    const point2 c = to_point2(GetViewportRect().CenterPoint());
    SetMatrix(usrcl::math::make_translating_matrix3_3(c.x(), c.y()) *
              usrcl::math::make_scaling_matrix3_3(x ? -1 : 1, y ? -1 : 1) *
              usrcl::math::make_translating_matrix3_3(-c.x(), -c.y()) * matrix_);
}

void TCustomAffinePaintBox::SetWindowRect(const rect2& r) {
    const TRect vr = GetViewportRect();
    point2 h0, h1;
    // The rectangle is measured as it appears under the current matrix, which is how rotation and
    // mirroring survive the fit: only a shift and a uniform scale are added.
    MappedBounds(matrix_, r.corner0(), r.corner1(), h0, h1);
    // A rectangle without extent cannot be fitted; nothing changes.
    if (h1.x() - h0.x() == 0 || h1.y() - h0.y() == 0)
        throw EZeroDivide("TCustomAffinePaintBox::SetWindowRect");
    const double dx = (vr.Left + vr.Right) * 0.5 - (h0.x() + h1.x()) * 0.5;
    const double dy = (vr.Top + vr.Bottom) * 0.5 - (h0.y() + h1.y()) * 0.5;
    const double sx = (vr.Right - vr.Left) / (h1.x() - h0.x());
    const double sy = (vr.Bottom - vr.Top) / (h1.y() - h0.y());
    // Centring comes first, because the zoom below holds the viewport centre fixed and so keeps
    // the rectangle centred. These are two separate matrix changes, so OnChange can fire twice.
    Scroll(dx, dy);
    // The smaller scale lets the whole box fit. For a 200x100 viewport and a mapped box of 50x50,
    // sx = 4 and sy = 2, so f = 2 and the box becomes 100x100.
    const double f = std::fabs(sy) <= std::fabs(sx) ? sy : sx;
    Zoom(to_point2(GetViewportRect().CenterPoint()), f);
}

void TCustomAffinePaintBox::SetWindow(const point2& a, const point2& b, const point2& c) {
    const TRect vr = GetViewportRect();
    matrix m;
    try {
        m = usrcl::math::make_windowing_matrix3_3(a, b, c, to_point2({vr.Left, vr.Top}),
                                                  to_point2({vr.Right, vr.Top}),
                                                  to_point2({vr.Left, vr.Bottom}));
    } catch (const std::domain_error&) {
        throw EZeroDivide("TCustomAffinePaintBox::SetWindow");
    }
    // Kept outside the try block, so a std::domain_error thrown by an OnChange handler is not
    // turned into EZeroDivide.
    SetMatrix(m);
}

void TCustomAffinePaintBox::SetTransparent(bool v) {
    if (v == transparent_)
        return;
    transparent_ = v;
    SetControlStyle(v ? ControlStyle() & ~csOpaque : ControlStyle() | csOpaque);
    Change();
}

TRect TCustomAffinePaintBox::GetViewportRect() {
    return ClientRect();
}

// Runs after the new state is stored, so a handler already sees the new matrix or transparency.
void TCustomAffinePaintBox::Change() {
    Invalidate();
    if (OnChange)
        OnChange(this);
}

void TCustomAffinePaintBox::EraseBkgnd(bool& done) {
    if (OnEraseBkgnd)
        OnEraseBkgnd(this, done);
}

void TCustomAffinePaintBox::Paint() {
    if (!transparent_) {
        bool done = false;
        // A handler that sets done has painted the background itself and suppresses the solid
        // fill. Without a handler done stays false. The inherited Paint comes last, so its output
        // lands on top of the background.
        EraseBkgnd(done);
        if (!done) {
            Canvas()->Brush().SetStyle(bsSolid);
            Canvas()->Brush().SetColor(Color());
            Canvas()->FillRect(ClientRect());
        }
    }
    TPaintBox::Paint();
}

void TCustomAffinePaintBox::SelectPoint(const TPoint& p, TShiftState shift) {
    bool done = false;
    if (OnSelectPoint)
        OnSelectPoint(this, p, shift, done);
    // The handler is asked first and can veto the built-in drag by setting done. Presses outside
    // the viewport start nothing either.
    if (done || !GetViewportRect().Contains(p))
        return;
    // Shift states are compared for equality, so with the defaults Shift+right rotates and does
    // not scroll. If two enabled actions share a shift state, the earlier test wins; a disabled
    // one falls through to the next.
    if ((Options & apbScrollable) && shift == ScrollShift)
        drag_ = TAffineDrag::Scroll;
    else if ((Options & apbRotatable) && shift == RotateShift)
        drag_ = TAffineDrag::Rotate;
    else if ((Options & apbWindowSelectable) && shift == SelectWindowShift)
        drag_ = TAffineDrag::ZoomRect;
    else if ((Options & apbRectSelectable) && shift == SelectRectShift)
        drag_ = TAffineDrag::SelectRect;
    else
        return;
    anchor_ = p;
    SetMouseCapture(true);
    if (drag_ == TAffineDrag::ZoomRect || drag_ == TAffineDrag::SelectRect) {
        // Draws the initial, extentless rectangle so that the first MouseMove has a drawing to
        // cancel.
        corner_ = p;
        DrawRubberRectClipped();
    }
}

void TCustomAffinePaintBox::SelectRect(const TRect& rect, TShiftState shift) {
    bool done = false;
    if (OnSelectRect)
        OnSelectRect(this, rect, shift, done);
}

void TCustomAffinePaintBox::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
    TPaintBox::MouseDown(button, shift, x, y);
    SelectPoint({x, y}, shift);
}

void TCustomAffinePaintBox::MouseMove(TShiftState shift, int x, int y) {
    TPaintBox::MouseMove(shift, x, y);
    const TPoint p{x, y};
    switch (drag_) {
    case TAffineDrag::Scroll:
        // Moves by the step since the last event, not since the press, hence the anchor update:
        // going from x = 10 to 14 and then 15 scrolls by 4 and then 1.
        Scroll(p.X - anchor_.X, p.Y - anchor_.Y);
        anchor_ = p;
        break;
    case TAffineDrag::Rotate: {
        const TPoint c = GetViewportRect().CenterPoint();
        const int ax = anchor_.X - c.X, ay = anchor_.Y - c.Y;
        const int px = p.X - c.X, py = p.Y - c.Y;
        // The angle is undefined when either point lies on the centre, so that step is skipped.
        // Otherwise the view turns by the difference of the two directions: around (100,100),
        // moving from (150,100) to (100,150) gives pi/2.
        if ((ax != 0 || ay != 0) && (px != 0 || py != 0))
            Rotate(to_point2(c), std::atan2(py, px) - std::atan2(ay, ax));
        anchor_ = p;
        break;
    }
    case TAffineDrag::ZoomRect:
    case TAffineDrag::SelectRect:
        ClipViewport();
        try {
            // The first call cancels the rectangle at the old corner, the second draws it at the
            // new one. corner_ must change between them, or the old outline would stay.
            DrawRubberRect();
            corner_ = p;
            DrawRubberRect();
        } catch (...) {
            UnclipViewport();
            throw;
        }
        UnclipViewport();
        break;
    case TAffineDrag::None:
        break;
    }
}

void TCustomAffinePaintBox::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
    TPaintBox::MouseUp(button, shift, x, y);
    SetMouseCapture(false);
    const TPoint p{x, y};
    const TAffineDrag drag = drag_;
    // Cleared before any handler runs, so OnChange and OnSelectRect see Drag() as None.
    drag_ = TAffineDrag::None;
    if (drag == TAffineDrag::ZoomRect) {
        // Cancels the last outline, which still ends at corner_ from the latest move.
        DrawRubberRectClipped();
        const TRect vr = GetViewportRect();
        const TRect s = TRect(anchor_, corner_).Normalized();
        if (vr.Contains(p) && s.Width() > 0 && s.Height() > 0) {
            const double ky = static_cast<double>(vr.Height()) / s.Height();
            const double kx = static_cast<double>(vr.Width()) / s.Width();
            // The smaller ratio keeps the whole selection visible: a 50x50 selection in a 200x100
            // viewport gives kx = 4, ky = 2 and k = 2. The product below brings the selection's
            // centre to the viewport's centre in a single change.
            const double k = ky >= kx ? kx : ky;
            const point2 cv = to_point2(vr.CenterPoint());
            const point2 cs = to_point2(s.CenterPoint());
            SetMatrix(usrcl::math::make_translating_matrix3_3(cv.x(), cv.y()) *
                      usrcl::math::make_scaling_matrix3_3(k, k) *
                      usrcl::math::make_translating_matrix3_3(-cs.x(), -cs.y()) * matrix_);
        }
    } else if (drag == TAffineDrag::SelectRect) {
        DrawRubberRectClipped();
        if (GetViewportRect().Contains(p) && x != anchor_.X && y != anchor_.Y) {
            // Set only after the outline is cancelled; an earlier update would draw a second
            // rectangle instead of removing the first.
            corner_ = p;
            SelectRect(TRect(anchor_, corner_).Normalized(), shift);
        }
    }
}

void TCustomAffinePaintBox::DrawRubberRectClipped() {
    ClipViewport();
    try {
        DrawRubberRect();
    } catch (...) {
        UnclipViewport();
        throw;
    }
    UnclipViewport();
}

void TCustomAffinePaintBox::DrawRubberRect() {
    Usrutils::DrawRubberRect(Canvas(), TRect(anchor_, corner_));
    Invalidate();
}

void TAffinePaintBox::PublishProperties(TPropList& list) {
    TCustomAffinePaintBox::PublishProperties(list);
    PublishViewProperties(list);
}

void TCustomAffinePaintBox::PublishViewProperties(TPropList& list) {
    const std::pair<const char*, TShiftState*> shifts[] = {
        {"ScrollShift", &ScrollShift},
        {"RotateShift", &RotateShift},
        {"SelectWindowShift", &SelectWindowShift},
        {"SelectRectShift", &SelectRectShift}};
    // The pointers refer to members, so the closures outlive this local array. Each shift state is
    // published as its bits in one integer.
    for (const auto& [name, shift] : shifts)
        list.AddInteger(
            name, [shift = shift] { return shift->Bits(); },
            [shift = shift](long long v) {
                *shift = TShiftState::FromBits(static_cast<unsigned>(v));
            });
    list.AddInteger(
        "Options", [this] { return Options; },
        [this](long long v) { Options = static_cast<unsigned>(v); });
    // Goes through the setter, so that loading the property also updates the control style and
    // repaints.
    list.AddInteger(
        "Transparent", [this] { return Transparent(); },
        [this](long long v) { SetTransparent(v); });
}

void Usrpbxs2::Register() {
    RegisterComponent<TAffinePaintBox>("User", "TAffinePaintBox");
}

} // namespace Usrvcl
