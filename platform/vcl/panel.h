#pragma once

// A panel (a plain windowed area in its colour, holding other controls) and a splitter that
// resizes the control aligned just before it when dragged.

#include "platform/vcl/control.h"

class TPanel : public TCustomControl {
public:
    explicit TPanel(TComponent* owner);

protected:
    void Paint() override;
};

class TSplitter : public TGraphicControl {
public:
    explicit TSplitter(TComponent* owner);

    // The control that the splitter resizes: the nearest visible one aligned to the same side
    // before it (left of a left-aligned splitter).
    TControl* ResizedControl() const;

    void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
    void MouseMove(TShiftState shift, int x, int y) override;
    void MouseUp(TMouseButton button, TShiftState shift, int x, int y) override;

protected:
    void Paint() override;

private:
    bool dragging_ = false;
    int grip_ = 0;
};
