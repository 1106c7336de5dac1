#pragma once

// The name=value texts a dialog shows besides its captions (messages, items, headings): its
// built-in lines, which the "VariableList1.Strings" line of the dialog's section in a caption
// file overrides name by name. Names are found in any letter case.

#include <initializer_list>
#include <string>

#include "platform/vcl/strings.h"

class QWidget;

class TDialogTexts {
public:
    TDialogTexts(std::initializer_list<const char*> lines);

    // Sets a built-in text (one chosen in the user's language, for example) by name.
    void Set(const std::string& name, const std::string& value) { strings_.SetValues(name, value); }
    // The value of a name; empty when the list has none.
    std::string Text(const std::string& name) const { return strings_.Values(name); }
    // Takes the section's list over the built-in lines; false when the file cannot be read.
    bool Load(const std::string& caption_file, const std::string& section);

private:
    TStrings strings_;
};

// The captions of the dialog's widgets and its texts from the dialog's section of a caption
// file; false (the design texts kept) when the file cannot be read.
bool LoadDialogLanguage(QWidget& dialog, const std::string& section,
                        const std::string& caption_file, TDialogTexts* texts);
