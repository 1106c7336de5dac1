#pragma once

// The suite's own buttons: graphic controls that repeat their click while held down, the
// up/down arrow pair of the up-down edit, and a small owner-drawn button.

#include <functional>

#include "platform/vcl/buttons.h"
#include "platform/vcl/color_dialog.h"
#include "platform/vcl/control.h"
#include "platform/vcl/timer.h"

namespace Usrvcl {

namespace Usrbtns {
// The keyboard repeat delay and interval, in milliseconds, from the stored settings 0..3 and
// 0..31: delay d gives d x 250 + 250, speed s gives
// 1000 / (s x 27.5 x 0.03125 + 2.5).
int KeyboardDelayFromSetting(int d);
int KeyboardSpeedFromSetting(int s);
// The desktop's values: the repeat rate of the Qt style hints when there is one, else the
// settings 1 (500 ms) and 31 (34 ms). The desktop offers no delay setting to read.
int GetKeyboardDelay();
int GetKeyboardSpeed();
// Puts TActionSpeedButton, TTimerBitBtn, TTimerSpeedButton, TUpDownButton and TColorButton on
// the palette page "User".
void Register();
} // namespace Usrbtns

// Repeats the click while the left button is held on the control: after Delay, then every
// Speed milliseconds (the keyboard's values when 0), and not while the pointer is outside.
template <class Base> class TAutoRepeat : public Base {
public:
    explicit TAutoRepeat(TComponent* owner) : Base(owner) {}

    bool AutoRepeat = true;
    unsigned Delay = 0;
    unsigned Speed = 0;

    void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override {
        Base::MouseDown(button, shift, x, y);
        pointer_ = {x, y};
        if (!AutoRepeat || button != mbLeft)
            return;
        if (!timer_)
            timer_ = new TTimer(this);
        timer_->SetInterval(Interval(Delay, Usrbtns::GetKeyboardDelay));
        timer_->SetOnTimer([this](TObject* sender) { DoTimer(sender); });
        timer_->SetEnabled(true);
    }
    void MouseMove(TShiftState shift, int x, int y) override {
        Base::MouseMove(shift, x, y);
        pointer_ = {x, y};
    }
    void MouseUp(TMouseButton button, TShiftState shift, int x, int y) override {
        Base::MouseUp(button, shift, x, y);
        if (button != mbLeft)
            return;
        delete timer_;
        timer_ = nullptr;
    }
    // The repeat timer's tick. The pointer is the one last seen while the button is held: the
    // control has the mouse.
    void DoTimer(TObject*) {
        if (!timer_)
            return;
        if (this->ClientRect().Contains(pointer_)) {
            timer_->SetInterval(Interval(Speed, Usrbtns::GetKeyboardSpeed));
            this->Click();
        } else {
            timer_->SetInterval(Interval(Delay, Usrbtns::GetKeyboardDelay));
        }
    }
    TTimer* RepeatTimer() const { return timer_; }

private:
    static int Interval(unsigned ms, int (*keyboard)()) {
        return ms ? static_cast<int>(ms) : keyboard();
    }

    TTimer* timer_ = nullptr; // owned as a component while the button is held
    TPoint pointer_;
};

class TTimerGraphicControl : public TAutoRepeat<TGraphicControl> {
public:
    using TAutoRepeat::TAutoRepeat;
};

enum TUDOrientation { udHorizontal, udVertical };
enum TUDBtnType { btNext, btPrev };
enum TUpDownDirection { updNone, updUp, updDown };

using TUDClickEvent = std::function<void(TObject* sender, TUDBtnType button)>;

class TCustomUpDownButton : public TTimerGraphicControl {
public:
    explicit TCustomUpDownButton(TComponent* owner);

    TUDOrientation Orientation() const { return orientation_; }
    void SetOrientation(TUDOrientation v);
    bool Flat() const { return flat_; }
    void SetFlat(bool v);
    bool Sunken() const { return sunken_; }
    void SetSunken(bool v);
    TUpDownDirection State() const { return state_; }

    void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
    void MouseUp(TMouseButton button, TShiftState shift, int x, int y) override;
    void Click() override;
    // The own click, with the half that was pressed.
    virtual void Click(TUDBtnType button);

    TUDClickEvent OnUpDownClick;

protected:
    void Paint() override;

private:
    void SetState(TUpDownDirection v);

    TUDOrientation orientation_ = udVertical;
    bool flat_ = false;
    bool sunken_ = false;
    TUpDownDirection state_ = updNone;
};

class TUpDownButton : public TCustomUpDownButton {
public:
    using TCustomUpDownButton::TCustomUpDownButton;
};

enum TGraphicButtonStyle { gbsNone, gbsDropDown, gbsExpand };

class TCustomGraphicButton : public TGraphicControl {
public:
    explicit TCustomGraphicButton(TComponent* owner);

    TGraphicButtonStyle Style() const { return style_; }
    void SetStyle(TGraphicButtonStyle v);
    bool Flat() const { return flat_; }
    void SetFlat(bool v);
    bool Sunken() const { return sunken_; }
    void SetSunken(bool v);
    bool Pressed() const { return pressed_; }

    void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
    void MouseUp(TMouseButton button, TShiftState shift, int x, int y) override;

protected:
    void Paint() override;

private:
    void SetPressed(bool v);

    TGraphicButtonStyle style_ = gbsExpand;
    bool flat_ = false;
    bool sunken_ = false;
    bool pressed_ = false;
};

class TGraphicButton : public TCustomGraphicButton {
public:
    using TCustomGraphicButton::TCustomGraphicButton;
};

// A speed button that follows its action's image and can hide its caption, so that only the
// glyph shows while Caption keeps its value.
class TActionSpeedButton : public TSpeedButton {
public:
    explicit TActionSpeedButton(TComponent* owner) : TSpeedButton(owner) {}
    bool HideCaption = true;
    bool PreferActionGlyph = true;
    void ActionChange(TAction* sender, bool checkDefaults) override;

protected:
    void Paint() override;
};

class TActionBitBtn : public TBitBtn {
public:
    explicit TActionBitBtn(TComponent* owner) : TBitBtn(owner) {}
    bool HideCaption = false;
    bool PreferActionGlyph = true;
    void ActionChange(TAction* sender, bool checkDefaults) override;
    void DrawItem() override;

private:
    bool drawing_ = false; // changing the caption asks for a drawing: ignored meanwhile
};

class TTimerSpeedButton : public TAutoRepeat<TActionSpeedButton> {
public:
    using TAutoRepeat::TAutoRepeat;
};

class TTimerBitBtn : public TAutoRepeat<TActionBitBtn> {
public:
    using TAutoRepeat::TAutoRepeat;
};

// A speed button that opens a colour dialog and shows the chosen colour.
class TColorButton : public TSpeedButton {
public:
    explicit TColorButton(TComponent* owner);
    // The dialog, "SubColorDialog"; null once it was destroyed.
    TColorDialog* ColorDialog() const { return dialog_; }
    // Runs the dialog, then the button's own click, whatever the user chose.
    void Click() override;

protected:
    void Paint() override;
    void Notification(TComponent* component, TOperation operation) override;

private:
    TColorDialog* dialog_; // owned as a component
};

} // namespace Usrvcl
