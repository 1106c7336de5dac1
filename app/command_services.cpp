// The main window's side of the commands' context: the document, the settings and conditions,
// and the adapters that give the commands the window's view, user's side and files
// (app/commands/command_context.h).

#include "app/main_window.h"

#include "app/commands/artwork_file_commands.h"
#include "app/commands/dxf_file_commands.h"
#include "app/commands/help_commands.h"
#include "app/commands/legacy_file_commands.h"
#include "app/commands/mode_commands.h"
#include "app/main_window_command_files.h"
#include "app/main_window_command_user.h"
#include "app/main_window_command_view.h"

CommandContext TForm1::MakeCommandContext() {
    return {CadBasis, PropCad,    *ViewServices,  *UserServices, *DocumentServices,
            Settings, Conditions, TransCondition, DataFolder,    ApertureFormatNames};
}

// The published handlers that run the command objects ----------------------------------------

void TForm1::FileLoadTracePadExecute(TObject*) {
    Registry->Family<LegacyFileCommands>().LoadTracePad(*Action("FileLoadTracePad"));
}

void TForm1::FileSaveTracePadExecute(TObject*) {
    Registry->Family<LegacyFileCommands>().SaveTracePad(*Action("FileSaveTracePad"));
}

void TForm1::FileLoadDosExecute(TObject*) {
    Registry->Family<LegacyFileCommands>().LoadDos(*Action("FileLoadDos"));
}

void TForm1::FileLoadGerberExecute(TObject*) {
    Registry->Family<ArtworkFileCommands>().LoadGerber(*Action("FileLoadGerber"));
}

void TForm1::FileSaveGerberExecute(TObject*) {
    Registry->Family<ArtworkFileCommands>().SaveGerber(*Action("FileSaveGerber"));
}

void TForm1::FileLoadDrillExecute(TObject*) {
    Registry->Family<ArtworkFileCommands>().LoadDrill(*Action("FileLoadDrill"));
}

void TForm1::FileSaveDrillExecute(TObject*) {
    Registry->Family<ArtworkFileCommands>().SaveDrill(*Action("FileSaveDrill"));
}

void TForm1::FileLoadDXFExecute(TObject*) {
    Registry->Family<DxfFileCommands>().Load(*Action("FileLoadDXF"));
}

void TForm1::FileSaveDXFExecute(TObject*) {
    Registry->Family<DxfFileCommands>().Save(*Action("FileSaveDXF"));
}

void TForm1::DefineDXFDefaultExecute(TObject*) {
    Registry->Family<DxfFileCommands>().ShowDefaults();
}

void TForm1::HelpHelpExecute(TObject*) {
    Registry->Family<HelpCommands>().ShowHelp();
}

void TForm1::HelpAboutExecute(TObject*) {
    Registry->Family<HelpCommands>().ShowAbout();
}

void TForm1::ModeCADExecute(const std::string& mode_name) {
    Registry->Family<ModeCommands>().EnterCadMode(mode_name);
}

void TForm1::ModeCAMExecute(TObject*) {
    Registry->Family<ModeCommands>().EnterMachineMode();
}
