#pragma once

// The texts the conversion commands show: messages of the message table by number (in a box,
// or as text for their dialogs), with a stand-in while the table is not loaded.

#include <QString>

#include <string>

class QLineEdit;
namespace mware {
class TPublicMessages;
}

class CommandTexts {
public:
    explicit CommandTexts(const mware::TPublicMessages* messages) : messages_(messages) {}

    // The message in a box with the buttons of `style`; the answer.
    int Show(int number, unsigned style) const;
    // The message's text; its number while the table is not loaded.
    std::string Text(int number) const;

private:
    const mware::TPublicMessages* messages_;
};

// The trimmed text of a dialog's edit field, and a text for a Qt control.
std::string FieldText(const QLineEdit* edit);
QString QtText(const std::string& text);
