#pragma once

// The window-system side of a form's main menu: a Qt menu bar built from the menu's items,
// with the right-justified items in a second bar at its right end. It is rebuilt from the
// items after every change, once the change is over, so a click on an item that a command
// then removes never reaches a destroyed item.

#include <QObject>
#include <utility>
#include <vector>

class QAction;
class QMenu;
class QMenuBar;
class QWidget;
class TMainMenu;
class TMenuItem;

class MenuBarView : public QObject {
public:
    MenuBarView(TMainMenu& menu, QWidget* window);
    ~MenuBarView();
    MenuBarView(const MenuBarView&) = delete;
    MenuBarView& operator=(const MenuBarView&) = delete;

    int Height() const;
    QMenuBar* Bar() const { return bar_; }

protected:
    // Keeps the bar as wide as its window.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Changed();
    void RefreshStates();
    void Rebuild();
    void Fill(QMenu* menu, TMenuItem& item);

    TMainMenu& menu_;
    QMenuBar* bar_;
    QMenuBar* right_bar_;
    std::vector<QMenu*> menus_;
    std::vector<std::pair<QAction*, TMenuItem*>> entries_;
    bool pending_ = false;
};
