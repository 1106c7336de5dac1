#pragma once

// The language of the user interface: Japanese when the user's locale is Japanese, English
// for every other language. Texts that no caption or message file holds (those of the
// dialogs built in code, of the plug-ins, of the programs beside Lumora) are written in both
// languages beside each other and chosen here, at the moment they are shown, so that a
// program started in one locale never shows a text of the other.

#include <string>

namespace platform {

// True when the user's locale chooses the Japanese texts (GetUserPrimaryLangID).
bool japanese_interface();

// The text of the user's language: `japanese` in a Japanese interface, else `english`.
inline const char* in_user_language(const char* english, const char* japanese) {
    return japanese_interface() ? japanese : english;
}

// A pair of texts, English first, for tables of texts in both languages.
struct UiText {
    const char* english;
    const char* japanese;

    const char* shown() const { return in_user_language(english, japanese); }
};

} // namespace platform
