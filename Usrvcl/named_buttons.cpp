#include "Usrvcl/named_buttons.h"

#include <QPushButton>

#include "Usrvcl/dialog_controls.h"

QPushButton* TNamedButtons::Add(QWidget& owner, const char* name, const char* caption,
                                std::function<void()> click) {
    auto* button = Usrvcl::named(new QPushButton(Usrvcl::utf8(caption), &owner), name);
    button->setAutoDefault(false);
    QObject::connect(button, &QPushButton::clicked, &owner, [click] { click(); });
    buttons_[name] = button;
    return button;
}

QPushButton* TNamedButtons::Find(const std::string& name) const {
    const auto found = buttons_.find(name);
    return found == buttons_.end() ? nullptr : found->second;
}
