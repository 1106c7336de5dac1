#pragma once

// The texts of the programs' Qt dialogs in the user's language: a caption file holds one
// section per form ("[Form12]"), with "Caption" for the window title, "Name.Caption" for
// the text of the child widget of that object name (a tab page's tab), "Name.Hint" for its
// hint (tool tip), and "Name.Items.Strings"
// for the items of a radio group, a drop-down list or a group of radio buttons, as comma text.

#include <string>

class QWidget;
class TMemIniFile;

namespace Usrvcl {
class TVariableList;
}

// Applies the section of the form to the dialog; a caption file that cannot be read, and keys
// that name no widget, leave the design texts.
void LoadDialogCaptions(QWidget& dialog, const std::string& section,
                        const std::string& caption_file);
// The same from a caption file already read (a program that keeps its texts open).
void LoadDialogCaptions(QWidget& dialog, const TMemIniFile& captions, const std::string& section);

// Overrides texts of the dialog's variable list with the keys "VariableList1.<name>" of the
// form's section; an unreadable caption file leaves the design texts.
void LoadDialogVariables(Usrvcl::TVariableList& list, const std::string& section,
                         const std::string& caption_file);
