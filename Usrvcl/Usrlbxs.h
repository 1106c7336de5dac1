#pragma once

// List boxes that show an item's full text as a hint when the item is clipped, can clear their
// selection by a second click or Escape, and a list box that draws each item with a radio
// button, so that it reads like a radio group whose choices can scroll.

#include <functional>

#include "platform/vcl/hint.h"
#include "platform/vcl/list_box.h"

namespace Usrvcl {

using TItemHintEvent =
    std::function<void(TObject* sender, int index, std::string& hint, TPoint& pos)>;

class TCustomHintListBox : public TCustomListBox {
public:
    explicit TCustomHintListBox(TComponent* owner) : TCustomListBox(owner) {}

    bool AutoDeselect = false;
    bool ShowItemHint = true;
    TItemHintEvent OnItemHint;

    virtual void ItemHint(int index, std::string& hint, TPoint& pos);
    virtual std::string GetItemText(int index) { return ItemText(index); }
    virtual TRect GetItemTextRect(int index) { return ItemRect(index); }
    // Answers the hint request over an item whose text is clipped: 0 to show it.
    virtual int CMHintShow(THintInfo& info);

    // With AutoDeselect (single selection), a click on the selected item clears the selection.
    void Click() override;

protected:
    void SelectionChanged() override;
    void KeyDown(unsigned short& key, TShiftState shift) override;

private:
    int last_selected_ = -1;
};

class THintListBox : public TCustomHintListBox {
public:
    using TCustomHintListBox::TCustomHintListBox;
};

class TCustomRadioListBox : public TCustomHintListBox {
public:
    explicit TCustomRadioListBox(TComponent* owner);
    TRect GetItemTextRect(int index) override;

protected:
    void DrawItem(int index, const TRect& rect, unsigned state) override;
    // Draws the radio button at the left of r and narrows r by it.
    virtual void DrawItemRadio(TRect& r, unsigned state);
    virtual void DrawItemText(const TRect& r, const std::string& text);
};

class TRadioListBox : public TCustomRadioListBox {
public:
    using TCustomRadioListBox::TCustomRadioListBox;
};

namespace Usrlbxs {
// Puts THintListBox and TRadioListBox on the palette page "User".
void Register();
} // namespace Usrlbxs

} // namespace Usrvcl
