// The CAM conversion commands of the main window: their execute handlers. Each
// command runs once at a time (its action stays checked while it runs) and cleans up on every
// end.

#include "app/board_outline_command.h"
#include "app/file_command_guards.h"
#include "app/hatching_command.h"
#include "app/isolation_contour_command.h"
#include "app/main_window.h"
#include "app/view_interaction.h"
#include "platform/user_services.h"
#include "platform/vcl/application.h"

namespace {

// Runs the command once: a second start while it runs (from a nested message loop) returns at
// once; the pending messages run before it starts.
template <class Command> void run_conversion(TForm1& form, TAction& action) {
    TRunningGuard running(action);
    if (!running)
        return;
    Application->ProcessMessages();
    Command command(form);
    command.Run();
}

// The reserved contour conversions are named in the menus but not made: they say so.
void not_implemented() {
    platform::user_services().message_box("まだ実装されていません", "Info", platform::MB_OK);
}

} // namespace

void TForm1::TransTransContoraExecute(TObject*) {
    run_conversion<IsolationContourCommand>(*this, *Action("TransTransContora"));
}

void TForm1::TransTransOutlineExecute(TObject*) {
    run_conversion<BoardOutlineCommand>(*this, *Action("TransTransOutline"));
}

void TForm1::TransHatchExecute(TObject*) {
    run_conversion<HatchingCommand>(*this, *Action("TransHatch"));
}

void TForm1::TransTrans1Execute(TObject*) {
    not_implemented();
}

void TForm1::TransTrans2Execute(TObject*) {
    not_implemented();
}

void TForm1::TransTrans3Execute(TObject*) {
    not_implemented();
}
