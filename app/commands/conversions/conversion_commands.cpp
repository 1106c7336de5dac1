/*
 * Turns each menu action into one run of a command object. The conversions go through RunOnce,
 * which holds the action's running flag while a new command is built, run and destroyed. The
 * default-format and optimisation handlers build their object directly, without that flag, and the
 * reserved handlers only show a notice.
 */
#include "app/commands/conversions/conversion_commands.h"

#include "app/commands/conversions/area_hatching_command.h"
#include "app/commands/conversions/auto_drill_command.h"
#include "app/commands/conversions/board_outline_command.h"
#include "app/commands/conversions/conversion_default_commands.h"
#include "app/commands/conversions/hatching_command.h"
#include "app/commands/conversions/isolation_contour_command.h"
#include "app/commands/conversions/loop_check_command.h"
#include "app/commands/conversions/optimise_command.h"
#include "app/commands/conversions/path_conversion_command.h"
#include "app/file_command_guards.h"
#include "platform/user_services.h"
#include "platform/vcl/application.h"

namespace {

// The reserved contour conversions are named in the menus but not made: they say so.
void not_implemented() {
    platform::user_services().message_box("まだ実装されていません", "Info", platform::MB_OK);
}

} // namespace

// A second start while the command runs (from a nested message loop) returns at once.
template <class Run> void ConversionCommands::RunOnce(const char* action, bool settle) {
    // Declared before the command, so it is released after it: the command's destructor still
    // cleans up under the running flag.
    TRunningGuard running(services_.actions.Get(action));
    if (!running)
        return;
    // The flag is already held here, so a start of the same action among these pending messages is
    // turned away.
    if (settle)
        Application->ProcessMessages();
    // Built after the pending messages, so the constructor sees the state they leave behind.
    Run command(services_);
    command.Run();
}

void ConversionCommands::TransTransContoraExecute() {
    RunOnce<IsolationContourCommand>("TransTransContora", true);
}

void ConversionCommands::TransTransOutlineExecute() {
    RunOnce<BoardOutlineCommand>("TransTransOutline", true);
}

void ConversionCommands::TransHatchExecute() {
    RunOnce<HatchingCommand>("TransHatch", true);
}

void ConversionCommands::TransTrans1Execute() {
    not_implemented();
}

void ConversionCommands::TransTrans2Execute() {
    not_implemented();
}

void ConversionCommands::TransTrans3Execute() {
    not_implemented();
}

void ConversionCommands::TransHatchAreaExecute() {
    RunOnce<AreaHatchingCommand>("TransHatchArea", false);
}

void ConversionCommands::DXFLoopCheckExecute() {
    RunOnce<LoopCheckCommand>("DXFLoopCheck", true);
}

void ConversionCommands::TransTransAutoDrillExecute() {
    RunOnce<AutoDrillCommand>("TransTransAutoDrill", true);
}

void ConversionCommands::ProcePathExecute() {
    // Without fonts the call ends before RunOnce takes the running flag, so the action's state is
    // not touched.
    if (services_.context.settings.FontNames.empty() || services_.actions.Get("ProcePath").Checked)
        return;
    RunOnce<PathConversionCommand>("ProcePath", false);
}

void ConversionCommands::DefineGerberDefaultExecute() {
    // A temporary is enough: the dialog is modal, and its result is stored before the call
    // returns.
    ConversionDefaultCommands(services_).DefineGerberDefaultExecute();
}

void ConversionCommands::DefineDrillDefaultExecute() {
    ConversionDefaultCommands(services_).DefineDrillDefaultExecute();
}

void ConversionCommands::DefineOptimizeExecute() {
    OptimiseCommand(services_).Run();
}
