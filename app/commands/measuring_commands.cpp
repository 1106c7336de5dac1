/*
 * Runs three measuring loops that alternate picks in the view with results written to a window
 * that stays open between picks. Object picks leave their result in database.selected_geoms, where
 * the measuring queries find it, while point picks hand back coordinates directly. A failed pick
 * ends a loop only if interaction_.cancelled is set; otherwise the loop carries on with another
 * pass. Each command first takes its running guard, then suspends the ordinary interaction for its
 * whole scope, and also stops once services_.Ending() turns true.
 */
#include "app/commands/measuring_commands.h"

#include <cmath>
#include <memory>

#include "Utils/utils_math.h"
#include "app/dialog_position.h"
#include "app/distance_view.h"
#include "app/element_measuring_window.h"
#include "app/file_command_guards.h"
#include "app/interaction_suspension.h"
#include "app/view_interaction.h"
#include "platform/user_services.h"

namespace {

// Message numbers that MessageOf turns into the prompts shown while picking.
constexpr int kPickElement = 2015;
constexpr int kPickFirstLine = 2016;
constexpr int kPickSecondLine = 2017;
constexpr int kPickFirstPoint = 2010;
constexpr int kPickSecondPoint = 2011;
constexpr int kPickFirstObject = 2013;
constexpr int kPickSecondObject = 2014;

} // namespace

// The pointer position is kept in client pixels, so it is converted to screen coordinates before
// the offset: a pointer at screen (400, 300) asks for a window at (450, 350).
bool MeasuringCommands::ShowDistanceWindow(TDistanceView& window) {
    const TPoint at = context_.view.Box().ClientToScreen(interaction_.pointerPixel);
    return window.ShowNear(at.X + 50, at.Y + 50);
}

// Clearing while reading makes one cancel count once; a flag left set would make the next failed
// pick look like a cancel too. Call it once per failed pick and keep the answer.
bool MeasuringCommands::TakeCancel() {
    const bool was = interaction_.cancelled;
    interaction_.cancelled = false;
    return was;
}

// Only reports and resets the flag; ending the loop is left to the caller.
void MeasuringCommands::ShowQueryError() {
    platform::user_services().message_box("Error found!!", "Error", platform::MB_OK);
    interaction_.cancelled = false;
}

// One object, or the angle of two lines, in the measuring window ---------------------------------

void MeasuringCommands::ViewElementExecute() {
    TRunningGuard running(actions_.Get("ViewElement"));
    if (!running)
        return;
    editing_.DrawSelections(2, true);
    const TInteractionSuspension suspended(interaction_);
    TForm20 window;
    // Form20 points at a local object, so every way out from here must pass the reset to nullptr
    // below the loop. The two helpers therefore end the command through state.done.
    Form20 = &window;
    window.LoadCaptions(context_.user.CaptionFile());
    window.move(DialogLeftPosition, DialogTopPosition);
    window.FDecimals = services_.DecimalPlaces();
    MeasuringState state;
    // Shared by both helpers. A window found hidden is shown again with the next result, but
    // not_shown_yet stays false from the first showing on.
    const auto show = [&] {
        if (window.isVisible()) {
            window.raise();
        } else {
            window.show();
            state.not_shown_yet = false;
        }
    };
    while (!state.done && !services_.Ending()) {
        if (state.single)
            MeasureOneElement(window, state, show);
        else
            MeasureLineAngle(window, state, show);
    }
    window.close();
    Form20 = nullptr;
    editing_.DrawSelections(3, true);
}

void MeasuringCommands::MeasureOneElement(TForm20& window, MeasuringState& state,
                                          const std::function<void()>& show) {
    mware::mware_basis& database = context_.database;
    interaction_.highlightToRestore = true;
    const bool one = interaction_.PickObjects(context_.user.MessageOf(kPickElement), 1) &&
                     database.selected_geoms.size() == 1;
    if (!one) {
        // The right button turns to the angle of two lines; Esc ends the command.
        state.done = TakeCancel();
        state.single = false;
        editing_.DrawSelections(3, true);
        return;
    }
    std::vector<mware::TDBInformation> records;
    // If the query gives nothing, the window keeps its previous contents and the loop asks for
    // another element.
    if (database.GetElementInformation(records)) {
        window.FUnitRatio = display_.UnitRatio();
        window.ShowElement(records);
        show();
    }
}

void MeasuringCommands::MeasureLineAngle(TForm20& window, MeasuringState& state,
                                         const std::function<void()>& show) {
    mware::mware_basis& database = context_.database;
    const std::string prompt = context_.user.MessageOf(kPickFirstLine);
    std::size_t n = database.selected_geoms.size();
    bool first;
    // One or two objects already selected stand in for the first pick, but only until the window
    // has been shown. After that they are the leftovers of the last measurement, and accepting
    // them would measure the same pair again and again without a prompt.
    if (n == 1 || n == 2) {
        if (state.not_shown_yet) {
            first = true;
        } else {
            interaction_.highlightToRestore = true;
            first = interaction_.PickObjects(prompt, 5);
        }
    } else {
        if (n != 0)
            editing_.DrawSelections(3, true);
        first = interaction_.PickObjects(prompt, 5);
    }
    if (!first) {
        state.done = TakeCancel();
        state.single = true;
        editing_.DrawSelections(3, true);
        return;
    }
    n = database.selected_geoms.size();
    // The count is read again because the pick changes the selection. With 2 selected the second
    // prompt is skipped, with 1 it is asked, and any other count fails without a prompt.
    const bool two =
        n == 2 ||
        (n == 1 && interaction_.PickObjects(context_.user.MessageOf(kPickSecondLine), 5) &&
         database.selected_geoms.size() == 2);
    // Unlike a failed first pick, this leaves state.single alone, so without a cancel the next
    // pass starts again at the first line.
    if (!two) {
        state.done = TakeCancel();
        editing_.DrawSelections(3, true);
        return;
    }
    double angle = 0;
    if (!database.GetAngleOfSelectedLines(angle)) {
        ShowQueryError();
        state.done = true;
        return;
    }
    window.ShowAngle(cutils::calc_degree360(angle));
    show();
}

