#pragma once

// Qt's own texts in the user's language: the buttons of message boxes, the file and colour
// dialogs, the context menus of edits. Qt ships them as translation files ("qtbase_ja.qm",
// Debian package qt6-translations-l10n); each program loads the one of a Japanese interface
// once its application object exists.

#include <string>

namespace platform {

// Installs Qt's translation of the user's language into the running application; true when
// one was installed. An English interface needs none; a missing file leaves Qt's English
// texts and returns false (the program goes on, the caller may report it).
bool install_qt_translations();

// The folder the translation files are read from: QXPATH_QT_TRANSLATIONS when set (tests),
// else Qt's own translations folder.
std::string qt_translations_folder();

} // namespace platform
