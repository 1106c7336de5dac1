#pragma once

// List boxes that show an item's full text as a hint when the item is clipped, can clear their
// selection by a second click or Escape, and a list box that draws each item with a radio
// button, so that it reads like a radio group whose choices can scroll.

#include <functional>

#include "platform/vcl/hint.h"
#include "platform/vcl/keys.h"
#include "platform/vcl/list_box.h"

namespace Usrvcl {

using TItemHintEvent =
    std::function<void(TObject* sender, int index, std::string& hint, TPoint& pos)>;

// The hint and deselection behaviour, shared by the plain and the check list box.
template <class Base> class THintListBoxBehavior : public Base {
public:
    explicit THintListBoxBehavior(TComponent* owner) : Base(owner) {}

    bool AutoDeselect = false;
    bool ShowItemHint = true;
    TItemHintEvent OnItemHint;

    virtual void ItemHint(int index, std::string& hint, TPoint& pos) {
        if (OnItemHint)
            OnItemHint(this, index, hint, pos);
    }
    virtual std::string GetItemText(int index) { return this->ItemText(index); }
    virtual TRect GetItemTextRect(int index) { return this->ItemRect(index); }

    // Answers the hint request over an item whose text is clipped: 0 to show it below the
    // item's text.
    int CMHintShow(THintInfo& info) override {
        const int index = this->ItemAtPos(info.CursorPos, true);
        if (!ShowItemHint || index < 0)
            return Base::CMHintShow(info);
        const TRect r = GetItemTextRect(index);
        std::string hint = GetItemText(index);
        TPoint pos = this->ClientToScreen({r.Left + 1, r.Bottom + 1});
        ItemHint(index, hint, pos);
        if (hint == GetItemText(index)) {
            this->Canvas()->Font().Assign(this->Font());
            const TPoint e = this->Canvas()->TextExtent(hint);
            if (e.X < r.Width() && e.Y < r.Height())
                hint.clear();
        }
        return ShowStickyHint(info, r, pos, hint);
    }

    // With AutoDeselect (single selection), a click on the selected item clears the selection.
    void Click() override {
        if (Deselecting() && this->ItemIndex() == last_selected_)
            this->SetItemIndex(-1);
        Base::Click();
    }

protected:
    void SelectionChanged() override {
        Base::SelectionChanged();
        last_selected_ = this->ItemIndex();
    }
    void KeyDown(unsigned short& key, TShiftState shift) override {
        Base::KeyDown(key, shift);
        const bool modifiers =
            shift.Contains(ssShift) || shift.Contains(ssCtrl) || shift.Contains(ssAlt);
        if (Deselecting() && key == VK_ESCAPE && !modifiers) {
            last_selected_ = -1;
            this->SetItemIndex(-1);
            key = 0;
        }
    }

private:
    bool Deselecting() const { return !this->MultiSelect && AutoDeselect; }

    int last_selected_ = -1;
};

class TCustomHintListBox : public THintListBoxBehavior<TCustomListBox> {
public:
    using THintListBoxBehavior::THintListBoxBehavior;
};

class TCustomHintCheckListBox : public THintListBoxBehavior<TCheckListBox> {
public:
    using THintListBoxBehavior::THintListBoxBehavior;
    // The item less its check box; header items keep the whole row.
    TRect GetItemTextRect(int index) override;
};

class THintCheckListBox : public TCustomHintCheckListBox {
public:
    using TCustomHintCheckListBox::TCustomHintCheckListBox;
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
// Puts THintListBox, THintCheckListBox and TRadioListBox on the palette page "User".
void Register();
} // namespace Usrlbxs

} // namespace Usrvcl
