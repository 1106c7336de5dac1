#pragma once

// Controls: components with a place on a parent. Graphic controls (paint boxes) have no
// window of their own; they keep their own image, which the parent's window shows, and draw
// into it through their canvas. Windowed controls and forms own a QWidget, made on first use,
// that shows their graphic children and passes them the mouse.

#include <QImage>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/vcl/canvas.h"
#include "platform/vcl/component.h"
#include "platform/vcl/hint.h"
#include "platform/vcl/keys.h"

class QWidget;
class TWinControl;

// Where a control sits in its parent: at one side, filling what the sides leave, or where its
// bounds say.
enum TAlign { alNone, alTop, alBottom, alLeft, alRight, alClient };

// Control style flags of the class library that the suite's components test or change.
enum TControlStyleFlag : unsigned {
    csOpaque = 1u << 0,
    csCaptureMouse = 1u << 1,
    csClickEvents = 1u << 2, // a left press released inside clicks the control
};

class TControl : public TComponent {
public:
    explicit TControl(TComponent* owner);
    ~TControl() override;

    TWinControl* Parent() const { return parent_; }
    virtual void SetParent(TWinControl* parent);

    int Left() const { return left_; }
    int Top() const { return top_; }
    int Width() const { return width_; }
    int Height() const { return height_; }
    void SetLeft(int v) { SetBounds(v, top_, width_, height_); }
    void SetTop(int v) { SetBounds(left_, v, width_, height_); }
    void SetWidth(int v) { SetBounds(left_, top_, v, height_); }
    void SetHeight(int v) { SetBounds(left_, top_, width_, v); }
    virtual void SetBounds(int left, int top, int width, int height);
    TRect BoundsRect() const { return {left_, top_, left_ + width_, top_ + height_}; }
    void SetBoundsRect(const TRect& r) { SetBounds(r.Left, r.Top, r.Width(), r.Height()); }
    virtual TRect ClientRect() const { return {0, 0, width_, height_}; }
    int ClientWidth() const { return ClientRect().Width(); }
    int ClientHeight() const { return ClientRect().Height(); }
    virtual void SetClientSize(int width, int height);

    TAlign Align() const { return align_; }
    // Aligned controls are placed by their parent whenever it or they change.
    void SetAlign(TAlign v);

    TColor Color() const { return color_; }
    void SetColor(TColor v);
    bool Visible() const { return visible_; }
    void SetVisible(bool v);
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool v);
    const std::string& Caption() const { return caption_; }
    virtual void SetCaption(const std::string& v);
    const std::string& Hint() const { return hint_; }
    void SetHint(const std::string& v) { hint_ = v; }
    bool ShowHint() const { return show_hint_; }
    void SetShowHint(bool v) { show_hint_ = v; }
    TFont& Font() { return font_; }
    int Cursor() const { return cursor_; }
    void SetCursor(int v) { cursor_ = v; }
    unsigned ControlStyle() const { return control_style_; }
    void SetControlStyle(unsigned v) { control_style_ = v; }

    // The hint request, when the pointer rests on the control: info.CursorPos holds the
    // pointer in client coordinates. Returns 0 to show info.HintStr; by default the control's
    // Hint when ShowHint is set.
    virtual int CMHintShow(THintInfo& info);

    // A client point in screen coordinates.
    TPoint ClientToScreen(const TPoint& p) const;

    // Asks for a repaint; the number of requests is kept so that callers can tell whether a
    // change reached the screen.
    virtual void Invalidate();
    int InvalidateCount() const { return invalidations_; }

    // Mouse capture: while set, the parent's window sends every mouse event here.
    bool MouseCapture() const { return capture_; }
    void SetMouseCapture(bool v) { capture_ = v; }

    // What the window system delivers: a left press marks the control as clicked, and the
    // release of a marked press inside the client area clicks it before the mouse-up handling,
    // as the class library did.
    void DispatchMouseDown(TMouseButton button, TShiftState shift, int x, int y);
    void DispatchMouseUp(TMouseButton button, TShiftState shift, int x, int y);
    // Marks the control as clicked, so that the next left release clicks it.
    void MarkClicked() { clicked_ = true; }

    // The input handlers; each fires its event first.
    virtual void MouseDown(TMouseButton button, TShiftState shift, int x, int y);
    virtual void MouseMove(TShiftState shift, int x, int y);
    virtual void MouseUp(TMouseButton button, TShiftState shift, int x, int y);
    virtual void Click();

    TMouseEvent OnMouseDown;
    TMouseMoveEvent OnMouseMove;
    TMouseEvent OnMouseUp;
    TNotifyEvent OnClick;
    TNotifyEvent OnDblClick;

    void PublishProperties(TPropList& list) override;

