/*
 * Lets the user pick one text after another and change it in a dialog. A cycle reads the picked
 * text into a local object, has the dialog fill in the new values and then writes the object back
 * over the selection. The database is touched only after the dialog was accepted, so a cancelled
 * edit leaves no undo step.
 */
#include "app/commands/editing/text_edit_command.h"

#include "app/command_scopes.h"
#include "app/file_command_guards.h"
#include "app/view_interaction.h"
#include "mware/display_units.h"
#include "mware/undo_transaction.h"
#include "platform/dialogs/dialogs.h"
#include "platform/sysutils.h"

void TextEditCommand::EditStringExecute() {
    steps_.DrawSelections(3, true);
    TRunningGuard running(steps_.Action("EditString"));
    if (!running)
        return;
    FlagScope editing(active_);
    for (bool stop = false; !stop;)
        stop = StringCycle();
}

bool TextEditCommand::StringCycle() {
    mware::TTextObject text;
    // The text is read only after a successful pick; a pick that yields no text is handled like a
    // failed one.
    if (!interaction_.PickObjects(steps_.Message(2038), 1) || !db_.GetSelectedText(text)) {
        steps_.DrawSelections(3, true);
        return steps_.TakeStopRequest();
    }
    if (!EditTextInDialog(text)) {
        steps_.DrawSelections(3, true);
        // Cancel drops this edit only, and the next cycle asks for another text.
        return false;
    }
    mware::UndoTransaction undo_step(db_);
    db_.ReplaceSelectedText(text);
    undo_step.Commit();
    steps_.ShowSavedChange();
    return false;
}

bool TextEditCommand::EditTextInDialog(mware::TTextObject& text) {
    // As a local object the scope ends on each way out, including a conversion error thrown
    // further down.
    TextDialogScope dialog(steps_.Context().user.Window().Handle());
    dialogs::LoadLabelAddTextDialog(steps_.Context().user.CaptionFile());
    const TPoint at = steps_.View().ViewToScreen(interaction_.pointerPixel);
    dialogs::SetLocationAddTextDialog(at.X, at.Y);
    // The same unit index formats the lengths and reads them back; with two different ones an
    // accepted dialog would change the size.
    const int metric = steps_.Editing().DisplayUnitIndex();
    const std::string height =
        mware::format_display_length(text.height, metric, steps_.View().DecimalPlaces());
    const std::string width =
        mware::format_display_length(text.width, metric, steps_.View().DecimalPlaces());
    dialogs::SetAddTextDialogEdit(height, width, FloatToStr(text.angle), text.text);
    dialogs::SetAddTextDialogCheckBox(text.flags != 0);
    if (dialogs::ShowModalAddTextDialog() != 1)
        return false;
    std::string new_height, new_width, new_angle, new_text;
    dialogs::GetAddTextDialogEdit(new_height, new_width, new_angle, new_text);
    // An untouched length keeps its stored value exactly; a text that is no number raises the
    // conversion error, which the command loop reports.
    mware::TTextObject edited = text;
    if (!mware::take_display_length(height, new_height, metric, edited.height))
        StrToFloat(new_height);
    if (!mware::take_display_length(width, new_width, metric, edited.width))
        StrToFloat(new_width);
    edited.angle = StrToFloat(new_angle);
    edited.text = new_text;
    bool option = false;
    dialogs::GetAddTextDialogCheckBox(option);
    edited.flags = option ? 1 : 0;
    // Assigned last, so an error in one of the conversions leaves the caller's text as it was.
    text = edited;
    return true;
}
