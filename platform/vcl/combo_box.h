#pragma once

// A combo box: an edit text with a list of items that drops down. The window system never
// makes the dropped list narrower than the box itself.

#include <string>

#include "platform/vcl/control.h"
#include "platform/vcl/strings.h"

class TCustomComboBox : public TWinControl {
public:
    explicit TCustomComboBox(TComponent* owner);

    TStrings& Items() { return items_; }
    const std::string& Text() const { return text_; }
    void SetText(const std::string& text) { text_ = text; }
    int ItemIndex() const { return item_index_; }
    void SetItemIndex(int index);
    // The width of the dropped list; at least the box's own width.
    int DroppedWidth() const { return dropped_width_; }
    void SetDroppedWidth(int width);
    // A canvas for measuring texts in the box's font.
    TCanvas& MeasureCanvas();

    // Opens the list.
    virtual void DropDown();
    TNotifyEvent OnDropDown;

private:
    TStrings items_;
    std::string text_;
    int item_index_ = -1;
    int dropped_width_ = 0;
    TCanvas measure_;
};