protected:
    // Called after the size changed.
    virtual void Resized() {}
    // Called after Enabled or Visible changed.
    virtual void EnabledChanged() {}
    virtual void VisibleChanged() {}

private:
    TWinControl* parent_ = nullptr;
    TAlign align_ = alNone;
    int left_ = 0;
    int top_ = 0;
    int width_ = 0;
    int height_ = 0;
    TColor color_ = clBtnFace;
    bool visible_ = true;
    bool enabled_ = true;
    bool show_hint_ = false;
    bool capture_ = false;
    bool clicked_ = false;
    std::string caption_;
    std::string hint_;
    TFont font_;
    int cursor_ = 0;
    unsigned control_style_ = csClickEvents;
    int invalidations_ = 0;
};

// The image a self-painting control keeps and the canvas it paints through. Painting can be
// redirected into another canvas (printing, copying, tests); Repaint paints and flushes
// whichever canvas is in use, so the result is in its image.
class TPaintSurface {
public:
    TPaintSurface() : canvas_(&image_) {}
    TPaintSurface(const TPaintSurface&) = delete;
    TPaintSurface& operator=(const TPaintSurface&) = delete;
    virtual ~TPaintSurface() = default;

    // The control's own canvas, or the one it was redirected to; null restores the own one.
    TCanvas* Canvas() { return target_ ? target_ : &canvas_; }
    void SetCanvasTarget(TCanvas* target) { target_ = target; }
    const QImage& Image() const { return image_; }
    // Paints the control now.
    void Repaint() {
        Paint();
        Canvas()->Flush();
    }

protected:
    virtual void Paint() {}
    // A new image of the control's size, none when a side is not positive; false then.
    bool ResizeImage(int width, int height);
    void FillImage(const QColor& color) { image_.fill(color); }

private:
    QImage image_;
    TCanvas canvas_;
    TCanvas* target_ = nullptr;
};

// A control without a window: it draws into its own image through its canvas.
class TGraphicControl : public TControl, public TPaintSurface {
public:
    explicit TGraphicControl(TComponent* owner) : TControl(owner) {}

    void Invalidate() override;

protected:
    void Resized() override;
};

// A graphic control whose painting is its OnPaint event.
class TPaintBox : public TGraphicControl {
public:
    explicit TPaintBox(TComponent* owner);
    TNotifyEvent OnPaint;

protected:
    void Paint() override;
};

class TWinControl : public TControl {
public:
    explicit TWinControl(TComponent* owner);
    ~TWinControl() override;

    int ControlCount() const { return static_cast<int>(controls_.size()); }
    TControl* Controls(int index) const { return controls_.at(static_cast<std::size_t>(index)); }
    // The window, made on first use, with the windows of the windowed children.
    QWidget* Handle();
    bool HandleAllocated() const { return widget_ != nullptr; }
    // A windowed control's window moves with it to its new parent's window.
    void SetParent(TWinControl* parent) override;
    // Puts the control's window, at the control's bounds, into a window no control owns (a Qt
    // dialog's); the control must be destroyed before that window.
    void SetParentWindow(QWidget* window);
    void SetBounds(int left, int top, int width, int height) override;
    void Invalidate() override;

    // The graphic child under a client point, or the one holding the mouse capture.
    TControl* ControlAt(int x, int y) const;

