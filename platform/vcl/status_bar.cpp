/*
 * Keeps an ordered row of panels that the list owns, and paints either those panels or one simple
 * text. Pointers from Add and Items stay valid while the row is reordered, since each panel has
 * its own allocation, and end with Delete.
 */
#include "platform/vcl/status_bar.h"

#include "platform/vcl/exceptions.h"

TStatusPanel* TStatusPanels::Add() {
    // The counter only goes up, so the ID of a deleted panel is not given out again.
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
    // The target counts after the removal: Move(0, 2) on A B C D gives B C A D.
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

TStatusBar::TStatusBar(TComponent* owner) : TCustomControl(owner) {
    SetBounds(0, 0, 200, 19);
    SetControlStyle(ControlStyle() | csOpaque);
}

void TStatusBar::SetSimpleText(const std::string& text) {
    if (text == simple_text_)
        return;
    simple_text_ = text;
    Invalidate();
}

void TStatusBar::Paint() {
    TCanvas& c = *Canvas();
    c.Brush().SetStyle(bsSolid);
    c.Brush().SetColor(Color());
    c.FillRect(ClientRect());
    c.Font().Assign(Font());
    c.Brush().SetStyle(bsClear);
    // Measured once on a fixed sample, so that all texts share one height whatever letters they
    // hold.
    const int y = (ClientHeight() - c.TextHeight("Ag")) / 2;
    if (SimplePanel || panels_.Count() == 0) {
        c.TextRect(ClientRect(), 3, y, simple_text_);
        return;
    }
    int left = 0;
    for (int i = 0; i < panels_.Count(); ++i) {
        TStatusPanel* panel = panels_.Items(i);
        const bool last = i == panels_.Count() - 1;
        // The last panel runs to the right edge whatever its Width.
        const TRect r(left, 0, last ? ClientWidth() : left + panel->Width, ClientHeight());
        if (panel->Style == psOwnerDraw && OnDrawPanel) {
            OnDrawPanel(this, panel, r);
            // The handler draws on the same canvas and may have changed its font and brush; the
            // next panel's text needs them back.
            c.Font().Assign(Font());
            c.Brush().SetStyle(bsClear);
        } else {
            c.TextRect(r, r.Left + 3, y, panel->Text);
        }
        c.Pen().SetColor(clBtnShadow);
        c.MoveTo(r.Right - 1, r.Top + 2);
        c.LineTo(r.Right - 1, r.Bottom - 2);
        left = r.Right;
    }
}
