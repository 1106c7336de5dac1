#pragma once

// The QString of a text in the user's language, for the widgets of dialogs whose texts are
// written in both languages beside each other (platform/interface_language.h).

#include <QString>

#include "platform/interface_language.h"

namespace platform {

inline QString UiString(const char* english, const char* japanese) {
    return QString::fromUtf8(in_user_language(english, japanese));
}

inline QString UiString(const UiText& text) {
    return QString::fromUtf8(text.shown());
}

} // namespace platform
