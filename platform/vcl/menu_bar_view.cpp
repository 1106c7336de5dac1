/*
 * Builds Qt menu bars from a tree of menu items and routes triggered entries back to the items'
 * clicks. A change first cuts the old entries off, then queues one rebuild, which discards the
 * menus and walks the tree again. Between rebuilds, opening a menu copies the items' current
 * states into the leaf entries. Entries and click handlers hold plain item pointers, so pending_
 * bars that copying from a change until the rebuild.
 */
#include "platform/vcl/menu_bar_view.h"

#include <QEvent>
#include <QMenu>
#include <QMenuBar>
#include <QTimer>
#include <QWidget>

#include "platform/vcl/application.h"
#include "platform/vcl/menus.h"

namespace {

QString text_of(const TMenuItem& item) {
    return QString::fromStdString(item.ShownCaption());
}

} // namespace

MenuBarView::MenuBarView(TMainMenu& menu, QWidget* window)
    : menu_(menu), bar_(new QMenuBar(window)), right_bar_(new QMenuBar(bar_)) {
    bar_->setNativeMenuBar(false);
    right_bar_->setNativeMenuBar(false);
    bar_->setCornerWidget(right_bar_, Qt::TopRightCorner);
    window->installEventFilter(this);
    menu_.OnChange = [this] { Changed(); };
    Rebuild();
    bar_->move(0, 0);
    bar_->show();
}

// The callback captures this, so it is cleared before the view goes. Deleting bar_ takes its child
// right_bar_ and their menus with it, and drops a queued rebuild, whose timer has bar_ as its
// context.
MenuBarView::~MenuBarView() {
    menu_.OnChange = nullptr;
    delete bar_;
}

int MenuBarView::Height() const {
    return bar_->sizeHint().height();
}

void MenuBarView::Changed() {
    // The items behind the shown entries may be going away: cut the entries off from them now
    // and build the bar anew when the change is over.
    for (QAction* action : bar_->findChildren<QAction*>())
        QObject::disconnect(action, &QAction::triggered, nullptr, nullptr);
    // Several changes before control returns to the event loop share one rebuild: three setters in
    // a row queue one timer.
    if (pending_)
        return;
    pending_ = true;
    QTimer::singleShot(0, bar_, [this] { Rebuild(); });
}

void MenuBarView::Rebuild() {
    pending_ = false;
    bar_->clear();
    right_bar_->clear();
    for (QMenu* m : menus_)
        m->deleteLater();
    menus_.clear();
    entries_.clear();
    TMenuItem* root = menu_.Items();
    QMenuBar* target = bar_;
    for (int i = 0; i < root->Count(); ++i) {
        TMenuItem* item = root->Items(i);
        // Tested before visibility, and target never goes back: with File, a hidden
        // right-justified Help and then About, About still lands in the right bar.
        if (item->RightJustify())
            target = right_bar_;
        if (!item->ShownVisible())
            continue;
        // A heading with nothing to show yet is left out of the bar.
        if (item->Count() == 0 && !item->Action() && !item->OnClick)
            continue;
        if (item->Count() == 0) {
            QAction* action = target->addAction(text_of(*item));
            action->setEnabled(item->ShownEnabled());
            QObject::connect(action, &QAction::triggered,
                             [item] { CallGuarded([item] { item->Click(); }); });
            continue;
        }
        auto* menu = new QMenu(text_of(*item), target);
        menus_.push_back(menu);
        menu->setEnabled(item->ShownEnabled());
        target->addMenu(menu);
        Fill(menu, *item);
    }
    right_bar_->adjustSize();
    bar_->setCornerWidget(right_bar_, Qt::TopRightCorner);
    right_bar_->setVisible(!right_bar_->actions().isEmpty());
    if (QWidget* window = bar_->parentWidget())
        bar_->setFixedWidth(window->width());
    bar_->setFixedHeight(bar_->sizeHint().height());
}

void MenuBarView::Fill(QMenu* menu, TMenuItem& item) {
    for (int i = 0; i < item.Count(); ++i) {
        TMenuItem* child = item.Items(i);
        if (!child->ShownVisible())
            continue;
        if (child->IsLine()) {
            menu->addSeparator();
            continue;
        }
        if (child->Count() > 0) {
            auto* sub = new QMenu(text_of(*child), menu);
            menus_.push_back(sub);
            sub->setEnabled(child->ShownEnabled());
            menu->addMenu(sub);
            Fill(sub, *child);
            continue;
        }
        QAction* action = menu->addAction(text_of(*child));
        // Only leaves are recorded; the captions and states of submenus change only by a rebuild.
        entries_.emplace_back(action, child);
        action->setEnabled(child->ShownEnabled());
        // Checkable only while checked. A click on a checked entry makes Qt toggle it; the next
        // opening of the menu sets the tick from the item again.
        action->setCheckable(child->ShownChecked());
        action->setChecked(child->ShownChecked());
        QObject::connect(action, &QAction::triggered,
                         [child] { CallGuarded([child] { child->Click(); }); });
    }
    // Actions change their states without telling the menu: show them as they are now.
    QObject::connect(menu, &QMenu::aboutToShow, menu, [this] { RefreshStates(); });
}

void MenuBarView::RefreshStates() {
    if (pending_)
        return; // the items may be changing; the rebuild shows them
    for (const auto& [action, item] : entries_) {
        action->setText(text_of(*item));
        action->setVisible(item->ShownVisible());
        action->setEnabled(item->ShownEnabled());
        action->setCheckable(item->ShownChecked());
        action->setChecked(item->ShownChecked());
    }
}

bool MenuBarView::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Resize && watched == bar_->parentWidget())
        bar_->setFixedWidth(bar_->parentWidget()->width());
    // False lets the window handle its own resize as well.
    return false;
}
