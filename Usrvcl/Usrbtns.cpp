/*
 * Draws the buttons and turns mouse presses into button states and clicks. In the up-down pair a
 * press stores the chosen half in state_, Paint shows that half pushed, the repeat timer's ticks
 * call Click, which reads the direction from state_, and the release clears it. The action buttons
 * reuse their base class's drawing, with the caption taken away while it runs. The colour button
 * keeps no colour of its own but paints the one held by its dialog.
 */
#include "Usrvcl/Usrbtns.h"

#include <QGuiApplication>
#include <QStyleHints>

#include "platform/vcl/class_registry.h"

namespace Usrvcl {

namespace {

enum class Arrow { Up, Down, Left, Right };

// A scroll-bar arrow: a face with a small triangle pointing the arrow's way.
void DrawArrowFace(TCanvas& c, const TRect& r, Arrow arrow, bool pushed, bool flat, bool inactive) {
    DrawButtonFace(c, r, pushed, flat);
    const int shift = pushed ? 1 : 0;
    const TPoint m((r.Left + r.Right) / 2 + shift, (r.Top + r.Bottom) / 2 + shift);
    // A quarter of the smaller side, at least 1. A 16 x 12 half gives a = 3, so the up arrow is 6
    // wide at its base and 2 high, since a / 2 is cut to 1.
    const int a = std::max(1, std::min(r.Width(), r.Height()) / 4);
    const TColor colour = inactive ? clGrayText : clBtnText;
    c.Pen().SetColor(colour);
    c.Brush().SetColor(colour);
    switch (arrow) {
    case Arrow::Up:
        c.Polygon({{m.X - a, m.Y + a / 2}, {m.X + a, m.Y + a / 2}, {m.X, m.Y - a / 2}});
        break;
    case Arrow::Down:
        c.Polygon({{m.X - a, m.Y - a / 2}, {m.X + a, m.Y - a / 2}, {m.X, m.Y + a / 2}});
        break;
    case Arrow::Left:
        c.Polygon({{m.X + a / 2, m.Y - a}, {m.X + a / 2, m.Y + a}, {m.X - a / 2, m.Y}});
        break;
    case Arrow::Right:
        c.Polygon({{m.X - a / 2, m.Y - a}, {m.X - a / 2, m.Y + a}, {m.X + a / 2, m.Y}});
        break;
    }
}

} // namespace

int Usrbtns::KeyboardDelayFromSetting(int d) {
    return d * 250 + 250;
}

int Usrbtns::KeyboardSpeedFromSetting(int s) {
    // Setting 0 gives 1000 / 2.5 = 400 ms, the slowest repeat; the added 2.5 also keeps the
    // divisor above zero.
    return static_cast<int>(1000 / (s * 27.5 * 0.03125 + 2.5));
}

int Usrbtns::GetKeyboardDelay() {
    return KeyboardDelayFromSetting(1);
}

int Usrbtns::GetKeyboardSpeed() {
    // The cast gives null when there is no application object or it is a plain QCoreApplication,
    // which has no style hints.
    if (auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        const int rate = app->styleHints()->keyboardAutoRepeatRate();
        // The rate counts repeats per second, so 30 becomes an interval of 33 ms. The test also
        // guards the division.
        if (rate > 0)
            return 1000 / rate;
    }
    return KeyboardSpeedFromSetting(31);
}

void Usrbtns::Register() {
    RegisterComponent<TActionSpeedButton>("User", "TActionSpeedButton");
    RegisterComponent<TTimerBitBtn>("User", "TTimerBitBtn");
    RegisterComponent<TTimerSpeedButton>("User", "TTimerSpeedButton");
    RegisterComponent<TUpDownButton>("User", "TUpDownButton");
    RegisterComponent<TColorButton>("User", "TColorButton");
}

TCustomUpDownButton::TCustomUpDownButton(TComponent* owner) : TTimerGraphicControl(owner) {
    SetBounds(Left(), Top(), 16, 24);
    SetControlStyle(ControlStyle() | csOpaque);
}

void TCustomUpDownButton::SetOrientation(TUDOrientation v) {
    if (SetIfChanged(orientation_, v))
        Invalidate();
}
void TCustomUpDownButton::SetFlat(bool v) {
    if (SetIfChanged(flat_, v))
        Invalidate();
}
void TCustomUpDownButton::SetSunken(bool v) {
    if (SetIfChanged(sunken_, v))
        Invalidate();
}
void TCustomUpDownButton::SetState(TUpDownDirection v) {
    if (SetIfChanged(state_, v))
        Invalidate();
}

void TCustomUpDownButton::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
    // The base class starts the repeat timer here; its first tick comes after the delay, when
    // state_ has been set below.
    TTimerGraphicControl::MouseDown(button, shift, x, y);
    if (button != mbLeft)
        return;
    // The split must match the halves in Paint: up is the top or the right one. With a height of
    // 24, y = 11 is up and y = 12 is down.
    if (orientation_ == udVertical)
        SetState(y < Height() / 2 ? updUp : updDown);
    else
        SetState(x < Width() / 2 ? updDown : updUp);
    if (shift.Contains(ssDouble))
        MarkClicked();
}

