#pragma once

// Opens the isolation, outline and hatching dialogs through their commands; every modal dialog
// they show goes to `look` instead, which answers for the user.

#include "Usrvcl/modal_runner.h"
#include "app/commands/conversions/conversion_commands.h"

inline void OpenConversionDialogs(ConversionCommands& commands, const Usrvcl::TModalRunner& look) {
    const Usrvcl::TModalRunner previous = Usrvcl::SetModalRunner(look);
    commands.TransTransContoraExecute();
    commands.TransTransOutlineExecute();
    commands.TransHatchExecute();
    Usrvcl::SetModalRunner(previous);
}
