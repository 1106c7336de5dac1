#pragma once

// The texts the conversion commands show: messages of the message table by number (in a box,
// or as text for their dialogs) and captions of the caption list by key.

#include <QString>

#include <string>

class QLineEdit;
class TForm1;

class CommandTexts {
public:
    explicit CommandTexts(const TForm1& form) : form_(form) {}

    // The message in a box with the buttons of `style`; the answer.
    int Show(int number, unsigned style) const;
    // The message's text; its number while the table is not loaded.
    std::string Text(int number) const;
    std::string Caption(const std::string& key) const;

private:
    const TForm1& form_;
};

// The trimmed text of a dialog's edit field, and a text for a Qt control.
std::string FieldText(const QLineEdit* edit);
QString QtText(const std::string& text);
