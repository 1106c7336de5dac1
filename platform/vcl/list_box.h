#pragma once

// A list box: items drawn one per row of ItemHeight pixels from TopIndex on, a selected item
// (or none, -1), owner drawing and virtual items supplied on request. It paints into its own
// image through its canvas, as the graphic controls do. The window system reports a user's
// selection through UserSelect and keys through DispatchKeyDown.

#include <functional>
#include <string>
#include <vector>

#include "platform/vcl/control.h"
#include "platform/vcl/strings.h"

enum TListBoxStyle {
    lbStandard,
    lbOwnerDrawFixed,
    lbOwnerDrawVariable,
    lbVirtual,
    lbVirtualOwnerDraw
};

enum TOwnerDrawStateFlag : unsigned { odSelected = 1u << 0, odFocused = 1u << 1 };

using TLBGetDataEvent = std::function<void(TObject* sender, int index, std::string& data)>;
using TDrawItemEvent =
    std::function<void(TObject* control, int index, const TRect& rect, unsigned state)>;

class TCustomListBox : public TCustomControl {
public:
    explicit TCustomListBox(TComponent* owner);

    TStrings& Items() { return items_; }
    // The number of items: Count for the virtual styles, else the lines of Items.
    int ItemCount() const;
    int Count = 0;
    int ItemIndex() const { return item_index_; }
    void SetItemIndex(int index);
    bool MultiSelect = false;
    TListBoxStyle Style = lbStandard;
    int ItemHeight = 16;
    int TopIndex = 0;

    TRect ItemRect(int index) const;
    // The item under a client point; -1 when none (or past the items, with existing).
    int ItemAtPos(const TPoint& p, bool existing) const;

    // A user's click on an item: selects it and raises the selection-change notification.
    void UserSelect(int index);
    // A left press on an item selects it, as the list window does.
    void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
    void DispatchKeyDown(unsigned short key, TShiftState shift);

    TLBGetDataEvent OnData;
    TDrawItemEvent OnDrawItem;

protected:
    // The selection-change notification from the list window; raises Click.
    virtual void SelectionChanged();
    virtual void KeyDown(unsigned short& key, TShiftState shift);
    virtual void DrawItem(int index, const TRect& rect, unsigned state);
    // Draws every visible row.
    void Paint() override;
    // The text of an item: OnData's for the virtual styles, else the line of Items.
    std::string ItemText(int index) const;

private:
    TStrings items_;
    int item_index_ = -1;
};

// A list box with a check box before each item; header items have none.
class TCheckListBox : public TCustomListBox {
public:
    explicit TCheckListBox(TComponent* owner) : TCustomListBox(owner) {}

    bool Checked(int index) const;
    void SetChecked(int index, bool checked);
    bool Header(int index) const;
    void SetHeader(int index, bool header);
    // The width the check box takes at the left of an item.
    int CheckWidth() const { return 16; }

protected:
    void DrawItem(int index, const TRect& rect, unsigned state) override;

private:
    std::vector<char> checked_;
    std::vector<char> header_;
};
