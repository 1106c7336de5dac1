#pragma once

// Push buttons of the class library: a speed button (a graphic control) and a bitmap button
// (a windowed control), each with a caption, a glyph and an optional linked action whose
// caption, hint, enabled state and image it shows.

#include <QImage>

#include "platform/vcl/action.h"
#include "platform/vcl/control.h"

// The face of a push button: raised, pushed or flat, in the button colours.
void DrawButtonFace(TCanvas& canvas, const TRect& r, bool pushed, bool flat);

// What a button with a linked action does when the action changes.
class TActionClient {
public:
    TActionClient() = default;
    TActionClient(const TActionClient&) = delete;
    TActionClient& operator=(const TActionClient&) = delete;
    virtual ~TActionClient();
    TAction* Action() const { return action_; }
    // Links the action and takes over its settings.
    void SetAction(TAction* action);
    // Takes over the action's settings: all of them, or with checkDefaults only those the
    // button has left at their defaults.
    virtual void ActionChange(TAction* sender, bool checkDefaults) = 0;
    // The action's checked, enabled or visible state changed.
    virtual void ActionStateChanged(TAction* sender) = 0;

private:
    friend class TAction;
    TAction* action_ = nullptr;
};

class TSpeedButton : public TGraphicControl, public TActionClient {
public:
    explicit TSpeedButton(TComponent* owner);

    QImage Glyph;
    bool Flat = false;
    bool Down() const { return down_; }

    void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
    void MouseUp(TMouseButton button, TShiftState shift, int x, int y) override;
    void ActionChange(TAction* sender, bool checkDefaults) override;
    void ActionStateChanged(TAction* sender) override;
    void Click() override;

protected:
    void Paint() override;

private:
    bool down_ = false;
};

class TBitBtn : public TCustomControl, public TActionClient {
public:
    explicit TBitBtn(TComponent* owner);

    QImage Glyph;
    void ActionChange(TAction* sender, bool checkDefaults) override;
    void ActionStateChanged(TAction* sender) override;
    void Click() override;
    // The owner-draw request of the button window.
    virtual void DrawItem();

protected:
    void Paint() override { DrawItem(); }
};

// Draws glyph and caption centred in r, the glyph left of the caption.
void DrawButtonContent(TCanvas& canvas, const TRect& r, const QImage& glyph,
                       const std::string& caption, const TFont& font);
