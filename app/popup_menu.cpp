// The main window's one popup menu, PopupMenu1, and its one click handler. Three openers share
// it: the choice menu of a waiting pick (kind 1), the view's right-click menu while nothing
// waits (kind 2) and the layer tree's menu (kind 0). Each opener builds the entries from its
// texts, records its kind and pops the menu up; the handler acts on the chosen entry's tag by
// that kind once the menu has closed, so that what it starts (a pick of its own, a dialog)
// never runs inside the menu's loop.

#include <QCursor>
#include <QMenu>
#include <algorithm>

#include "app/commands/layer_tree_menu.h"
#include "app/main_window.h"
#include "app/view_interaction.h"
#include "platform/vcl/application.h"

void TForm1::CreatePopupMenu() {
    PopupMenu1 = new TMenuItem(this);
    PopupMenu1->SetName("PopupMenu1");
}

void TForm1::BuildPopupMenu(const std::vector<std::string>& texts) {
    if (popupBuilt)
        return;
    while (PopupMenu1->Count() > 0)
        PopupMenu1->Delete(0);
    for (std::size_t i = 0; i < texts.size(); ++i) {
        auto* item = new TMenuItem(this);
        item->SetCaption(texts[i]);
        item->SetTag(static_cast<long long>(i));
        item->OnClick = [this](TObject* sender) { PopupMenuItemClick(sender); };
        PopupMenu1->Add(item);
    }
    popupBuilt = true;
}

void TForm1::ClearPopupMenu() {
    while (PopupMenu1->Count() > 0)
        PopupMenu1->Delete(0);
    popupBuilt = false;
}

void TForm1::PopupMenuAt(const TPoint& screen) {
    QMenu menu;
    menu.setObjectName("PopupMenu1");
    std::vector<TMenuItem*> entries;
    for (int i = 0; i < PopupMenu1->Count(); ++i) {
        TMenuItem* entry = PopupMenu1->Items(i);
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

void TForm1::PopupMenuItemClick(TObject* sender) {
    const auto* item = dynamic_cast<const TMenuItem*>(sender);
    if (item == nullptr)
        return;
    const int tag = static_cast<int>(item->Tag());
    switch (popupKind) {
    case kPopupChoice:
        Interaction().TakeMenuChoice(tag);
        Application->ProcessMessages();
        break;
    case kPopupView:
        if (tag == 0)
            SelectByGroupingMask();
        else if (tag == 1)
            SelectSeriesSegments();
        Interaction().menuChoice = -1;
        break;
    case kPopupTree:
        TreeMenu->Choose(tag);
        break;
    default:
        break;
    }
}

void TForm1::ShowChoiceMenu() {
    popupKind = kPopupChoice;
    ClearPopupMenu();
    std::vector<std::string> texts;
    for (const auto& entry : Interaction().ChoiceMenuItems)
        texts.push_back(entry.first);
    BuildPopupMenu(texts);
    // An entry's tag is the choice the pick reads, which need not be its place in the menu.
    for (std::size_t i = 0; i < Interaction().ChoiceMenuItems.size(); ++i) {
        const int choice = Interaction().ChoiceMenuItems[i].second;
        TMenuItem* item = PopupMenu1->Items(static_cast<int>(i));
        item->SetTag(choice);
        item->SetEnabled(std::find(Interaction().DisabledChoices.begin(),
                                   Interaction().DisabledChoices.end(),
                                   choice) == Interaction().DisabledChoices.end());
    }
    const QPoint at = QCursor::pos();
    PopupMenuAt({at.x(), at.y()});
}
