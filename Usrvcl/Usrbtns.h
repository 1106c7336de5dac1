#pragma once

// The suite's own buttons: graphic controls that repeat their click while held down, the
// up/down arrow pair of the up-down edit, and a small owner-drawn button.

#include <functional>

#include "platform/vcl/control.h"
#include "platform/vcl/timer.h"

namespace Usrvcl {

namespace Usrbtns {
// The keyboard repeat delay and interval, in milliseconds, from the settings 0..3 and 0..31 as
// the Windows program kept them: delay d gives d x 250 + 250, speed s gives
// 1000 / (s x 27.5 x 0.03125 + 2.5).
int KeyboardDelayFromSetting(int d);
int KeyboardSpeedFromSetting(int s);
// The desktop's values: the repeat rate of the Qt style hints when there is one, else the
// settings 1 (500 ms) and 31 (34 ms). The desktop offers no delay setting to read.
int GetKeyboardDelay();
int GetKeyboardSpeed();
// Puts TUpDownButton on the palette page "User".
void Register();
} // namespace Usrbtns

// A graphic control that clicks again and again while the left button is held on it: after
// Delay, then every Speed milliseconds (the keyboard's values when 0), and not while the
// pointer is outside.
class TTimerGraphicControl : public TGraphicControl {
public:
    explicit TTimerGraphicControl(TComponent* owner) : TGraphicControl(owner) {}

    bool AutoRepeat = true;
    unsigned Delay = 0;
    unsigned Speed = 0;

    void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
    void MouseMove(TShiftState shift, int x, int y) override;
    void MouseUp(TMouseButton button, TShiftState shift, int x, int y) override;
    // The repeat timer's tick.
    void DoTimer(TObject* sender);
    TTimer* RepeatTimer() const { return timer_; }

private:
    TTimer* timer_ = nullptr; // owned as a component while the button is held
    TPoint pointer_;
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

} // namespace Usrvcl
