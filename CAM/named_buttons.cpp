/*
 * Makes push buttons as children of their owner, which deletes them, and keeps plain pointers to
 * them by name.
 */
#include "CAM/named_buttons.h"

#include <QPushButton>

namespace tarsis {

QPushButton* TNamedButtons::Add(QWidget* owner, const char* name, const char* caption,
                                std::function<void()> click) {
    auto* button = new QPushButton(QString::fromUtf8(caption), owner);
    button->setObjectName(name);
    button->setAutoDefault(false);
    QObject::connect(button, &QPushButton::clicked, owner, [click = std::move(click)] { click(); });
    // Adding a name twice makes Find return the later button; the earlier one stays on the form.
    buttons_[name] = button;
    return button;
}

QPushButton* TNamedButtons::Find(const std::string& name) const {
    const auto found = buttons_.find(name);
    return found == buttons_.end() ? nullptr : found->second;
}

} // namespace tarsis
