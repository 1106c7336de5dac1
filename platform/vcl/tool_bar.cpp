#include "platform/vcl/tool_bar.h"

#include <QPainter>
#include <algorithm>
#include <iterator>
#include <limits>
#include <set>
#include <vector>

#include "platform/vcl/image_list.h"
#include "platform/vcl/menus.h"

namespace {

// The space around a bar's buttons, a divider's width and what a drop-down arrow adds.
constexpr int kBarMargin = 2;
constexpr int kDividerWidth = 8;
constexpr int kDropDownArrowWidth = 16;

} // namespace

TControlBar::TControlBar(TComponent* owner) : TCustomControl(owner) {
    SetBounds(0, 0, 100, 26);
}

void TControlBar::AdjustSize() {
    if (!AutoSize)
        return;
    int bottom = 26;
    for (int i = 0; i < ControlCount(); ++i) {
        const TControl* c = Controls(i);
        if (c->Visible())
            bottom = std::max(bottom, c->Top() + c->Height() + 2);
    }
    SetHeight(bottom);
}

TControlBar::Place TControlBar::DesignPlace(const TControl* bar) {
    // A bar found elsewhere than the line-up put it was placed by its owner: that is its design.
    const auto placed = placed_.find(bar);
    if (placed == placed_.end() || placed->second.left != bar->Left() ||
        placed->second.top != bar->Top())
        design_[bar] = {bar->Left(), bar->Top()};
    return design_[bar];
}

void TControlBar::ForgetGoneBars() {
    std::set<const TControl*> present;
    for (int i = 0; i < ControlCount(); ++i)
        present.insert(Controls(i));
    for (auto* places : {&design_, &placed_})
        for (auto it = places->begin(); it != places->end();)
            it = present.count(it->first) ? std::next(it) : places->erase(it);
}

void TControlBar::LineUpBars() {
    if (lining_up_)
        return;
    lining_up_ = true;
    ForgetGoneBars();
    // The bars by the rows of their design places and, in a row, by their left edges: each
    // starts where the one before it ends at the earliest, so that a bar grown by its captions
    // covers no other, and inside the control bar's width, so that every button can be
    // reached. Lining up from the design places again and again lets a widened window take
    // its bars back to where they were put.
    struct Entry {
        TControl* bar;
        Place design;
    };
    std::vector<Entry> bars;
    for (int i = 0; i < ControlCount(); ++i) {
        TControl* bar = Controls(i);
        // A tool bar whose buttons the mode hides all takes no room.
        const auto* tool_bar = dynamic_cast<const TToolBar*>(bar);
        if (bar->Visible() && (!tool_bar || tool_bar->ShowsButtons()))
            bars.push_back({bar, DesignPlace(bar)});
    }
    std::stable_sort(bars.begin(), bars.end(), [](const Entry& a, const Entry& b) {
        return a.design.top != b.design.top ? a.design.top < b.design.top
                                            : a.design.left < b.design.left;
    });
    int row_top = 0, row_bottom = 0, next_left = 0;
    bool first = true;
    int design_top = 0; // the top the bars of the row being placed had
    for (const Entry& entry : bars) {
        TControl* bar = entry.bar;
        if (first || entry.design.top != design_top) {
            // A new row of the design: where it was put, unless that is above what is placed.
            design_top = entry.design.top;
            row_top = first ? design_top : std::max(design_top, row_bottom);
            next_left = 0;
            first = false;
        }
        int left = std::max(entry.design.left, next_left);
        if (left + bar->Width() > Width()) {
            // Past the right edge its buttons could not be reached: a bar after others in the
            // row starts a row of its own below, a row's first bar moves left to fit.
            if (next_left > 0) {
                row_top = row_bottom;
                left = 0;
            } else {
                left = std::max(0, Width() - bar->Width());
            }
        }
        bar->SetBounds(left, row_top, bar->Width(), bar->Height());
        placed_[bar] = {left, row_top};
        next_left = left + bar->Width();
        row_bottom = std::max(row_bottom, row_top + bar->Height());
    }
    lining_up_ = false;
}

void TControlBar::Resized() {
    TCustomControl::Resized();
    // The bars fold their buttons again into the new width, then take their rows.
    if (width_arranged_ != Width()) {
        width_arranged_ = Width();
        for (int i = 0; i < ControlCount(); ++i)
            if (auto* bar = dynamic_cast<TToolBar*>(Controls(i)))
                bar->ArrangeButtons();
    }
    LineUpBars();
    AdjustSize();
}

void TControlBar::Paint() {
    Canvas()->Brush().SetStyle(bsSolid);
    Canvas()->Brush().SetColor(clBtnFace);
    Canvas()->FillRect(ClientRect());
}

TToolBar::TToolBar(TComponent* owner) : TCustomControl(owner) {
    SetBounds(0, 0, 150, 26);
}

int TToolBar::ButtonCount() const {
    int n = 0;
    for (int i = 0; i < ControlCount(); ++i)
        n += dynamic_cast<TToolButton*>(Controls(i)) != nullptr;
    return n;
}

bool TToolBar::ShowsButtons() const {
    for (int i = 0; i < ButtonCount(); ++i)
        if (Buttons(i)->Visible())
            return true;
    return false;
}

TToolButton* TToolBar::Buttons(int index) const {
    int n = 0;
    for (int i = 0; i < ControlCount(); ++i)
        if (auto* b = dynamic_cast<TToolButton*>(Controls(i)); b && n++ == index)
            return b;
    return nullptr;
}

