#pragma once

// The push buttons of a form kept by their component names ("BtnLeft", "OKBtn" ...): made with
// their caption and click, found again by name (the keyboard jog presses them so), forgotten
// when the form drops one.

#include <functional>
#include <map>
#include <string>

class QPushButton;
class QWidget;

class TNamedButtons {
public:
    // A button of owner that is never the default button and runs click when pressed.
    QPushButton* Add(QWidget& owner, const char* name, const char* caption,
                     std::function<void()> click);
    // Null when the form has no such button.
    QPushButton* Find(const std::string& name) const;
    void Forget(const std::string& name) { buttons_.erase(name); }

private:
    std::map<std::string, QPushButton*> buttons_;
};