// Distances in the distance window ---------------------------------------------------------------

void MeasuringCommands::Dist2PointsExecute() {
    TRunningGuard running(actions_.Get("Dist2Points"));
    if (!running)
        return;
    editing_.DrawSelections(2, true);
    const TInteractionSuspension suspended(interaction_);
    CommandUser& user = context_.user;
    const std::unique_ptr<TDistanceView> window = TwoPointDistanceView(user.Window().Handle());
    window->SetHeight(116);
    window->SetCaption(user.CaptionText("Form16Title", "計測＜距離＞"));
    window->SetLabels(user.CaptionText("Form16Edit1Text", "距離"),
                      user.CaptionText("Form16Edit2AltText", "X :"),
                      user.CaptionText("Form16Edit3AltText", "Y :"));
    while (!services_.Ending()) {
        double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
        // Set anew in each pass, since the label has moved on to "2" by the time a pass is
        // complete.
        interaction_.markPickedPoints = true;
        interaction_.markLabel = "1";
        interaction_.highlightToRestore = true;
        if (!interaction_.PickPoint(user.MessageOf(kPickFirstPoint), x1, y1)) {
            if (TakeCancel())
                break;
            continue;
        }
        interaction_.markLabel = "2";
        if (!interaction_.PickPoint(user.MessageOf(kPickSecondPoint), x2, y2)) {
            if (TakeCancel())
                break;
            // Removes the mark of the first point, which the next pass picks again. The cancel
            // path needs no such call because the cleanup after the loop does it.
            editing_.DeleteAllCrossPoints();
            continue;
        }
        ShowDistanceWindow(*window);
        // Absolute differences make the order of the picks irrelevant: (10, 2) and (7, 6) give X 3
        // and Y 4 either way round.
        window->SetValues(display_.DistanceText(cutils::calc_distance(x1, y1, x2, y2)),
                          display_.DistanceText(std::abs(x1 - x2)),
                          display_.DistanceText(std::abs(y1 - y2)));
    }
    // Both breaks and the normal end of the loop arrive here, so point marking does not stay on
    // for later picks.
    interaction_.markPickedPoints = false;
    editing_.DeleteAllCrossPoints();
}

void MeasuringCommands::InfoDistanceExecute() {
    TRunningGuard running(actions_.Get("InfoDistance"));
    if (!running)
        return;
    const TInteractionSuspension suspended(interaction_);
    CommandUser& user = context_.user;
    mware::mware_basis& database = context_.database;
    const std::unique_ptr<TDistanceView> window = LibraryDistanceView();
    window->SetHeight(89);
    window->SetCaption(user.CaptionText("Form16Title", "計測＜距離＞"));
    window->SetLabels(user.CaptionText("Form16Edit1Text", "距離"),
                      user.CaptionText("Form16Edit2Text", "近接距離"), "");
    interaction_.AddPickFilter(0x01 | 0x02 | 0x40);
    // Stays true until the window is first shown; from then on the selection left by the last
    // measurement no longer counts as a first pick.
    bool not_shown_yet = true;
    const std::string prompt = user.MessageOf(kPickFirstObject);
    while (!services_.Ending()) {
        const std::size_t n = database.selected_geoms.size();
        bool first;
        if ((n == 1 || n == 2) && not_shown_yet) {
            // Objects selected before the command are measured at once.
            first = true;
        } else {
            if (n > 2)
                editing_.DrawSelections(3, true);
            else if (n != 0)
                interaction_.highlightToRestore = true;
            first = interaction_.PickObjects(prompt, 1);
        }
        if (!first) {
            if (TakeCancel())
                break;
            continue;
        }
        const std::size_t m = database.selected_geoms.size();
        const bool two =
            m == 2 || (m == 1 && interaction_.PickObjects(user.MessageOf(kPickSecondObject), 1) &&
                       database.selected_geoms.size() == 2);
        if (!two) {
            if (TakeCancel())
                break;
            editing_.DrawSelections(3, true);
            continue;
        }
        double distance = 0, clearance = 0;
        // A refused measurement leaves by break, not return, so that the selection is still
        // redrawn below.
        if (!database.GetSelectedDistance(distance, clearance)) {
            ShowQueryError();
            break;
        }
        if (ShowDistanceWindow(*window))
            not_shown_yet = false;
        window->SetValues(display_.DistanceText(distance), display_.DistanceText(clearance), "");
    }
    editing_.DrawSelections(3, true);
}
