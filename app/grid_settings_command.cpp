// The grid command: shown or hidden, the pitch and the minor divisions in the grid dialog of
// the dialog library, and a new origin picked in the view when the dialog's box to keep it is
// cleared. Both directions take one pitch and one division count; the origin texts of the
// dialog are shown only.

#include "app/settings_commands.h"

#include "app/library_dialog_scope.h"
#include "app/main_window.h"
#include "app/main_window_command_user.h"
#include "app/number_text.h"
#include "app/typed_values.h"
#include "app/view_interaction.h"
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

// The origin picked in the view and confirmed; "No" picks again. False when the pick was
// abandoned (the stop request is cleared then).
bool pick_grid_origin(TForm1& form, double& x, double& y) {
    const std::string prompt = form.UserServices->MessageOf(kPickPrompt);
    for (;;) {
        double picked_x = 0;
        double picked_y = 0;
        if (!form.Interaction().PickPoint(prompt, picked_x, picked_y)) {
            form.StopRequest = false;
            return false;
        }
        const int answer =
            form.Messages ? form.Messages->ShowMessage(kConfirmOrigin,
                                             platform::MB_YESNO | platform::MB_ICONQUESTION)
                     : platform::IDYES;
        if (answer == platform::IDYES) {
            x = picked_x;
            y = picked_y;
            return true;
        }
    }
}

} // namespace

void DefineGridExecute(TForm1& form) {
    TLibraryDialogScope scope(dialogs::CreateDefineGridInfoDialog,
                              dialogs::DeleteDefineGridInfoDialog, form.Handle());
    dialogs::LoadDefineGridInfoDialog(form.CaptionFileName);
    dialogs::SetDefineGridInfoDialogCaption1(form.CaptionText("Form11VisibleYes", "表示"),
                                             form.CaptionText("Form11VisibleNo", "非表示"));
    dialogs::SetDefineGridInfoDialogCheck1(1);
    dialogs::SetLocationDefineGridInfoDialog(DialogLeftPosition, DialogTopPosition);

    mware::TGridRecord grid;
    form.CadBasis.GetGridInfo(grid.origin_x, grid.origin_y, grid.pitch_x, grid.pitch_y, grid.major_x,
                         grid.major_y);
    dialogs::SetDefineGridInfoDialogRadio1(form.CadBasis.grid_shown ? 0 : 1);
    const int metric = form.DisplayUnitIndex();
    const double factor = mware::display_unit_factor(metric);
    const GridTexts shown{FixedText(grid.pitch_x / factor, form.decimalPlaces),
                          std::to_string(grid.major_x),
                          FixedText(grid.origin_x / factor, form.decimalPlaces),
                          FixedText(grid.origin_y / factor, form.decimalPlaces)};

    // A refused text shows its message and the dialog comes back with what the user typed.
    GridTexts typed = shown;
    double pitch = grid.pitch_x;
    int divisions = grid.major_x;
    for (;;) {
        dialogs::SetDefineGridInfoDialogEdit(typed.pitch, typed.divisions, typed.origin_x,
                                             typed.origin_y);
        if (dialogs::ShowModalDefineGridInfoDialog() != 1) {
            form.ForceRedraw();
            return;
        }
        dialogs::GetDefineGridInfoDialogEdit(typed.pitch, typed.divisions, typed.origin_x,
                                             typed.origin_y);
        pitch = grid.pitch_x;
        divisions = grid.major_x;
        if (TakePositiveLength(shown.pitch, typed.pitch, metric, pitch) &&
            TakeTypedInteger(typed.divisions, true, divisions))
            break;
    }

    const bool visible = dialogs::GetDefineGridInfoDialogRadio1() == 0;
    form.Settings.GridView = visible;
    form.Action("ViewGrid")->Checked = visible;
    if (visible)
        form.CadBasis.ShowGrid();
    else
        form.CadBasis.HideGrid();
    grid.pitch_x = grid.pitch_y = pitch;
    grid.major_x = grid.major_y = divisions;
    if (dialogs::GetDefineGridInfoDialogCheck1() == 0)
        pick_grid_origin(form, grid.origin_x, grid.origin_y);
    form.CadBasis.SetGridInfo(grid.origin_x, grid.origin_y, grid.pitch_x, grid.pitch_y, grid.major_x,
                         grid.major_y);
    form.ForceRedraw();

}
