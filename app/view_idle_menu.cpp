// The view's menu of a right click while no command waits for input, and the two selections
// it offers: by aperture (the grouping mask, which restricts the next rectangle selection to
// the chosen apertures of the current layer) and by series (the chain of lines and arcs
// through one clicked element).

#include "Utils/message_format.h"
#include "app/file_command_guards.h"
#include "app/library_dialog_scope.h"
#include "app/main_window.h"
#include "app/view_interaction.h"
#include "mware/program_ini.h"
#include "platform/dialogs/dialogs.h"
#include "platform/vcl/application.h"

namespace {

// The array order is the order of the menu entries, since the texts are collected and passed on in
// it.
constexpr int kIdleMenuTexts[] = {3002, 3006, 3007};
constexpr int kSeriesPrompt = 2044;
// The element of a series, for the element pick.
constexpr int kSeriesElementPick = 9;

// With printf meaning of the formats, aperture 7 of size 0.2 and the caption "Width" give "No.  7
// Width0.2000": the number is padded to three places and no blank separates caption and size.
std::string mask_line(const cutils::TAperture& aperture, const std::string& width_caption) {
    return "No." + mware::FormatMessageText("% 3d", {static_cast<long long>(aperture.number)}) +
           " " + width_caption + mware::FormatMessageText("%1.4f", {aperture.size1});
}

} // namespace

void TForm1::ShowIdleMenu() {
    popupKind = kPopupView;
    ClearPopupMenu();
    std::vector<std::string> texts;
    for (int message : kIdleMenuTexts)
        texts.push_back(MessageText(message));
    BuildPopupMenu(texts);
    // releasePixel is in pixels of the view while the menu is placed on the screen, hence the
    // conversion.
    PopupMenuAt(PlotBox1->ClientToScreen(Interaction().releasePixel));
    ClearPopupMenu();
}

void TForm1::SelectByGroupingMask() {
    const TLibraryDialogScope scope(dialogs::CreateDefineGroupingMask,
                                    dialogs::DeleteDefineGroupingMask, Handle());
    dialogs::LoadLabelDefineGroupingMask(CaptionFileName);
    dialogs::SetLocationDefineGroupingMask(DialogLeftPosition, DialogTopPosition);
    const std::string width = CaptionText("Width", "Width");
    // Only the board with the current handle fills the list; when none matches, no line is added
    // and the dialog still opens.
    for (const mware::Prop_Board& board : PropCad.boards)
        if (board.handle == currentBoardHandle) {
            for (const cutils::TAperture& aperture : board.apertures)
                dialogs::AddDefineGroupingMaskListbox(mask_line(aperture, width));
            break;
        }
    const bool chosen = dialogs::ShowModalDefineGroupingMask() == 1;
    // The earlier mask goes on cancel too, so leaving the dialog without confirming means no
    // grouping restriction at all.
    CadBasis.ClearGroupingMask();
    if (!chosen)
        return;
    // Entry i stands for list row i: three rows with only the second selected give n, m, n.
    std::vector<char> mask;
    for (int i = 0; i < dialogs::GetDefineGroupingMaskListboxCount(); ++i)
        mask.push_back(dialogs::GetDefineGroupingMaskListboxSelectStatus(i) ? 'm' : 'n');
    CadBasis.SetGroupingMask(currentBoardHandle, currentLayerHandle, mask);
}

// Starts from the element the last element pick stored, so that pick must have succeeded first.
// The old selection is given up before the search, so a second trace replaces the first instead of
// adding to it.
int TForm1::TraceClickedSeries(bool reverse) {
    DrawSelections(3, true);
    double x = Interaction().pickPoint.x(), y = Interaction().pickPoint.y();
    bool closed = false;
    int board = Interaction().elementBoard, layer = Interaction().elementLayer,
        pattern = Interaction().elementPattern;
    const int n = CadBasis.SelectSeriesByHandle(board, layer, pattern, Interaction().elementIndex,
                                                reverse, x, y, closed, wholeFigureMarker);
    DrawSelections(0, false);
    return n;
}

// Each right release drops the traced series and traces it again the other way round: forward,
// reverse, forward and so on. Esc returns 0 with nothing selected.
int TForm1::ConfirmSeriesDirections() {
    bool reverse = false;
    for (;;) {
        int n = TraceClickedSeries(reverse);
        Interaction().SetHintText("Confirm", "これでいいですか？(y/n) = ");
        Interaction().ShowHintAtPointer();
        // The finished pick left the state at 0, and the wait would return at once without this.
        Interaction().inputState = 3;
        Interaction().WaitWhileInputState();
        Interaction().HideHint();
        // Any other end of the wait (a left release, a movement) takes the series.
        if (Interaction().lastButton != mbRight || Ending)
            return n;
        DrawSelections(3, true);
        n = 0;
        // Esc also sets the right button as the last one, so only this flag tells it from a right
        // release.
        if (Interaction().cancelled) {
            Interaction().cancelled = false;
            return n;
        }
        reverse = !reverse;
    }
}

void TForm1::SelectSeriesSegments() {
    bool debug = false;
    mware::GetIniValueBool("Study", "ADVANCED_SEARCH_SERIES_SEGS_DEBUG", debug);
    const int saved_state = Interaction().inputState;
    const int saved_kind = Interaction().pickKind;
    const std::string saved_label = StaticText1->Caption();
    const std::string saved_prompt = StatusPanelText[2];
    // This pick borrows the state, kind and texts of whatever was waiting, so they are saved above
    // before being overwritten here.
    Interaction().inputState = 1;
    Interaction().pickKind = kSeriesElementPick;
    Interaction().pickPending = true;
    Interaction().cancelled = false;
    wholeFigureMarker = false;
    SetStatusPanel(2, MessageText(kSeriesPrompt));
    Interaction().WaitWhileInputState();
    if (Interaction().lastButton != mbRight && !Interaction().cancelled && !Ending) {
        int n = 0;
        if (debug) {
            n = ConfirmSeriesDirections();
        } else {
            TWaitCursor wait;
            Application->ProcessMessages();
            n = TraceClickedSeries(false);
        }
        // -1 drops the selection; any other result, 0 included, lets the selection itself decide
        // whether move and delete are enabled.
        if (n == -1)
            DrawSelections(3, true);
        else
            EnableMoveDelete(!CadBasis.selected_geoms.empty());
    }
    Interaction().pickPending = false;
    // The wait ended at state 0; a caller's wait loop would take that for its own end if the saved
    // state were not put back.
    Interaction().inputState = saved_state;
    Interaction().pickKind = saved_kind;
    SetStatusPanel(2, saved_prompt);
    StaticText1->SetCaption(saved_label);
}
