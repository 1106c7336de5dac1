// The keyboard of the main window; the layer tree's own keys are the panel's
// (app/layer_tree_panel.h).

#include "app/window_keys.h"

#include <utility>

#include "app/command_loop.h"
#include "app/commands/command_registry.h"
#include "app/commands/edit_commands.h"
#include "app/commands/view_commands.h"
#include "app/machining_run_command.h"
#include "app/pointer_place.h"
#include "app/view_interaction.h"

namespace {

enum class Modifier { None, Ctrl, Shift, Alt };

// One modifier counts, Ctrl before Shift before Alt.
Modifier modifier_of(TShiftState shift) {
    // The first match wins, so Ctrl+Shift+Z counts as Ctrl and undoes, while Ctrl+Shift+Backspace
    // counts as Ctrl and does nothing.
    if (shift.Contains(ssCtrl))
        return Modifier::Ctrl;
    if (shift.Contains(ssShift))
        return Modifier::Shift;
    if (shift.Contains(ssAlt))
        return Modifier::Alt;
    return Modifier::None;
}

} // namespace

WindowKeys::WindowKeys(TForm& form, CommandLoop& loop, CommandRegistry& registry,
                       ViewInteraction& interaction, MachiningRunCommand& machining,
                       std::vector<TControl*> own_keys)
    : form_(form), loop_(loop), registry_(registry), interaction_(interaction),
      machining_(machining), own_keys_(std::move(own_keys)) {
    // Without KeyPreview the form's handlers would miss the keys typed into a focused child
    // control.
    form_.KeyPreview = true;
    // The handler captures this object and passes the key by reference, so a change made in
    // FormKeyDown reaches the form. The object must therefore outlive the form's key events.
    form_.OnKeyDown = [this](TObject*, unsigned short& key, TShiftState shift) {
        FormKeyDown(key, shift);
    };
    form_.OnKeyUp = [this](TObject*, unsigned short& key, TShiftState shift) {
        FormKeyUp(key, shift);
    };
}

bool WindowKeys::PointerOverOwnKeys() const {
    for (const TControl* control : own_keys_)
        if (PointerRestsOn(control))
            return true;
    return false;
}

void WindowKeys::RunActionNamed(const char* name) {
    // A missing component and one that is not an action both give null here, and then nothing
    // runs.
    if (auto* action = dynamic_cast<TAction*>(form_.FindComponent(name)))
        loop_.RunAction(action);
}

// The key is both input and answer: set to 0 it is used up, left alone it goes on to the focused
// control. Keys that match no case, or come with the wrong modifier, stay untouched.
void WindowKeys::FormKeyDown(unsigned short& key, TShiftState shift) {
    const Modifier modifier = modifier_of(shift);
    // Keys typed over the layer tree or a tool-bar box are theirs.
    if (PointerOverOwnKeys())
        return;
    switch (key) {
    // Letters arrive as virtual key codes, so the capital stands for the key whatever the Shift
    // state. Copy, paste and cut leave the key set, unlike undo.
    case 'C':
        if (modifier == Modifier::Ctrl)
            RunActionNamed("EditCopy");
        break;
    case 'V':
        if (modifier == Modifier::Ctrl)
            RunActionNamed("EditPaste");
        else if (modifier == Modifier::Shift)
            registry_.Family<ViewCommands>().SaveViewToHistory();
        break;
    case 'X':
        if (modifier == Modifier::Ctrl)
            RunActionNamed("EditCut");
        break;
    case 'Z':
        if (modifier == Modifier::Ctrl) {
            registry_.Family<EditCommands>().EditUndoExecute();
            key = 0;
        }
        break;
    case VK_DELETE:
        if (modifier == Modifier::None)
            RunActionNamed("EditDelete");
        break;
    case VK_BACK:
        // Plain Backspace undoes and Shift+Backspace redoes; with Ctrl or Alt the key passes
        // through.
        if (modifier == Modifier::None) {
            registry_.Family<EditCommands>().EditUndoExecute();
            key = 0;
        } else if (modifier == Modifier::Shift) {
            registry_.Family<EditCommands>().EditRedoExecute();
            key = 0;
        }
        break;
    case VK_UP:
    case VK_DOWN:
    case VK_LEFT:
    case VK_RIGHT:
        if (modifier == Modifier::None || modifier == Modifier::Ctrl) {
            // ScrollViewStep takes the direction as a number, so the order matters: VK_LEFT gives
            // 2 and VK_RIGHT, the remaining case, gives 3.
            const int direction = key == VK_UP ? 0 : key == VK_DOWN ? 1 : key == VK_LEFT ? 2 : 3;
            // Ctrl makes the finer move: a scroll step of 40 becomes 20.
            registry_.Family<ViewCommands>().ScrollViewStep(
                direction,
                modifier == Modifier::Ctrl ? interaction_.scrollStep / 2 : interaction_.scrollStep);
            key = 0;
        }
        break;
    // The modifier is tested first, so Tab with a modifier never opens the bar from here. A plain
    // Tab that finds no waiting pick keeps its usual effect.
    case VK_TAB:
        // Tab opens the numeric entry of a waiting point pick; with a modifier it is swallowed.
        if (modifier != Modifier::None || interaction_.EnterPointByNumericBar())
            key = 0;
        break;
    // Modifiers do not matter here, and the key is used up in both branches. The pointer test
    // above comes first, so Esc typed over one of the own controls does not get this far.
    case VK_ESCAPE:
        // During a machining run Esc is its stop request; otherwise it ends a waiting pick.
        if (MachiningRunActive)
            machining_.RunStopRequested = true;
        else
            loop_.EscapeKeyProcess();
        key = 0;
        break;
    case VK_PRIOR:
        if (modifier == Modifier::None || modifier == Modifier::Ctrl)
            registry_.Family<ViewCommands>().ViewZinExecute();
        break;
    case VK_NEXT:
        if (modifier == Modifier::None || modifier == Modifier::Ctrl)
            registry_.Family<ViewCommands>().ViewZoutExecute();
        break;
    case VK_HOME:
        if (modifier == Modifier::None || modifier == Modifier::Ctrl)
            registry_.Family<ViewCommands>().ViewZwholeExecute();
        break;
    default:
        break;
    }
}

// The modifiers and the pointer's place are not looked at here; the answer of
// EnterPointByNumericBar alone decides whether the key is used up.
void WindowKeys::FormKeyUp(unsigned short& key, TShiftState) {
    // Tab during a point pick opens the numeric bar for the point.
    if (key == VK_TAB && interaction_.EnterPointByNumericBar())
        key = 0;
}