void TCustomUpDownButton::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
    // The base class goes first and deletes the repeat timer, so state_ keeps naming the pressed
    // half for as long as a tick can come.
    TTimerGraphicControl::MouseUp(button, shift, x, y);
    if (button == mbLeft)
        SetState(updNone);
}

void TCustomUpDownButton::Click() {
    TTimerGraphicControl::Click();
    if (state_ == updUp)
        Click(btNext);
    else if (state_ == updDown)
        Click(btPrev);
}

// Takes the half from its argument, not from state_, so it also serves callers without a mouse
// press, such as the arrow keys of TCustomUpDownEdit.
void TCustomUpDownButton::Click(TUDBtnType button) {
    if (OnUpDownClick)
        OnUpDownClick(this, button);
}

void TCustomUpDownButton::Paint() {
    TCanvas& c = *Canvas();
    TRect r = ClientRect();
    const bool inactive = !Enabled();
    if (sunken_) {
        DrawButtonFace(c, r, true, false);
        // The sunken frame takes one pixel on each side; the faces are laid out inside it.
        r = {r.Left + 1, r.Top + 1, r.Right - 1, r.Bottom - 1};
    }
    TRect first, second;
    if (orientation_ == udVertical) {
        const int h = r.Height() / 2;
        first = {r.Left, r.Top, r.Right, r.Top + h};
        second = {r.Left, r.Bottom - h, r.Right, r.Bottom};
    } else {
        const int w = r.Width() / 2;
        first = {r.Right - w, r.Top, r.Right, r.Bottom};
        second = {r.Left, r.Top, r.Left + w, r.Bottom};
    }
    // Measured on the whole control along the split: at 17 pixels both halves are plain faces, at
    // 18 they carry arrows.
    const bool arrows = orientation_ == udVertical ? Height() >= 18 : Width() >= 18;
    const bool first_pushed = state_ == updUp, second_pushed = state_ == updDown;
    if (!arrows) {
        DrawButtonFace(c, first, first_pushed, flat_);
        DrawButtonFace(c, second, second_pushed, flat_);
        return;
    }
    const bool vertical = orientation_ == udVertical;
    DrawArrowFace(c, first, vertical ? Arrow::Up : Arrow::Right, first_pushed, flat_, inactive);
    DrawArrowFace(c, second, vertical ? Arrow::Down : Arrow::Left, second_pushed, flat_, inactive);
}

TCustomGraphicButton::TCustomGraphicButton(TComponent* owner) : TGraphicControl(owner) {
    SetBounds(Left(), Top(), 16, 24);
    SetControlStyle(ControlStyle() | csOpaque);
}

void TCustomGraphicButton::SetStyle(TGraphicButtonStyle v) {
    if (SetIfChanged(style_, v))
        Invalidate();
}
void TCustomGraphicButton::SetFlat(bool v) {
    if (SetIfChanged(flat_, v))
        Invalidate();
}
void TCustomGraphicButton::SetSunken(bool v) {
    if (SetIfChanged(sunken_, v))
        Invalidate();
}
void TCustomGraphicButton::SetPressed(bool v) {
    if (SetIfChanged(pressed_, v))
        Invalidate();
}

void TCustomGraphicButton::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
    TGraphicControl::MouseDown(button, shift, x, y);
    if (button == mbLeft)
        SetPressed(true);
}

