#pragma once

// Small helpers the condition dialogs build their controls with: texts written in UTF-8 in
// the source, and controls named as the layout names them (tests and callers find them so).

#include <QHBoxLayout>
#include <QString>

#include <initializer_list>

namespace Usrvcl {

inline QString utf8(const char* text) {
    return QString::fromUtf8(text);
}

template <typename Widget> Widget* named(Widget* widget, const QString& name) {
    widget->setObjectName(name);
    return widget;
}

// A row of buttons at the right edge of a dialog, in the order given.
inline QHBoxLayout* button_row(std::initializer_list<QWidget*> buttons) {
    auto* row = new QHBoxLayout;
    row->addStretch();
    for (QWidget* button : buttons)
        row->addWidget(button);
    return row;
}

} // namespace Usrvcl
