#pragma once

// Small helpers the condition dialogs build their controls with: texts written in UTF-8 in
// the source, and controls named as the layout names them (tests and callers find them so).

#include <QString>

namespace Usrvcl {

inline QString utf8(const char* text) {
    return QString::fromUtf8(text);
}

template <typename Widget> Widget* named(Widget* widget, const QString& name) {
    widget->setObjectName(name);
    return widget;
}

} // namespace Usrvcl