void TCustomGraphicButton::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
    TGraphicControl::MouseUp(button, shift, x, y);
    if (button == mbLeft)
        SetPressed(false);
}

void TCustomGraphicButton::Paint() {
    TCanvas& c = *Canvas();
    TRect r = ClientRect();
    if (sunken_) {
        DrawButtonFace(c, r, true, false);
        r = {r.Left + 1, r.Top + 1, r.Right - 1, r.Bottom - 1};
    }
    if (style_ == gbsDropDown)
        DrawArrowFace(c, r, Arrow::Down, pressed_, flat_, !Enabled());
    else
        DrawButtonFace(c, r, pressed_, flat_);
    if (style_ != gbsExpand)
        return;
    c.Font().Assign(Font());
    c.Font().SetColor(Enabled() ? clBtnText : clGrayText);
    const TPoint e = c.TextExtent("...");
    const int shift = pressed_ ? 2 : 0;
    // The clear brush keeps the text from filling a background over the face; TBrushRecall puts
    // the old brush back when Paint ends.
    TBrushRecall brush(c.Brush());
    c.Brush().SetStyle(bsClear);
    c.TextOut(r.Left + (r.Width() - e.X) / 2 + shift, r.Top + (r.Height() - e.Y) / 2 + shift,
              "...");
}

namespace {

// Draws with the caption emptied and puts it back on every way out, so that only the glyph shows.
template <class Button> void with_hidden_caption(Button& b, const std::function<void()>& draw) {
    const std::string caption = b.Caption();
    b.SetCaption("");
    try {
        draw();
    } catch (...) {
        b.SetCaption(caption);
        throw;
    }
    b.SetCaption(caption);
}

} // namespace

void TActionSpeedButton::ActionChange(TAction* sender, bool checkDefaults) {
    // The action's image replaces the button's own glyph.
    if (PreferActionGlyph && !checkDefaults)
        Glyph = QImage();
    TSpeedButton::ActionChange(sender, checkDefaults);
}

void TActionSpeedButton::Paint() {
    // The lambda names TSpeedButton::Paint outright, because a virtual call would come back here
    // without end.
    if (HideCaption)
        with_hidden_caption(*this, [this] { TSpeedButton::Paint(); });
    else
        TSpeedButton::Paint();
}

void TActionBitBtn::ActionChange(TAction* sender, bool checkDefaults) {
    // The glyph is emptied before the base class handles the action, so no own image is left by
    // then. With checkDefaults set it is kept.
    if (PreferActionGlyph && !checkDefaults)
        Glyph = QImage();
    TBitBtn::ActionChange(sender, checkDefaults);
}

void TActionBitBtn::DrawItem() {
    if (drawing_)
        return;
    if (!HideCaption) {
        TBitBtn::DrawItem();
        return;
    }
    // Stays set until the caption is back, since restoring it can ask for a drawing just as
    // emptying it can. It is cleared on an exception too, or each later DrawItem would return at
    // once.
    drawing_ = true;
    try {
        with_hidden_caption(*this, [this] { TBitBtn::DrawItem(); });
    } catch (...) {
        drawing_ = false;
        throw;
    }
    drawing_ = false;
}

TColorButton::TColorButton(TComponent* owner)
    : TSpeedButton(owner), dialog_(new TColorDialog(this)) {
    dialog_->SetName("SubColorDialog");
}

void TColorButton::Click() {
    if (dialog_) {
        dialog_->Execute();
        Invalidate();
    }
    // The click handler runs after the dialog has returned, so it can read the chosen colour.
    TSpeedButton::Click();
}

void TColorButton::Paint() {
    TSpeedButton::Paint();
    if (!dialog_)
        return;
    TCanvas& c = *Canvas();
    c.Brush().SetStyle(bsSolid);
    c.Brush().SetColor(dialog_->Color);
    // Painted over the finished face with its edge left visible: a 25 x 25 button is filled from 4
    // to 20 both ways.
    c.FillRect({4, 4, Width() - 5, Height() - 5});
}

void TColorButton::Notification(TComponent* component, TOperation operation) {
    TSpeedButton::Notification(component, operation);
    // The dialog may be destroyed before the button; the null tests in Click and Paint rely on
    // this reset.
    if (operation == opRemove && component == dialog_)
        dialog_ = nullptr;
}

} // namespace Usrvcl