int TToolBar::FaceWidth(TToolButton& button) const {
    const TAction* action = button.Action();
    const bool has_glyph = action && Images && !Images->Image(action->ImageIndex).isNull();
    if (has_glyph || !action || action->Caption.empty())
        return ButtonWidth;
    // A button without a picture shows its caption, as wide as the caption needs.
    button.Canvas()->Font().Assign(button.Font());
    return std::max(ButtonWidth, button.Canvas()->TextWidth(StripHotkey(action->Caption)) + 12);
}

void TToolBar::ArrangeButtons() {
    if (arranging_)
        return;
    arranging_ = true;
    auto* holder = dynamic_cast<TControlBar*>(Parent());
    // In a control bar the buttons fold into lines no wider than it, so that a bar with more
    // buttons than a narrow window shows still has every one of them in reach.
    const int line_end = holder && holder->Width() > 0 ? holder->Width() - kBarMargin
                                                       : std::numeric_limits<int>::max();
    int x = kBarMargin, y = kBarMargin, widest = 0;
    for (int i = 0; i < ButtonCount(); ++i) {
        TToolButton* b = Buttons(i);
        if (!b->Visible())
            continue;
        const bool divider = b->Style() == tbsSeparator || b->Style() == tbsDivider;
        int width = divider ? kDividerWidth : FaceWidth(*b);
        if (b->Style() == tbsDropDown)
            width += kDropDownArrowWidth;
        if (x > kBarMargin && x + width > line_end) {
            x = kBarMargin;
            y += ButtonHeight;
        }
        b->SetBounds(x, y, width, ButtonHeight);
        x += width;
        widest = std::max(widest, x);
    }
    if (AutoSize)
        SetBounds(Left(), Top(), std::max(widest, x) + kBarMargin, y + ButtonHeight + kBarMargin);
    arranging_ = false;
    if (holder)
        holder->LineUpBars();
}

void TToolBar::Resized() {
    TCustomControl::Resized();
    ArrangeButtons();
}

void TToolBar::Paint() {
    TCanvas& c = *Canvas();
    c.Flush();
    if (QImage* image = c.Image()) {
        QPainter p(image);
        QLinearGradient g(0, 0, GradientVertical ? 0 : Width(), GradientVertical ? Height() : 0);
        g.setColorAt(0, QColor(0xFA, 0xFA, 0xFA));
        g.setColorAt(1, QColor(0xDC, 0xDC, 0xDC));
        p.fillRect(0, 0, Width(), Height(), g);
        p.setPen(QColor(0xA0, 0xA0, 0xA0));
        p.drawLine(0, 3, 0, Height() - 4);
        p.drawLine(2, 3, 2, Height() - 4);
    }
}

TToolButton::TToolButton(TComponent* owner) : TGraphicControl(owner) {
    SetBounds(0, 0, 23, 22);
}

void TToolButton::SetStyle(TToolButtonStyle style) {
    if (!SetIfChanged(style_, style))
        return;
    if (auto* bar = dynamic_cast<TToolBar*>(Parent()))
        bar->ArrangeButtons();
    Invalidate();
}

void TToolButton::SetParent(TWinControl* parent) {
    TGraphicControl::SetParent(parent);
    if (auto* bar = dynamic_cast<TToolBar*>(parent))
        bar->ArrangeButtons();
}

void TToolButton::ActionChange(TAction* sender, bool) {
    if (!sender)
        return;
    SetHint(sender->Hint);
    SetShowHint(true);
    Invalidate();
}

// The face shows the action's checked and enabled states as it paints.
void TToolButton::ActionStateChanged(TAction*) {
    Invalidate();
}

void TToolButton::Click() {
    if (Action() && !OnClick)
        Action()->Execute();
    else
        TGraphicControl::Click();
}

void TToolButton::Paint() {
    TCanvas& c = *Canvas();
    const TRect r = ClientRect();
    if (style_ == tbsSeparator || style_ == tbsDivider) {
        c.Brush().SetStyle(bsClear);
        c.Flush();
        if (QImage* image = c.Image()) {
            QPainter p(image);
            p.setPen(QColor(0xA0, 0xA0, 0xA0));
            p.drawLine(r.Width() / 2, 3, r.Width() / 2, r.Height() - 4);
        }
        return;
    }
    const TAction* action = Action();
    DrawButtonFace(c, r, action && action->Checked, true);
    QImage glyph;
    auto* bar = dynamic_cast<TToolBar*>(Parent());
    if (action && bar && bar->Images)
        glyph = bar->Images->Image(action->ImageIndex);
    TRect face = r;
    if (style_ == tbsDropDown)
        face.Right -= 14;
    const std::string caption =
        glyph.isNull() && action ? StripHotkey(action->Caption) : std::string();
    Font().SetColor(action && !action->Enabled ? clGrayText : clBtnText);
    DrawButtonContent(c, face, glyph, caption, Font());
    if (style_ == tbsDropDown) {
        c.Flush();
        if (QImage* image = c.Image()) {
            QPainter p(image);
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(0x40, 0x40, 0x40));
            const int cx = face.Right + 7, cy = r.Height() / 2;
            const QPoint tri[] = {{cx - 3, cy - 1}, {cx + 4, cy - 1}, {cx, cy + 3}};
            p.drawPolygon(tri, 3);
        }
    }
}
