// The keyboard of the main window: edit, view and cancel keys, taken before the focused
// control sees them; the layer tree's own keys are the panel's (app/layer_tree_panel.h).

#include "app/commands/view_commands.h"
#include "app/machining_run_command.h"
#include "app/main_window.h"
#include "app/pointer_place.h"
#include "app/view_interaction.h"

namespace {

enum class Modifier { None, Ctrl, Shift, Alt };

// One modifier counts, Ctrl before Shift before Alt.
Modifier modifier_of(TShiftState shift) {
    if (shift.Contains(ssCtrl))
        return Modifier::Ctrl;
    if (shift.Contains(ssShift))
        return Modifier::Shift;
    if (shift.Contains(ssAlt))
        return Modifier::Alt;
    return Modifier::None;
}

} // namespace

void TForm1::CreateKeyHandlers() {
    KeyPreview = true;
    OnKeyDown = [this](TObject* s, unsigned short& key, TShiftState shift) {
        FormKeyDown(s, key, shift);
    };
    OnKeyUp = [this](TObject* s, unsigned short& key, TShiftState shift) {
        FormKeyUp(s, key, shift);
    };
}

bool TForm1::PointerOverTreeOrComboBoxes() const {
    for (TControl* control : {static_cast<TControl*>(TreeView1), static_cast<TControl*>(ComboBox1),
                              static_cast<TControl*>(ComboBox2), static_cast<TControl*>(ComboBox3),
                              static_cast<TControl*>(ComboBox4)})
        if (PointerRestsOn(control))
            return true;
    return false;
}

void TForm1::RunActionNamed(const char* name) {
    if (auto* action = dynamic_cast<TAction*>(FindComponent(name)))
        RunAction(action);
}

void TForm1::FormKeyDown(TObject*, unsigned short& key, TShiftState shift) {
    const Modifier modifier = modifier_of(shift);
    // Keys typed over the layer tree or a tool-bar box are theirs.
    if (PointerOverTreeOrComboBoxes())
        return;
    switch (key) {
    case 'C':
        if (modifier == Modifier::Ctrl)
            RunActionNamed("EditCopy");
        break;
    case 'V':
        if (modifier == Modifier::Ctrl)
            RunActionNamed("EditPaste");
        else if (modifier == Modifier::Shift)
            Registry->Family<ViewCommands>().SaveViewToHistory();
        break;
    case 'X':
        if (modifier == Modifier::Ctrl)
            RunActionNamed("EditCut");
        break;
    case 'Z':
        if (modifier == Modifier::Ctrl) {
            EditUndoExecute(this);
            key = 0;
        }
        break;
    case VK_DELETE:
        if (modifier == Modifier::None)
            RunActionNamed("EditDelete");
        break;
    case VK_BACK:
        if (modifier == Modifier::None) {
            EditUndoExecute(this);
            key = 0;
        } else if (modifier == Modifier::Shift) {
            EditRedoExecute(this);
            key = 0;
        }
        break;
    case VK_UP:
    case VK_DOWN:
    case VK_LEFT:
    case VK_RIGHT:
        if (modifier == Modifier::None || modifier == Modifier::Ctrl) {
            const int direction = key == VK_UP ? 0 : key == VK_DOWN ? 1 : key == VK_LEFT ? 2 : 3;
            Registry->Family<ViewCommands>().ScrollViewStep(
                direction, modifier == Modifier::Ctrl ? Interaction().scrollStep / 2
                                                      : Interaction().scrollStep);
            key = 0;
        }
        break;
    case VK_TAB:
        // Tab opens the numeric entry of a waiting point pick; with a modifier it is swallowed.
        if (modifier != Modifier::None || Interaction().EnterPointByNumericBar())
            key = 0;
        break;
    case VK_ESCAPE:
        // During a machining run Esc is its stop request; otherwise it ends a waiting pick.
        if (MachiningRunActive)
            MachiningRun->RunStopRequested = true;
        else
            EscapeKeyProcess();
        key = 0;
        break;
    case VK_PRIOR:
        if (modifier == Modifier::None || modifier == Modifier::Ctrl)
            Registry->Family<ViewCommands>().ViewZinExecute();
        break;
    case VK_NEXT:
        if (modifier == Modifier::None || modifier == Modifier::Ctrl)
            Registry->Family<ViewCommands>().ViewZoutExecute();
        break;
    case VK_HOME:
        if (modifier == Modifier::None || modifier == Modifier::Ctrl)
            Registry->Family<ViewCommands>().ViewZwholeExecute();
        break;
    default:
        break;
    }
}

void TForm1::FormKeyUp(TObject*, unsigned short& key, TShiftState) {
    // Tab during a point pick opens the numeric bar for the point.
    if (key == VK_TAB && Interaction().EnterPointByNumericBar())
        key = 0;
}
