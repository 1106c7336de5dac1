#pragma once

// Tool bars: a control bar that holds tool bars where their bounds put them, tool bars that
// line up their buttons from left to right, and tool buttons that show an action (its image
// from the tool bar's image list, else its caption) or act as dividers.

#include <map>

#include "platform/vcl/buttons.h"
#include "platform/vcl/control.h"

class TImageList;

// Holds tool bars at their own positions; grows to the lowest of them when AutoSize is set.
// The bars keep the places their owner gave them as their design; the line-up moves them from
// there only as far as the width and the bars beside them need.
class TControlBar : public TCustomControl {
public:
    explicit TControlBar(TComponent* owner);
    bool AutoSize = true;
    // Sets the height from the visible tool bars (at least one row).
    void AdjustSize();
    // Moves the visible tool bars of each row to the right as far as needed for none to
    // cover the one before it; a row that overlaps the one above it goes below it; a bar that
    // would pass the right edge goes to a row below (or, first in its row, left to fit).
    void LineUpBars();

protected:
    void Paint() override;
    void Resized() override;

private:
    struct Place {
        int left = 0;
        int top = 0;
    };
    // Where the bar's owner put it, as against where the line-up moved it.
    Place DesignPlace(const TControl* bar);
    void ForgetGoneBars();

    bool lining_up_ = false;
    int width_arranged_ = -1;
    std::map<const TControl*, Place> design_;
    std::map<const TControl*, Place> placed_;
};

enum TToolButtonStyle { tbsButton, tbsDropDown, tbsSeparator, tbsDivider };

class TToolBar : public TCustomControl {
public:
    explicit TToolBar(TComponent* owner);

    TImageList* Images = nullptr;
    bool Flat = true;
    bool Wrapable = true;
    bool AutoSize = false;
    bool GradientVertical = false;
    int ButtonWidth = 23;
    int ButtonHeight = 22;

    int ButtonCount() const;
    class TToolButton* Buttons(int index) const;
    // Whether any of its buttons is shown.
    bool ShowsButtons() const;
    // Places the buttons from left to right in the order they were put on the bar, in a
    // control bar on as many lines as its width needs; with AutoSize the bar then fits them.
    void ArrangeButtons();

protected:
    void Paint() override;
    void Resized() override;

private:
    int FaceWidth(class TToolButton& button) const;
    bool arranging_ = false;
};

class TToolButton : public TGraphicControl, public TActionClient {
public:
    explicit TToolButton(TComponent* owner);

    TToolButtonStyle Style() const { return style_; }
    void SetStyle(TToolButtonStyle style);
    // Puts the button on a tool bar, after its other buttons.
    void SetParent(TWinControl* parent) override;

    void ActionChange(TAction* sender, bool checkDefaults) override;
    void ActionStateChanged(TAction* sender) override;
    void Click() override;

protected:
    void Paint() override;

private:
    TToolButtonStyle style_ = tbsButton;
};
