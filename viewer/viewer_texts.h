#pragma once

// The texts of the user's language: a file named after the program file with ".jp.ini" for a
// Japanese user and ".en.ini" for every other, in the install folder. Each window has its
// section ([Form1], [Form3] ...): "Name.Caption" and "Name.Hint" set the caption and hint of the
// window's control of that name ("Caption" the window's own title), any other key replaces the
// built-in text of a message ("S0", "T1" ...).

#include "platform/ini_file.h"

#include <memory>
#include <string>

class QWidget;

namespace oculon {

class ViewerTexts {
public:
    // The language file of the program for the user's language.
    static std::string DefaultPath();

    // Reads the file; raises EInOutError naming it when it is missing or unreadable.
    explicit ViewerTexts(const std::string& path);

    // Applies the window's section to it and its children (by object name).
    void Apply(QWidget& window, const std::string& section) const;

    // The message text of the key, or the built-in text.
    std::string Message(const std::string& section, const std::string& key,
                        const std::string& builtIn) const;

private:
    std::unique_ptr<TMemIniFile> ini_;
};

} // namespace oculon
