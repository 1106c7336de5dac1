/*
 * Fills the library's grid dialog from the database, repeats it until the pitch and division texts
 * are accepted, and then applies the answers. Visibility is applied first; pitch, divisions and
 * origin go to the database together in one call at the end. PickGridOrigin supplies a new origin
 * in between, when the dialog asks for one.
 */
#include "app/commands/settings/grid_settings_command.h"

#include "app/dialog_position.h"
#include "app/library_dialog_scope.h"
#include "app/number_text.h"
#include "app/typed_values.h"
#include "mware/display_units.h"
#include "platform/dialogs/dialogs.h"
#include "platform/user_services.h"

#include <string>

namespace {

constexpr int kPickPrompt = 2035;
constexpr int kConfirmOrigin = 1030;

// The dialog's four texts in its order: pitch, divisions, origin x, origin y.
struct GridTexts {
    std::string pitch, divisions, origin_x, origin_y;
};

} // namespace

// The outputs are written only once a point is confirmed, so the caller's origin survives an
// abandoned pick.
bool GridSettingsCommand::PickGridOrigin(double& x, double& y) {
    const std::string prompt = context_.user.MessageOf(kPickPrompt);
    for (;;) {
        double picked_x = 0;
        double picked_y = 0;
        if (!picks_.PickPoint(prompt, picked_x, picked_y)) {
            editing_.TakeStopRequest();
            return false;
        }
        // Only "No" picks again (without a message table nothing is asked).
        const int answer = context_.user.AskTableMessage(
            kConfirmOrigin, platform::MB_YESNO | platform::MB_ICONQUESTION);
        if (answer != platform::IDNO) {
            x = picked_x;
            y = picked_y;
            return true;
        }
    }
}

void GridSettingsCommand::DefineGridExecute() {
    CommandUser& user = context_.user;
    mware::mware_basis& database = context_.database;
    TLibraryDialogScope scope(dialogs::CreateDefineGridInfoDialog,
                              dialogs::DeleteDefineGridInfoDialog, user.Window().Handle());
    dialogs::LoadDefineGridInfoDialog(user.CaptionFile());
    dialogs::SetDefineGridInfoDialogCaption1(user.CaptionText("Form11VisibleYes", "表示"),
                                             user.CaptionText("Form11VisibleNo", "非表示"));
    dialogs::SetDefineGridInfoDialogCheck1(1);
    dialogs::SetLocationDefineGridInfoDialog(DialogLeftPosition, DialogTopPosition);

    mware::TGridRecord grid;
    database.GetGridInfo(grid.origin_x, grid.origin_y, grid.pitch_x, grid.pitch_y, grid.major_x,
                         grid.major_y);
    // The first radio button, 0, means shown and 1 means hidden; the answer is read back by the
    // same rule.
    dialogs::SetDefineGridInfoDialogRadio1(database.grid_shown ? 0 : 1);
    const int metric = context_.view.DisplayUnitIndex();
    const double factor = mware::display_unit_factor(metric);
    const int decimals = services_.DecimalPlaces();
    // Lengths are divided by the unit factor for display: with a factor of 25.4, a stored pitch of
    // 2.54 appears as 0.1. These texts stay as first shown, so the pitch check can be given both
    // them and what was typed.
    const GridTexts shown{FixedText(grid.pitch_x / factor, decimals), std::to_string(grid.major_x),
                          FixedText(grid.origin_x / factor, decimals),
                          FixedText(grid.origin_y / factor, decimals)};

    // A refused text shows its message and the dialog comes back with what the user typed.
    GridTexts typed = shown;
    double pitch = grid.pitch_x;
    int divisions = grid.major_x;
    for (;;) {
        dialogs::SetDefineGridInfoDialogEdit(typed.pitch, typed.divisions, typed.origin_x,
                                             typed.origin_y);
        if (dialogs::ShowModalDefineGridInfoDialog() != 1) {
            context_.view.RedrawView();
            return;
        }
        dialogs::GetDefineGridInfoDialogEdit(typed.pitch, typed.divisions, typed.origin_x,
                                             typed.origin_y);
        // Both values start again from the stored grid in every round, so a pitch accepted beside
        // a refused division count does not carry over into the next try.
        pitch = grid.pitch_x;
        divisions = grid.major_x;
        // The divisions are checked only after the pitch has passed, so one round reports at most
        // one refused field.
        if (TakePositiveLength(shown.pitch, typed.pitch, metric, pitch) &&
            TakeTypedInteger(typed.divisions, true, divisions))
            break;
    }

    const bool visible = dialogs::GetDefineGridInfoDialogRadio1() == 0;
    // The setting, the menu action's check mark and the database's grid state are changed together
    // so that they agree.
    context_.settings.GridView = visible;
    actions_.Get("ViewGrid").Checked = visible;
    if (visible)
        database.ShowGrid();
    else
        database.HideGrid();
    // The single pitch overwrites both directions, so a grid stored with different x and y pitches
    // becomes square after OK, even if the text was not touched.
    grid.pitch_x = grid.pitch_y = pitch;
    grid.major_x = grid.major_y = divisions;
    // The result needs no test: after an abandoned pick the origin is still the stored one, and
    // the new pitch and divisions are saved with it.
    if (dialogs::GetDefineGridInfoDialogCheck1() == 0)
        PickGridOrigin(grid.origin_x, grid.origin_y);
    database.SetGridInfo(grid.origin_x, grid.origin_y, grid.pitch_x, grid.pitch_y, grid.major_x,
                         grid.major_y);
    context_.view.RedrawView();
}
