#pragma once

// A drop-down list: a list of items of which one may be chosen, and the chosen item's text.
// The box keeps the items, the choice and the text itself; its window is a QComboBox, made on
// first use, that shows them and lets the user choose. A choice the user makes runs Select
// (OnSelect, or OnChange when no OnSelect is bound, as the class library did) after OnClick;
// choosing from the program (SetItemIndex) runs no event. Opening and closing the list run
// OnDropDown and OnCloseUp. The window system never makes the dropped list narrower than the
// box itself.

#include <memory>
#include <string>

#include "platform/vcl/control.h"
#include "platform/vcl/strings.h"

class QComboBox;
class ComboBoxWidget;

class TCustomComboBox : public TWinControl {
public:
    // The items of a box: a string list that shows every change in the box's window.
    class TItems : public TStrings {
    public:
        explicit TItems(TCustomComboBox& box) : box_(box) {}
        void Put(int index, const std::string& line);
        int Add(const std::string& line);
        void Insert(int index, const std::string& line);
        void Delete(int index);
        void Clear();
        void Assign(const TStrings& source);
        void SetText(const std::string& text);
        void SetCommaText(const std::string& text);

    private:
        TCustomComboBox& box_;
    };

    explicit TCustomComboBox(TComponent* owner);
    ~TCustomComboBox() override;

    TItems& Items() { return items_; }
    const TItems& Items() const { return items_; }
    const std::string& Text() const { return text_; }
    void SetText(const std::string& text) { text_ = text; }
    // The chosen item, -1 none; an index outside the items chooses none.
    int ItemIndex() const { return item_index_; }
    void SetItemIndex(int index);
    // The width of the dropped list; at least the box's own width.
    int DroppedWidth() const { return dropped_width_; }
    void SetDroppedWidth(int width);
    // How many items the dropped list shows before it scrolls.
    int DropDownCount() const { return drop_down_count_; }
    void SetDropDownCount(int count);
    // Whether the list is dropped down now.
    bool DroppedDown() const { return dropped_down_; }
    // A canvas for measuring texts in the box's font.
    TCanvas& MeasureCanvas();

    // Opens the list (OnDropDown); CloseUp runs OnCloseUp when it closes.
    virtual void DropDown();
    virtual void CloseUp();
    // The user chose an item: OnSelect, or OnChange when no OnSelect is bound.
    virtual void Select();
    virtual void Change();
    TNotifyEvent OnDropDown;
    TNotifyEvent OnCloseUp;
    TNotifyEvent OnSelect;
    TNotifyEvent OnChange;

    // The native widget (made on first use).
    QComboBox* Widget();

protected:
    std::unique_ptr<QWidget> CreateWidget() override;
    void Resized() override;

private:
    friend class ComboBoxWidget;
    // The window shows the items and the choice again.
    void ItemsChanged();
    void SyncWidget();
    void SyncChoice();
    // The user chose the item at `index` in the window.
    void WidgetChose(int index);
    void WidgetDropped(bool dropped);

    TItems items_;
    std::string text_;
    int item_index_ = -1;
    int dropped_width_ = 0;
    int drop_down_count_ = 8;
    bool dropped_down_ = false;
    TCanvas measure_;
    ComboBoxWidget* widget_ = nullptr;
};