    // Places the aligned children: first those at the top, then bottom, left and right, in the
    // order they were inserted, and the client-aligned ones in what remains.
    void Realign();
    // Where the client area begins in the window (below a form's menu bar).
    virtual int ClientTop() const { return 0; }

protected:
    // Makes the control's window; by default one that paints the control and its graphic
    // children and hands them the mouse. Controls over a native Qt widget make that widget.
    virtual std::unique_ptr<QWidget> CreateWidget();
    // The window is shown or hidden with the control, enabled or disabled with it.
    void VisibleChanged() override;
    void EnabledChanged() override;
    // The window carries the component's name as its object name, by which tests and the
    // user-interface driver find it.
    void NameChanged() override;

private:
    friend class TControl;
    // The window's size was changed by the window system (the user resized it).
    friend class HostWidgetAccess;
    void WindowResized(int width, int height);
    // Makes the window when needed and puts it into the parent's window.
    void AttachWindow(QWidget* parent_window, int client_top);
    bool aligning_ = false;
    void InsertControl(TControl* control);
    void RemoveControl(TControl* control);

    std::vector<TControl*> controls_;
    std::unique_ptr<QWidget> widget_;
};

// A windowed control that paints itself into its own image through its canvas.
// The control whose window (made by the default CreateWidget) this is; null for other widgets.
TWinControl* ControlOfHostWindow(const QWidget* window);

class TCustomControl : public TWinControl, public TPaintSurface {
public:
    explicit TCustomControl(TComponent* owner) : TWinControl(owner) {}

protected:
    void Resized() override { ResizeImage(Width(), Height()); }
};

// Results of a modal form, with the values of the class library.
constexpr int mrNone = 0;
constexpr int mrOk = 1;
constexpr int mrCancel = 2;

class TMainMenu;
class MenuBarView;

// A wheel turn: shift state, the pointer in screen coordinates, and whether it was taken.
using TMouseWheelUpDownEvent =
    std::function<void(TObject* sender, TShiftState shift, const TPoint& mousePos, bool& handled)>;

class TForm : public TWinControl {
public:
    explicit TForm(TComponent* owner);
    ~TForm() override;

    // The form's main menu, shown as its menu bar above the client area once the form is
    // shown; every change of the menu shows there.
    TMainMenu* Menu() const { return menu_; }
    void SetMenu(TMainMenu* menu);
    int ClientTop() const override;
    TRect ClientRect() const override;
    // Forms designed with a size report their client size; here both are the same.
    void SetClientSize(int width, int height) override { SetBounds(Left(), Top(), width, height); }
    // The window title follows the caption.
    void SetCaption(const std::string& v) override;

    void Show();
    // Hides the form; a modal form's loop then ends with mrCancel unless a result was set.
    void Close();
    // Runs OnCloseQuery; true when the form may close.
    bool CloseQuery();
    // Shows the form and runs a nested message loop until ModalResult is set (or the form is
    // closed); returns the result and resets it.
    int ShowModal();
    int ModalResult() const { return modal_result_; }
    void SetModalResult(int result);

    TNotifyEvent OnShow;
    // A wheel turn anywhere over the form: away from the user (positive delta) fires
    // OnMouseWheelUp, towards the user OnMouseWheelDown. True when a handler took it.
    bool DoMouseWheel(TShiftState shift, int wheelDelta, const TPoint& screenPos);
    TMouseWheelUpDownEvent OnMouseWheelDown;
    TMouseWheelUpDownEvent OnMouseWheelUp;
    // Keys: with KeyPreview the form's handlers run before those of the control that has the
    // focus, and a key they set to 0 never reaches it; without, the form sees the keys that
    // reach its own window.
    bool KeyPreview = false;
    TKeyEvent OnKeyDown;
    TKeyEvent OnKeyUp;
    // Runs the form's key handler; answers whether it consumed the key.
    bool DoKeyDown(unsigned short key, TShiftState shift);
    bool DoKeyUp(unsigned short key, TShiftState shift);
    // Asked before the form closes (Close, or the window's close button); clearing can_close
    // keeps it open.
    std::function<void(TObject* sender, bool& can_close)> OnCloseQuery;
    TNotifyEvent OnClose;

    void PublishProperties(TPropList& list) override;

private:
    int modal_result_ = mrNone;
    class QEventLoop* modal_loop_ = nullptr;
    TMainMenu* menu_ = nullptr;
    std::unique_ptr<MenuBarView> menu_view_;
    // Turns the window's close button into Close, so that OnCloseQuery can refuse it.
    class CloseFilter;
    std::unique_ptr<CloseFilter> close_filter_;
    // Hands the keys of every window of the form to its handlers first.
    class KeyPreviewFilter;
    std::unique_ptr<KeyPreviewFilter> key_filter_;
};
