/*
 * Keeps a tree of menu items and reports its changes to the menu that holds the root. Setters,
 * insertion and removal call Changed, which climbs the parent links, so an item in a detached tree
 * reports to nobody. Parents and children hold each other by plain pointers, which insertion,
 * removal and destruction keep in step. The Shown getters combine an item's own values with its
 * action's.
 */
#include "platform/vcl/menus.h"

#include <algorithm>

#include "platform/vcl/action.h"
#include "platform/vcl/exceptions.h"

namespace {

void check_index(int index, int count) {
    if (index < 0 || index >= count)
        throw EListError("List index out of bounds (" + std::to_string(index) + ")");
}

} // namespace

// Drops the ampersand that marks a hotkey and keeps the character after it: "&File" gives "File",
// "A && B" gives "A & B". One at the very end is kept.
std::string StripHotkey(const std::string& caption) {
    std::string shown;
    for (std::size_t i = 0; i < caption.size(); ++i) {
        if (caption[i] == '&' && i + 1 < caption.size())
            ++i;
        shown += caption[i];
    }
    return shown;
}

TMenuItem::~TMenuItem() {
    // Children are orphaned, not deleted here; a link left behind would have them call Remove on a
    // dead parent.
    for (TMenuItem* item : items_)
        item->parent_ = nullptr;
    if (parent_)
        parent_->Remove(this);
}

void TMenuItem::Changed() {
    const TMenuItem* root = this;
    while (root->parent_)
        root = root->parent_;
    if (root->menu_)
        root->menu_->Changed();
}

void TMenuItem::SetCaption(const std::string& v) {
    if (SetIfChanged(caption_, v))
        Changed();
}

void TMenuItem::SetVisible(bool v) {
    if (SetIfChanged(visible_, v))
        Changed();
}

void TMenuItem::SetEnabled(bool v) {
    if (SetIfChanged(enabled_, v))
        Changed();
}

void TMenuItem::SetChecked(bool v) {
    if (SetIfChanged(checked_, v))
        Changed();
}

void TMenuItem::SetRightJustify(bool v) {
    if (SetIfChanged(right_justify_, v))
        Changed();
}

void TMenuItem::SetAction(TAction* action) {
    if (SetIfChanged(action_, action))
        Changed();
}

std::string TMenuItem::ShownCaption() const {
    return action_ ? action_->Caption : caption_;
}

bool TMenuItem::ShownVisible() const {
    return visible_ && (!action_ || action_->Visible);
}

bool TMenuItem::ShownEnabled() const {
    return enabled_ && (!action_ || action_->Enabled);
}

bool TMenuItem::ShownChecked() const {
    return checked_ || (action_ && action_->Checked);
}

TMenuItem* TMenuItem::Items(int index) const {
    check_index(index, Count());
    return items_[static_cast<std::size_t>(index)];
}

int TMenuItem::IndexOf(const TMenuItem* item) const {
    const auto it = std::find(items_.begin(), items_.end(), item);
    return it == items_.end() ? -1 : static_cast<int>(it - items_.begin());
}

void TMenuItem::Add(TMenuItem* item) {
    Insert(Count(), item);
}

void TMenuItem::Insert(int index, TMenuItem* item) {
    // One past the last is allowed, to append. Checked before the item leaves its old parent, so a
    // bad index throws with the tree untouched.
    check_index(index, Count() + 1);
    if (item->parent_)
        item->parent_->Remove(item);
    items_.insert(items_.begin() + index, item);
    item->parent_ = this;
    Changed();
}

void TMenuItem::Remove(TMenuItem* item) {
    const int index = IndexOf(item);
    if (index < 0)
        return;
    items_.erase(items_.begin() + index);
    item->parent_ = nullptr;
    Changed();
}

void TMenuItem::Delete(int index) {
    // The destructor takes the item out of items_ through Remove, so no erase follows.
    delete Items(index);
}

void TMenuItem::Click() {
    // An action takes the click alone; OnClick is then not called.
    if (action_)
        action_->Execute();
    else if (OnClick)
        OnClick(this);
}

void TMenuItem::PublishProperties(TPropList& list) {
    TComponent::PublishProperties(list);
    list.AddString(
        "Caption", [this] { return caption_; }, [this](const std::string& v) { SetCaption(v); });
    list.AddString(
        "Hint", [this] { return Hint; }, [this](const std::string& v) { Hint = v; });
}

TMainMenu::TMainMenu(TComponent* owner) : TComponent(owner), root_(nullptr) {
    // Without this link Changed would find no menu at the root to tell.
    root_.menu_ = this;
}
