#include "platform/vcl/status_bar.h"

#include "platform/vcl/exceptions.h"

TStatusPanel* TStatusPanels::Add() {
    panels_.push_back(std::make_unique<TStatusPanel>(next_id_++));
    return panels_.back().get();
}

void TStatusPanels::CheckIndex(int index) const {
    if (index < 0 || index >= Count())
        throw EListError("List index out of bounds (" + std::to_string(index) + ")");
}

void TStatusPanels::Delete(int index) {
    CheckIndex(index);
    panels_.erase(panels_.begin() + index);
}

void TStatusPanels::Move(int from, int to) {
    CheckIndex(from);
    CheckIndex(to);
    auto panel = std::move(panels_[static_cast<std::size_t>(from)]);
    panels_.erase(panels_.begin() + from);
    panels_.insert(panels_.begin() + to, std::move(panel));
}

TStatusPanel* TStatusPanels::Items(int index) const {
    CheckIndex(index);
    return panels_[static_cast<std::size_t>(index)].get();
}

TStatusPanel* TStatusPanels::FindItemID(int id) const {
    for (const auto& p : panels_)
        if (p->ID() == id)
            return p.get();
    return nullptr;
}

int TStatusPanels::IndexOf(const TStatusPanel* panel) const {
    for (int i = 0; i < Count(); ++i)
        if (panels_[static_cast<std::size_t>(i)].get() == panel)
            return i;
    return -1;
}

TStatusBar::TStatusBar(TComponent* owner) : TWinControl(owner) {
    SetControlStyle(ControlStyle() | csOpaque);
}

void TStatusBar::SetSimpleText(const std::string& text) {
    if (text == simple_text_)
        return;
    simple_text_ = text;
    Invalidate();
}
