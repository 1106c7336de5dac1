#pragma once

// Text placement (action "AddString"): a text at each picked point of the current layer until
// Esc, its height, width, angle and text typed in the text dialog of the dialog library; message
// 1041 and no start when the current font is not in the font list. The last height and width
// used are kept in the program settings.

#include "app/commands/figures/figure_command_frame.h"

namespace mware {
struct TTextObject;
}

class TextCommand {
public:
    explicit TextCommand(FigureCommandFrame& frame) : frame_(frame) {}

    void AddStringExecute();

private:
    // One text: the point, the dialog, the text added in one undo step and its sizes kept.
    // False when the command is to end.
    bool PlaceText(int font);
    // The dialog on the stored sizes; false on Cancel or an empty text. A size or angle text
    // that is no number raises the conversion error.
    bool AskText(mware::TTextObject& text);

    FigureCommandFrame& frame_;
};
