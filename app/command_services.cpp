// The main window's side of the commands' context: the document, the settings and conditions,
// and the adapters that give the commands the window's view, user's side and files
// (app/commands/command_context.h).

#include "app/main_window.h"

#include "app/main_window_command_files.h"
#include "app/main_window_command_user.h"
#include "app/main_window_command_view.h"

CommandContext TForm1::MakeCommandContext() {
    return {CadBasis, PropCad,    *ViewServices,  *UserServices, *DocumentServices,
            Settings, Conditions, TransCondition, DataFolder,    ApertureFormatNames};
}
