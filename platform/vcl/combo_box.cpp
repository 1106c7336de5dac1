#include "platform/vcl/combo_box.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QSignalBlocker>
#include <algorithm>

#include "platform/vcl/application.h"

// The native widget: Qt shows the list and takes the user's choice; the box keeps the items
// and hears the choice, the opening and the closing.
class ComboBoxWidget : public QComboBox {
public:
    explicit ComboBoxWidget(TCustomComboBox& box) : box_(&box) {
        setFocusPolicy(Qt::ClickFocus);
        connect(this, qOverload<int>(&QComboBox::activated), this, [this](int index) {
            if (box_)
                CallGuarded([&] { box_->WidgetChose(index); });
        });
    }
    // The box is going away: signals that still arrive are left to Qt.
    void Detach() { box_ = nullptr; }

    void showPopup() override {
        if (box_)
            CallGuarded([&] { box_->WidgetDropped(true); });
        if (box_) {
            // Items changed through the plain string list interface are caught up here.
            if (count() != box_->Items().Count())
                box_->SyncWidget();
            view()->setMinimumWidth(box_->DroppedWidth());
        }
        QComboBox::showPopup();
    }
    void hidePopup() override {
        QComboBox::hidePopup();
        if (box_)
            CallGuarded([&] { box_->WidgetDropped(false); });
    }

private:
    TCustomComboBox* box_;
};

void TCustomComboBox::TItems::Put(int index, const std::string& line) {
    TStrings::Put(index, line);
    box_.ItemsChanged();
}

int TCustomComboBox::TItems::Add(const std::string& line) {
    const int index = TStrings::Add(line);
    box_.ItemsChanged();
    return index;
}

void TCustomComboBox::TItems::Insert(int index, const std::string& line) {
    TStrings::Insert(index, line);
    box_.ItemsChanged();
}

void TCustomComboBox::TItems::Delete(int index) {
    TStrings::Delete(index);
    box_.ItemsChanged();
}

void TCustomComboBox::TItems::Clear() {
    TStrings::Clear();
    box_.ItemsChanged();
}

void TCustomComboBox::TItems::Assign(const TStrings& source) {
    TStrings::Assign(source);
    box_.ItemsChanged();
}

void TCustomComboBox::TItems::SetText(const std::string& text) {
    TStrings::SetText(text);
    box_.ItemsChanged();
}

void TCustomComboBox::TItems::SetCommaText(const std::string& text) {
    TStrings::SetCommaText(text);
    box_.ItemsChanged();
}

TCustomComboBox::TCustomComboBox(TComponent* owner) : TWinControl(owner), items_(*this) {
    SetColor(clWindow);
    SetBounds(0, 0, 145, 21);
}

TCustomComboBox::~TCustomComboBox() {
    if (widget_)
        widget_->Detach();
}

void TCustomComboBox::SetItemIndex(int index) {
    item_index_ = index >= 0 && index < items_.Count() ? index : -1;
    if (item_index_ >= 0)
        text_ = items_[item_index_];
    SyncChoice();
}

void TCustomComboBox::SetDroppedWidth(int width) {
    dropped_width_ = std::max(width, Width());
}

void TCustomComboBox::SetDropDownCount(int count) {
    drop_down_count_ = std::max(1, count);
    if (widget_)
        widget_->setMaxVisibleItems(drop_down_count_);
}

TCanvas& TCustomComboBox::MeasureCanvas() {
    measure_.Font().Assign(Font());
    return measure_;
}

void TCustomComboBox::DropDown() {
    if (OnDropDown)
        OnDropDown(this);
}

void TCustomComboBox::CloseUp() {
    if (OnCloseUp)
        OnCloseUp(this);
}

void TCustomComboBox::Select() {
    if (OnSelect)
        OnSelect(this);
    else
        Change();
}

void TCustomComboBox::Change() {
    if (OnChange)
        OnChange(this);
}

QComboBox* TCustomComboBox::Widget() {
    Handle();
    return widget_;
}

std::unique_ptr<QWidget> TCustomComboBox::CreateWidget() {
    auto widget = std::make_unique<ComboBoxWidget>(*this);
    widget_ = widget.get();
    widget_->setMaxVisibleItems(drop_down_count_);
    SyncWidget();
    return widget;
}

void TCustomComboBox::Resized() {
    dropped_width_ = std::max(dropped_width_, Width());
}

void TCustomComboBox::ItemsChanged() {
    // A choice beyond the items that are left is no choice.
    if (item_index_ >= items_.Count())
        item_index_ = -1;
    SyncWidget();
}

void TCustomComboBox::SyncWidget() {
    if (!widget_)
        return;
    const QSignalBlocker quiet(widget_);
    widget_->clear();
    for (const std::string& line : items_.Lines())
        widget_->addItem(QString::fromStdString(line));
    widget_->setCurrentIndex(item_index_);
}

void TCustomComboBox::SyncChoice() {
    if (!widget_)
        return;
    const QSignalBlocker quiet(widget_);
    widget_->setCurrentIndex(item_index_);
}

void TCustomComboBox::WidgetChose(int index) {
    item_index_ = index >= 0 && index < items_.Count() ? index : -1;
    if (item_index_ >= 0)
        text_ = items_[item_index_];
    Click();
    Select();
    // A handler may have chosen another item, or none: the window shows what the box holds.
    SyncChoice();
}

void TCustomComboBox::WidgetDropped(bool dropped) {
    if (dropped == dropped_down_)
        return;
    dropped_down_ = dropped;
    if (dropped)
        DropDown();
    else
        CloseUp();
}
