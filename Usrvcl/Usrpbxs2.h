#pragma once

// The affine paint box: a paint box that shows a drawing through one affine matrix from
// window coordinates (the caller's units) to viewport pixels. Every view operation (scroll,
// rotate, zoom, mirror, fit a rectangle, map three points) changes that matrix; a change
// invalidates the control and reports it through OnChange. With the mouse the user can scroll,
// rotate, zoom into a dragged rectangle or select a rectangle, each switched on by an option
// and started by an exact shift state.

#include <functional>

#include "Usrvcl/view_geometry.h"
#include "platform/vcl/control.h"

namespace Usrvcl {

enum TAffinePaintBoxOption : unsigned {
    apbScrollable = 1u << 0,
    apbRotatable = 1u << 1,
    apbWindowSelectable = 1u << 2,
    apbRectSelectable = 1u << 3,
};
using TAffinePaintBoxOptions = unsigned;
constexpr TAffinePaintBoxOptions apbAllOptions =
    apbScrollable | apbRotatable | apbWindowSelectable | apbRectSelectable;

using TEraseBkgndEvent = std::function<void(TObject* sender, bool& done)>;
using TSelectPointEvent =
    std::function<void(TObject* sender, const TPoint& point, TShiftState shift, bool& done)>;
using TSelectRectEvent =
    std::function<void(TObject* sender, const TRect& rect, TShiftState shift, bool& done)>;

// The mouse interaction in progress.
enum class TAffineDrag : unsigned char { None, Scroll, Rotate, ZoomRect, SelectRect };

// The bounding box (low, high) of the rectangle c0-c1 mapped through m.
void MappedBounds(const matrix& m, const point2& c0, const point2& c1, point2& low, point2& high);

class TCustomAffinePaintBox : public TPaintBox {
public:
    explicit TCustomAffinePaintBox(TComponent* owner);

    virtual TPoint WindowToViewport(const point2& window);
    TPoint WindowToViewport(double x, double y) { return WindowToViewport(point2(x, y)); }
    // Through the inverse of the matrix, formed anew on each call; a singular matrix raises
    // EZeroDivide "TCustomAffinePaintBox::ViewportToWindow".
    virtual point2 ViewportToWindow(const point2& viewport);
    point2 ViewportToWindow(double x, double y) { return ViewportToWindow(point2(x, y)); }

    const matrix& GetMatrix() const { return matrix_; }
    // Replaces the matrix and reports the change; an equal matrix changes nothing.
    void SetMatrix(const matrix& m);
    void Scroll(double dx, double dy);
    // Centre in viewport pixels, angle in radians (clockwise on the screen).
    void Rotate(const point2& centre, double angle);
    void Zoom(const point2& centre, double factor);
    // Mirrors about the centre of the viewport; twice restores the view.
    void Mirror(bool x, bool y);
    // Fits the window rectangle into the viewport, keeping rotation and mirroring. A rectangle
    // without extent raises EZeroDivide before anything changes.
    void SetWindowRect(const rect2& window);
    // Maps a, b, c onto the top-left, top-right and bottom-left corners of the client area;
    // collinear points raise EZeroDivide "TCustomAffinePaintBox::SetWindow".
    void SetWindow(const point2& a, const point2& b, const point2& c);

    bool Transparent() const { return transparent_; }
    void SetTransparent(bool v);

    virtual TRect GetViewportRect();
    virtual void ClipViewport() {}
    virtual void UnclipViewport() {}
    virtual void Change();
    virtual void EraseBkgnd(bool& done);
    virtual void SelectPoint(const TPoint& point, TShiftState shift);
    virtual void SelectRect(const TRect& rect, TShiftState shift);

    void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
    void MouseMove(TShiftState shift, int x, int y) override;
    void MouseUp(TMouseButton button, TShiftState shift, int x, int y) override;

    TAffineDrag Drag() const { return drag_; }

    TAffinePaintBoxOptions Options = apbAllOptions;
    TShiftState ScrollShift{ssRight};
    TShiftState RotateShift{ssShift, ssRight};
    TShiftState SelectWindowShift{ssLeft};
    TShiftState SelectRectShift{ssShift, ssLeft};

    TNotifyEvent OnChange;
    TEraseBkgndEvent OnEraseBkgnd;
    TSelectPointEvent OnSelectPoint;
    TSelectRectEvent OnSelectRect;

protected:
    void Paint() override;
    // Adds the view's own published properties (options, transparency) for the classes that
    // publish them.
    void PublishViewProperties(TPropList& list);

private:
    // The dotted rectangle from anchor to corner in pmNot; drawn twice it is gone.
    void DrawRubberRect();
    void DrawRubberRectClipped();

    matrix matrix_;
    bool transparent_ = true;
    TAffineDrag drag_ = TAffineDrag::None;
    TPoint anchor_;
    TPoint corner_;
};

// The affine paint box with its properties published, for forms.
class TAffinePaintBox : public TCustomAffinePaintBox {
public:
    explicit TAffinePaintBox(TComponent* owner) : TCustomAffinePaintBox(owner) {}
    void PublishProperties(TPropList& list) override;
};

namespace Usrpbxs2 {
// Puts TAffinePaintBox on the palette page "User".
void Register();
} // namespace Usrpbxs2

} // namespace Usrvcl
