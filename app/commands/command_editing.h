#pragma once

// What the editing and view commands share of the window besides the context: the numeric bar,
// the display unit, a point picked by a message with its cross-point mark, one value typed in
// the bar, the cross points taken away again, and the view, tree, actions and backup after a
// change of the document.

#include <string>

class TForm14;

class CommandEditing {
public:
    virtual ~CommandEditing() = default;
    // The numeric bar shared by every command.
    virtual TForm14& NumericBar() = 0;
    // The display unit shown: 0 inch, otherwise millimetre.
    virtual int DisplayUnitIndex() const = 0;
    // A point picked under the message's prompt, marked with the label when `mark` is set;
    // false when the pick was cancelled.
    virtual bool PickPointByMessage(int message, const std::string& label, bool mark, double& x,
                                    double& y) = 0;
    // One value typed in the numeric bar under the caption of the key; false on Cancel.
    virtual bool AskNumericValue(const std::string& caption_key, const std::string& entry,
                                 int unit_index, double& value) = 0;
    // Every cross point taken from the view, the bitmap and the list.
    virtual void DeleteAllCrossPoints() = 0;

    // The marks of the selection and the targets taken from the view and the bitmap.
    virtual void EraseSelectionMarks() = 0;
    // The selection drawn in a mode of the window's selection display (3: taken away and
    // cleared), with the targets when `withTarget` is set.
    virtual void DrawSelections(int mode, bool withTarget) = 0;
    // The rubber band drawn last (or the move preview) taken from the view.
    virtual void DrawRubberBand() = 0;
    // Undo and Redo enabled by the undo positions.
    virtual void UpdateUndoRedoActions() = 0;
    // The Move and Delete actions on or off with a selection.
    virtual void EnableMoveDelete(bool enabled) = 0;
    // The layer tree repaints (its counts and colours), or is built anew.
    virtual void TreeViewRedraw() = 0;
    virtual void RebuildLayerTree() = 0;
    // The backup after a change (0 new, 1 load or save, 2 changed, 3 after a failed command).
    virtual void DataSaveToBackUp2(int mode) = 0;
    // The view drawn afresh at its next paint, which is asked for now.
    virtual void RedrawAtNextPaint() = 0;
    // Shows the view's image on the screen after marks were drawn on it.
    virtual void ShowViewChanges() = 0;
    // The stop request (Esc) read and cleared.
    virtual bool TakeStopRequest() = 0;
    // A message of the table in a box with the buttons of `style`, and the button chosen;
    // IDNO before the table is loaded.
    virtual int AskTableMessage(int number, unsigned style) = 0;
};
