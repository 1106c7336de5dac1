#pragma once

// A single-line edit: text, focus, keys and the formatting rectangle (the part of the client
// area the text occupies). The window system delivers focus and keys through SetFocus,
// KillFocus, DispatchKeyDown and DispatchKeyPress; typed characters go to the end of the text.

#include <string>

#include "platform/vcl/control.h"
#include "platform/vcl/keys.h"

class TCustomEdit : public TWinControl {
public:
    explicit TCustomEdit(TComponent* owner);

    const std::string& Text() const { return text_; }
    // Runs Change when the text differs.
    void SetText(const std::string& text);
    bool Focused() const { return focused_; }
    void SetFocus();
    void KillFocus();
    TRect FormatRect() const { return format_rect_; }
    // The edit's set-formatting-rectangle message.
    virtual void SetFormatRect(const TRect& r);

    // A key: KeyDown may consume it by setting it to 0. A character: KeyPress may consume it
    // by setting it to 0; otherwise it is typed (backspace removes the last character).
    void DispatchKeyDown(unsigned short key, TShiftState shift);
    void DispatchKeyPress(char key);

    TNotifyEvent OnChange;
    TNotifyEvent OnEnter;
    TNotifyEvent OnExit;

    void PublishProperties(TPropList& list) override;

protected:
    virtual void Change();
    virtual void DoEnter();
    virtual void DoExit();
    virtual void KeyDown(unsigned short& key, TShiftState shift);
    virtual void KeyPress(char& key);
    void Resized() override;

private:
    std::string text_;
    bool focused_ = false;
    TRect format_rect_;
};
