#pragma once

// The entries of the first popup menu that opens while a MenuTexts lives: what the user was
// offered, read while the menu is open.

#include <QApplication>
#include <QMenu>
#include <QTimer>
#include <string>
#include <vector>

class MenuTexts {
public:
    explicit MenuTexts(std::vector<std::string>& texts) : texts_(texts) {
        timer_.setInterval(1);
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            if (menu == nullptr || !texts_.empty())
                return;
            for (QAction* item : menu->actions())
                texts_.push_back(item->text().toStdString());
        });
        timer_.start();
    }

private:
    std::vector<std::string>& texts_;
    QTimer timer_;
};
