#pragma once

// The cycle every figure-creation command runs in, and what the commands share of it: the
// frame (guard, selection display cleared, mode flag, attempts until Esc, marks taken away), the
// point picks that tell a cancel (the figure starts again) from the stop request (the command
// ends), the pen of new figures and the undo step around each figure with the refresh after it.
// The flags of the running kinds are kept here, for the tool bar's boxes to read.

#include <array>
#include <functional>
#include <string>

#include "app/commands/command_context.h"
#include "app/commands/command_editing.h"
#include "app/commands/command_registry.h"
#include "app/commands/figures/figure_services.h"

class TAction;
class ViewInteraction;

// How a pick of a creation command ended: a point, a cancel (right button: the figure starts
// again) or the stop request (Esc: the command ends; the request is taken).
enum class FigurePick { Picked, Cancelled, Stopped };

class FigureCommandFrame {
public:
    using point2 = Usrvcl::point2;

    FigureCommandFrame(const CommandContext& context, const CommandRegistry& actions,
                       CommandEditing& editing, FigureServices& services,
                       ViewInteraction& interaction)
        : context_(context), actions_(actions), editing_(editing), services_(services),
          interaction_(interaction) {}

    // Set while a command of lines, arcs, circles or rectangles runs, and while a pattern is
    // drawn (the other kinds' flags are the entry flags of the layer tree).
    bool figureEntryActive = false;
    bool patternEntryActive = false;

    // The frame of a creation command: guard, selection display cleared, its mode flag (if
    // any) set; `attempt` runs until it answers false (the command ends); then its marks are
    // taken away and the flag cleared.
    void RunFigureCommand(const char* action, bool* mode_flag, const std::function<bool()>& attempt);

    FigurePick PickFigurePoint(int message, const std::string& label, bool mark, point2& p);
    // The first point of a figure, which starts the rubber band of the kind when picked.
    FigurePick PickAnchor(int message, const std::string& label, bool mark, int rubber_kind,
                          point2& p);
    // A later point; the rubber band is erased when the pick returns.
    FigurePick PickNextPoint(int message, const std::string& label, bool mark, point2& p);
    // Three points by their prompts: the first marked "1", the second "2" (asked again when it
    // equals the first), the third under the rubber band of the kind; the right button at the
    // third point asks the second again.
    FigurePick PickThreePoints(const std::array<int, 3>& prompts, int rubber_kind, point2 (&p)[3]);
    // Objects picked for a command that starts from figures; false when the pick was
    // cancelled, with `stop` set when Esc ends the command (the request taken).
    bool PickFigureObjects(int message, int kind, bool& stop);

    // The pen of new figures: the aperture index of the pen box (-1 none).
    int FigurePenIndex() const { return services_.PenIndex(); }
    // One undo step around `add` (dropped when nothing was added), then the view, the layer
    // tree, the Undo and Redo actions and the backup.
    void AddFigureStep(const std::function<void()>& add);
    // The marks of an attempt taken away: cross points, the rubber band erased and reset.
    void EndFigureAttempt();

    // What the commands work with.
    const CommandContext& Context() const { return context_; }
    mware::mware_basis& Database() const { return context_.database; }
    const mware::TProp_Cad& Props() const { return context_.props; }
    CommandEditing& Editing() const { return editing_; }
    FigureServices& Services() const { return services_; }
    ViewInteraction& Interaction() const { return interaction_; }
    TAction& Action(const char* name) const { return actions_.Get(name); }
    // The text of a message of the table.
    std::string MessageText(int number) const { return context_.user.MessageOf(number); }
    // The board and layer new figures go to.
    int Board() const { return context_.view.CurrentBoardHandle(); }
    int Layer() const { return context_.view.CurrentLayerHandle(); }

private:
    CommandContext context_;
    const CommandRegistry& actions_;
    CommandEditing& editing_;
    FigureServices& services_;
    ViewInteraction& interaction_;
};

// Two picked points are the same when both coordinates are exactly equal: such a point is
// asked again rather than making a figure without extent.
inline bool same_point(const Usrvcl::point2& a, const Usrvcl::point2& b) {
    return a.x() == b.x() && a.y() == b.y();
}
