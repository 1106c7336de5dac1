#pragma once

// The main window's one popup menu, PopupMenu1, and its one click handler. Three openers share
// it: the choice menu of a waiting pick (kind 1), the view's right-click menu while nothing
// waits (kind 2) and the layer tree's menu (kind 0). Each opener builds the entries from its
// texts, records its kind and pops the menu up; the handler acts on the chosen entry's tag by
// that kind once the menu has closed, so that what it starts (a pick of its own, a dialog)
// never runs inside the menu's loop.

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/vcl/types.h"

class TComponent;
class TMenuItem;
class TObject;

// What the entries of each kind of menu run.
class PopupMenuActions {
public:
    virtual ~PopupMenuActions() = default;
    // The waiting pick takes the choice.
    virtual void TakeChoice(int choice) = 0;
    // The idle menu's selection of that place (0 by grouping mask, 1 series segments).
    virtual void RunViewSelection(int place) = 0;
    // The layer tree's command of that place on its selected node.
    virtual void RunTreeCommand(int place) = 0;
};

class WindowPopupMenu {
public:
    static constexpr int kTree = 0;
    static constexpr int kChoice = 1;
    static constexpr int kView = 2;

    // The entries' root ("PopupMenu1") is a component of the owner.
    WindowPopupMenu(TComponent* owner, std::unique_ptr<PopupMenuActions> actions);

    TMenuItem& Root() { return *root_; }
    // The entries (Tag = place) of the texts; built once until cleared.
    void Build(const std::vector<std::string>& texts);
    void Clear();
    // Pops the entries up at the screen point; the chosen entry's click runs after the menu
    // has closed.
    void PopupAt(const TPoint& screen);
    // An entry's click, acting by Kind.
    void ItemClick(TObject* sender);
    // The choice menu of a waiting pick at the pointer: an entry per item, whose tag is the
    // item's choice, disabled for the disabled choices.
    void ShowChoices(const std::vector<std::pair<std::string, int>>& items,
                     const std::vector<int>& disabled);

    // The opener's kind, which the clicks act by.
    int Kind = kTree;

private:
    TComponent* owner_;
    std::unique_ptr<PopupMenuActions> actions_;
    TMenuItem* root_;
    bool built_ = false;
};
