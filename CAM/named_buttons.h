#pragma once

// The buttons of a dialog by their form names: each made with its caption and click action,
// found again by name (tests and the dialog's own handlers press them that way).

#include <functional>
#include <map>
#include <string>

class QPushButton;
class QWidget;

namespace tarsis {

class TNamedButtons {
public:
    // A button of the owner that does not take Enter as the default button.
    QPushButton* Add(QWidget* owner, const char* name, const char* caption,
                     std::function<void()> click);
    // The button of the name; null when there is none.
    QPushButton* Find(const std::string& name) const;

private:
    std::map<std::string, QPushButton*> buttons_;
};

} // namespace tarsis
