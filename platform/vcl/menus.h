#pragma once

// Menus: a main menu whose top-level items form the menu bar, and menu items that hold
// sub-items, show an action (its caption, enabled, visible and checked states) or run their
// own click handler. Items are owned as components by their owner, not by their parent item;
// an item that is destroyed leaves its parent. Every change reaches the main menu, whose form
// shows it.

#include <functional>
#include <string>
#include <vector>

#include "platform/vcl/component.h"

class TAction;
class TMainMenu;

// A caption as a button shows it: "&" marks the hot key and is not drawn, "&&" is one "&".
std::string StripHotkey(const std::string& caption);

class TMenuItem : public TComponent {
public:
    explicit TMenuItem(TComponent* owner) : TComponent(owner) {}
    ~TMenuItem() override;

    const std::string& Caption() const { return caption_; }
    void SetCaption(const std::string& v);
    std::string Hint;
    bool Visible() const { return visible_; }
    void SetVisible(bool v);
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool v);
    bool Checked() const { return checked_; }
    void SetChecked(bool v);
    // The menu-bar item is drawn at the right end of the bar, with the items after it.
    bool RightJustify() const { return right_justify_; }
    void SetRightJustify(bool v);
    TAction* Action() const { return action_; }
    void SetAction(TAction* action);
    // A separator line (caption "-").
    bool IsLine() const { return Caption() == "-"; }

    // What the item shows: its action's caption and states when it has one.
    std::string ShownCaption() const;
    bool ShownVisible() const;
    bool ShownEnabled() const;
    bool ShownChecked() const;

    int Count() const { return static_cast<int>(items_.size()); }
    // Index outside the list: EListError.
    TMenuItem* Items(int index) const;
    TMenuItem* Parent() const { return parent_; }
    int IndexOf(const TMenuItem* item) const;
    void Add(TMenuItem* item);
    // Index may equal Count (append); outside 0..Count: EListError.
    void Insert(int index, TMenuItem* item);
    void Remove(TMenuItem* item);
    // The sub-item at index leaves the menu and is destroyed.
    void Delete(int index);

    // The action runs when the item has one, else OnClick.
    virtual void Click();
    TNotifyEvent OnClick;

    void PublishProperties(TPropList& list) override;

private:
    friend class TMainMenu;
    void Changed();

    std::string caption_;
    bool visible_ = true;
    bool enabled_ = true;
    bool checked_ = false;
    bool right_justify_ = false;
    TAction* action_ = nullptr;
    TMenuItem* parent_ = nullptr;
    TMainMenu* menu_ = nullptr; // set on the root item only
    std::vector<TMenuItem*> items_;
};

class TMainMenu : public TComponent {
public:
    explicit TMainMenu(TComponent* owner);

    // The root item; its sub-items are the menu bar.
    TMenuItem* Items() { return &root_; }
    // Called after any item of the menu changed; the form that shows the menu hangs its
    // refresh here.
    std::function<void()> OnChange;
    void Changed() {
        if (OnChange)
            OnChange();
    }

private:
    TMenuItem root_;
};
