/*
 * Offers the idle right-click menu and runs its two ways of selecting. The aperture choice fills a
 * library dialog from the current board and turns the chosen rows into a mask kept by the
 * database. The series choice borrows the view's input state for one element pick, lets the
 * database trace from that element and then puts the former state and prompt back. Both work
 * through the shared interaction and database objects, so the state they set must be complete
 * before each wait or dialog starts.
 */
#include "app/commands/view_idle_menu.h"

#include "Utils/message_format.h"
#include "app/dialog_position.h"
#include "app/file_command_guards.h"
#include "app/library_dialog_scope.h"
#include "app/view_interaction.h"
#include "mware/program_ini.h"
#include "platform/dialogs/dialogs.h"
#include "platform/vcl/application.h"

namespace {

constexpr int kIdleMenuTexts[] = {3002, 3006, 3007};
constexpr int kSeriesPrompt = 2044;
// The element of a series, for the element pick.
constexpr int kSeriesElementPick = 9;

// The size follows the caption with no space between and with four decimals, so 0.2 appears as
// 0.2000; a caption that needs a gap has to bring its own.
std::string mask_line(const cutils::TAperture& aperture, const std::string& width_caption) {
    return "No." + mware::FormatMessageText("% 3d", {static_cast<long long>(aperture.number)}) +
           " " + width_caption + mware::FormatMessageText("%1.4f", {aperture.size1});
}

} // namespace

void ViewIdleMenu::ShowIdleMenu() {
    std::vector<std::string> texts;
    for (int message : kIdleMenuTexts)
        texts.push_back(context_.user.MessageOf(message));
    window_.PopupViewMenu(texts);
}

void ViewIdleMenu::SelectByGroupingMask() {
    // The scope object creates the library dialog and deletes it on every return, so rows can be
    // filled and read only while it lives.
    const TLibraryDialogScope scope(dialogs::CreateDefineGroupingMask,
                                    dialogs::DeleteDefineGroupingMask,
                                    context_.user.Window().Handle());
    dialogs::LoadLabelDefineGroupingMask(context_.user.CaptionFile());
    dialogs::SetLocationDefineGroupingMask(DialogLeftPosition, DialogTopPosition);
    const std::string width = context_.user.CaptionText("Width", "Width");
    const int current_board = context_.view.CurrentBoardHandle();
    for (const mware::Prop_Board& board : context_.database.Props().boards)
        if (board.handle == current_board) {
            // Rows are added in the order of the board's apertures; the mask built below relies on
            // row i being aperture i.
            for (const cutils::TAperture& aperture : board.apertures)
                dialogs::AddDefineGroupingMaskListbox(mask_line(aperture, width));
            break;
        }
    const bool chosen = dialogs::ShowModalDefineGroupingMask() == 1;
    // The old mask goes before the answer is looked at, so cancelling the dialog also removes an
    // earlier restriction.
    context_.database.ClearGroupingMask();
    if (!chosen)
        return;
    // One letter for each row, 'm' for chosen and 'n' for not: three apertures with the second
    // chosen give n, m, n.
    std::vector<char> mask;
    for (int i = 0; i < dialogs::GetDefineGroupingMaskListboxCount(); ++i)
        mask.push_back(dialogs::GetDefineGroupingMaskListboxSelectStatus(i) ? 'm' : 'n');
    context_.database.SetGroupingMask(current_board, context_.view.CurrentLayerHandle(), mask);
}

int ViewIdleMenu::TraceClickedSeries(bool reverse) {
    editing_.DrawSelections(3, true);
    // The point, board, layer and pattern are passed as copies, so the stored click stays as it
    // was and a repeated trace starts from the same place.
    double x = interaction_.pickPoint.x(), y = interaction_.pickPoint.y();
    bool closed = false;
    int board = interaction_.elementBoard, layer = interaction_.elementLayer,
        pattern = interaction_.elementPattern;
    const int n = context_.database.SelectSeriesByHandle(
        board, layer, pattern, interaction_.elementIndex, reverse, x, y, closed, wholeFigureMarker);
    editing_.DrawSelections(0, false);
    return n;
}

int ViewIdleMenu::ConfirmSeriesDirections() {
    bool reverse = false;
    // Each round traces one direction and waits for an answer. A right click without cancel flips
    // the direction, so rounds go forward, reverse, forward and so on, until another ending takes
    // the series or a cancel gives 0.
    for (;;) {
        int n = TraceClickedSeries(reverse);
        interaction_.SetHintText("Confirm", "これでいいですか？(y/n) = ");
        interaction_.ShowHintAtPointer();
        interaction_.inputState = 3;
        interaction_.WaitWhileInputState();
        interaction_.HideHint();
        // Any other end of the wait (a left release, a movement) takes the series.
        if (interaction_.lastButton != mbRight || window_.Ending())
            return n;
        // The rejected series is cleared before the cancel test, so nothing stays selected when
        // the user gives up.
        editing_.DrawSelections(3, true);
        n = 0;
        if (interaction_.cancelled) {
            interaction_.cancelled = false;
            return n;
        }
        reverse = !reverse;
    }
}

void ViewIdleMenu::SelectSeriesSegments() {
    bool debug = false;
    mware::GetIniValueBool("Study", "ADVANCED_SEARCH_SERIES_SEGS_DEBUG", debug);
    // The state, pick kind and both prompt texts are saved before the pick overwrites them and are
    // restored at the end, also when the pick was cancelled.
    const int saved_state = interaction_.inputState;
    const int saved_kind = interaction_.pickKind;
    const std::string saved_label = window_.PromptLabel();
    const std::string saved_prompt = window_.Prompt();
    interaction_.inputState = 1;
    interaction_.pickKind = kSeriesElementPick;
    interaction_.pickPending = true;
    interaction_.cancelled = false;
    wholeFigureMarker = false;
    window_.SetPrompt(context_.user.MessageOf(kSeriesPrompt));
    interaction_.WaitWhileInputState();
    if (interaction_.lastButton != mbRight && !interaction_.cancelled && !window_.Ending()) {
        int n = 0;
        if (debug) {
            n = ConfirmSeriesDirections();
        } else {
            // The wait cursor is used only here, because the confirming branch waits for the user.
            // It ends with this block.
            TWaitCursor wait;
            Application->ProcessMessages();
            n = TraceClickedSeries(false);
        }
        // A refused search (-1) clears the selection; otherwise moving and deleting are enabled
        // only if something is really selected, so an answer of 0 with an empty selection disables
        // them.
        if (n == -1)
            editing_.DrawSelections(3, true);
        else
            editing_.EnableMoveDelete(!context_.database.selected_geoms.empty());
    }
    interaction_.pickPending = false;
    interaction_.inputState = saved_state;
    interaction_.pickKind = saved_kind;
    window_.SetPrompt(saved_prompt);
    window_.SetPromptLabel(saved_label);
}
