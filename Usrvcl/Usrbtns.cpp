#include "Usrvcl/Usrbtns.h"

#include <QGuiApplication>
#include <QStyleHints>

#include "platform/vcl/class_registry.h"

namespace Usrvcl {

namespace {

enum class Arrow { Up, Down, Left, Right };

// The face of a push button: raised, pushed or flat, in the button colours.
void DrawFace(TCanvas& c, const TRect& r, bool pushed, bool flat) {
    c.Brush().SetStyle(bsSolid);
    c.Brush().SetColor(clBtnFace);
    c.FillRect(r);
    if (r.Width() < 2 || r.Height() < 2)
        return;
    const TColor light = flat ? clBtnShadow : pushed ? clBtnShadow : clBtnHighlight;
    const TColor dark = flat ? clBtnShadow : pushed ? clBtnHighlight : clBtnShadow;
    auto line = [&c](TColor color, int x0, int y0, int x1, int y1) {
        c.Pen().SetColor(color);
        c.MoveTo(x0, y0);
        c.LineTo(x1, y1);
    };
    line(light, r.Left, r.Top, r.Right - 1, r.Top);
    line(light, r.Left, r.Top, r.Left, r.Bottom - 1);
    line(dark, r.Left, r.Bottom - 1, r.Right - 1, r.Bottom - 1);
    line(dark, r.Right - 1, r.Top, r.Right - 1, r.Bottom - 1);
}

// A scroll-bar arrow: a face with a small triangle pointing the arrow's way.
void DrawArrowFace(TCanvas& c, const TRect& r, Arrow arrow, bool pushed, bool flat, bool inactive) {
    DrawFace(c, r, pushed, flat);
    const int shift = pushed ? 1 : 0;
    const TPoint m((r.Left + r.Right) / 2 + shift, (r.Top + r.Bottom) / 2 + shift);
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

int delay_or_keyboard(unsigned ms) {
    return ms ? static_cast<int>(ms) : Usrbtns::GetKeyboardDelay();
}
int speed_or_keyboard(unsigned ms) {
    return ms ? static_cast<int>(ms) : Usrbtns::GetKeyboardSpeed();
}

} // namespace

int Usrbtns::KeyboardDelayFromSetting(int d) {
    return d * 250 + 250;
}

int Usrbtns::KeyboardSpeedFromSetting(int s) {
    return static_cast<int>(1000 / (s * 27.5 * 0.03125 + 2.5));
}

int Usrbtns::GetKeyboardDelay() {
    return KeyboardDelayFromSetting(1);
}

int Usrbtns::GetKeyboardSpeed() {
    if (auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        const int rate = app->styleHints()->keyboardAutoRepeatRate();
        if (rate > 0)
            return 1000 / rate;
    }
    return KeyboardSpeedFromSetting(31);
}

void Usrbtns::Register() {
    RegisterComponent<TUpDownButton>("User", "TUpDownButton");
}

void TTimerGraphicControl::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
    TGraphicControl::MouseDown(button, shift, x, y);
    pointer_ = {x, y};
    if (!AutoRepeat || button != mbLeft)
        return;
    if (!timer_)
        timer_ = new TTimer(this);
    timer_->SetInterval(delay_or_keyboard(Delay));
    timer_->SetOnTimer([this](TObject* sender) { DoTimer(sender); });
    timer_->SetEnabled(true);
}

void TTimerGraphicControl::MouseMove(TShiftState shift, int x, int y) {
    TGraphicControl::MouseMove(shift, x, y);
    pointer_ = {x, y};
}

void TTimerGraphicControl::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
    TGraphicControl::MouseUp(button, shift, x, y);
    if (button != mbLeft)
        return;
    delete timer_;
    timer_ = nullptr;
}

void TTimerGraphicControl::DoTimer(TObject*) {
    if (!timer_)
        return;
    // The pointer's last position while the button is held: the control has the mouse.
    if (ClientRect().Contains(pointer_)) {
        timer_->SetInterval(speed_or_keyboard(Speed));
        Click();
    } else {
        timer_->SetInterval(delay_or_keyboard(Delay));
    }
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
    TTimerGraphicControl::MouseDown(button, shift, x, y);
    if (button != mbLeft)
        return;
    if (orientation_ == udVertical)
        SetState(y < Height() / 2 ? updUp : updDown);
    else
        SetState(x < Width() / 2 ? updDown : updUp);
    if (shift.Contains(ssDouble))
        MarkClicked();
}

void TCustomUpDownButton::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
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

void TCustomUpDownButton::Click(TUDBtnType button) {
    if (OnUpDownClick)
        OnUpDownClick(this, button);
}

void TCustomUpDownButton::Paint() {
    TCanvas& c = *Canvas();
    TRect r = ClientRect();
    const bool inactive = !Enabled();
    if (sunken_) {
        DrawFace(c, r, true, false);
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
    const bool arrows = orientation_ == udVertical ? Height() >= 18 : Width() >= 18;
    const bool first_pushed = state_ == updUp, second_pushed = state_ == updDown;
    if (!arrows) {
        DrawFace(c, first, first_pushed, flat_);
        DrawFace(c, second, second_pushed, flat_);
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
        DrawFace(c, r, true, false);
        r = {r.Left + 1, r.Top + 1, r.Right - 1, r.Bottom - 1};
    }
    if (style_ == gbsDropDown)
        DrawArrowFace(c, r, Arrow::Down, pressed_, flat_, !Enabled());
    else
        DrawFace(c, r, pressed_, flat_);
    if (style_ != gbsExpand)
        return;
    c.Font().Assign(Font());
    c.Font().SetColor(Enabled() ? clBtnText : clGrayText);
    const TPoint e = c.TextExtent("...");
    const int shift = pressed_ ? 2 : 0;
    TBrushRecall brush(c.Brush());
    c.Brush().SetStyle(bsClear);
    c.TextOut(r.Left + (r.Width() - e.X) / 2 + shift, r.Top + (r.Height() - e.Y) / 2 + shift,
              "...");
}

} // namespace Usrvcl
