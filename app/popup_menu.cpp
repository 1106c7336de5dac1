// The main window's popup menu (see popup_menu.h).

#include "app/popup_menu.h"

#include <utility>

#include <QCursor>
#include <QMenu>
#include <algorithm>

#include "platform/vcl/menus.h"

WindowPopupMenu::WindowPopupMenu(TComponent* owner, std::unique_ptr<PopupMenuActions> actions)
    : owner_(owner), actions_(std::move(actions)), root_(new TMenuItem(owner)) {
    root_->SetName("PopupMenu1");
}

void WindowPopupMenu::Build(const std::vector<std::string>& texts) {
    if (built_)
        return;
    while (root_->Count() > 0)
        root_->Delete(0);
    for (std::size_t i = 0; i < texts.size(); ++i) {
        auto* item = new TMenuItem(owner_);
        item->SetCaption(texts[i]);
        item->SetTag(static_cast<long long>(i));
        item->OnClick = [this](TObject* sender) { ItemClick(sender); };
        root_->Add(item);
    }
    built_ = true;
}

void WindowPopupMenu::Clear() {
    while (root_->Count() > 0)
        root_->Delete(0);
    built_ = false;
}

void WindowPopupMenu::PopupAt(const TPoint& screen) {
    QMenu menu;
    menu.setObjectName("PopupMenu1");
    std::vector<TMenuItem*> entries;
    for (int i = 0; i < root_->Count(); ++i) {
        TMenuItem* entry = root_->Items(i);
        QAction* item = menu.addAction(QString::fromStdString(entry->Caption()));
        item->setData(static_cast<int>(entries.size()));
        item->setEnabled(entry->Enabled());
        item->setVisible(entry->Visible());
        item->setCheckable(entry->Checked());
        item->setChecked(entry->Checked());
        entries.push_back(entry);
    }
    TMenuItem* chosen = nullptr;
    QObject::connect(&menu, &QMenu::triggered, &menu, [&](QAction* item) {
        chosen = entries[static_cast<std::size_t>(item->data().toInt())];
    });
    menu.exec(QPoint(screen.X, screen.Y));
    if (chosen != nullptr)
        chosen->Click();
}

void WindowPopupMenu::ItemClick(TObject* sender) {
    const auto* item = dynamic_cast<const TMenuItem*>(sender);
    if (item == nullptr)
        return;
    const int tag = static_cast<int>(item->Tag());
    switch (Kind) {
    case kChoice:
        actions_->TakeChoice(tag);
        break;
    case kView:
        actions_->RunViewSelection(tag);
        break;
    case kTree:
        actions_->RunTreeCommand(tag);
        break;
    default:
        break;
    }
}

void WindowPopupMenu::ShowChoices(const std::vector<std::pair<std::string, int>>& items,
                                  const std::vector<int>& disabled) {
    Kind = kChoice;
    Clear();
    std::vector<std::string> texts;
    for (const auto& entry : items)
        texts.push_back(entry.first);
    Build(texts);
    // An entry's tag is the choice the pick reads, which need not be its place in the menu.
    for (std::size_t i = 0; i < items.size(); ++i) {
        const int choice = items[i].second;
        TMenuItem* item = root_->Items(static_cast<int>(i));
        item->SetTag(choice);
        item->SetEnabled(std::find(disabled.begin(), disabled.end(), choice) == disabled.end());
    }
    const QPoint at = QCursor::pos();
    PopupAt({at.x(), at.y()});
}
