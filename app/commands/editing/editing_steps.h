#pragma once

// The steps every editing command shares: one value typed in the numeric bar, a point picked
// by a message with its cross-point mark, the stop request, the view, actions and backup after
// a change, the rubber band reset, and the cycles of a group command (objects picked, worked
// on, until the user stops). The editing families hold this one object and reach the document,
// the view's interaction and the window's services through it.

#include <functional>
#include <memory>
#include <string>

#include "app/commands/command_context.h"
#include "app/commands/command_editing.h"
#include "app/commands/command_registry.h"
#include "app/commands/editing/editing_view.h"

class ViewInteraction;

class EditingSteps : public Command {
public:
    using point2 = Usrvcl::point2;
    EditingSteps(const CommandContext& context, const CommandRegistry& actions,
                 ViewInteraction& interaction, CommandEditing& editing,
                 std::unique_ptr<EditingView> view);
    ~EditingSteps() override;

    // What the families work with.
    const CommandContext& Context() const { return context_; }
    mware::mware_basis& Db() const { return context_.database; }
    const mware::TProp_Cad& Props() const { return context_.props; }
    ViewInteraction& Interaction() const { return interaction_; }
    CommandEditing& Editing() const { return editing_; }
    EditingView& View() const { return *view_; }
    TAction& Action(const std::string& name) const { return actions_.Get(name); }
    std::string Message(int number) const { return context_.user.MessageOf(number); }
    void DrawSelections(int mode, bool withTarget) const {
        editing_.DrawSelections(mode, withTarget);
    }

    // One value typed in the numeric bar under the caption of the key; false on Cancel.
    bool AskNumericValue(const std::string& caption_key, const std::string& entry, int unit_index,
                         double& value);
    // A point picked under the message's prompt, its cross point labelled and (with `mark`)
    // drawn; false when the pick was cancelled.
    bool PickPointByMessage(int message, const std::string& label, bool mark, double& x, double& y);
    // The stop request (Esc) read and cleared.
    bool TakeStopRequest();
    // The display unit's text of a length in millimetres.
    std::string LengthText(double millimetres) const;

    // After a change: Undo and Redo enabled by the undo positions and the view drawn afresh
    // (the layer tree follows the document's own notices).
    void ShowChange();
    // The same at a command's end, with the backup of the changed document.
    void ShowSavedChange();
    // The rubber band taken from the view and reset.
    void ResetRubberBand();
    // The end of a point cycle: rubber band, cross points and move preview gone, view redrawn.
    void EndPointCycle();
    // The end of a group command: the selection and the marks cleared, the view redrawn, the
    // backup written.
    void LeaveGroupCommand();
    // The objects of one cycle: false when there are none, with `stop` set when the command
    // is to end (a stop request, or a command started on a selection).
    bool TakeGroupObjects(bool one_shot, bool& stop);
    // The cycles of a group command until it is stopped (one cycle when objects were selected
    // at its start); each cycle after the objects answers whether the command is to end. The
    // action is checked while the command runs; a second start returns at once.
    void RunGroupCycles(TAction& action, const std::function<bool()>& cycle);

private:
    CommandContext context_;
    const CommandRegistry& actions_;
    ViewInteraction& interaction_;
    CommandEditing& editing_;
    std::unique_ptr<EditingView> view_;
};

// A family of editing commands: the shared steps, the document and the view's interaction.
class EditingFamily : public Command {
public:
    using point2 = Usrvcl::point2;

protected:
    explicit EditingFamily(EditingSteps& steps)
        : steps_(steps), db_(steps.Db()), interaction_(steps.Interaction()) {}

    EditingSteps& steps_;
    mware::mware_basis& db_;
    ViewInteraction& interaction_;
};
