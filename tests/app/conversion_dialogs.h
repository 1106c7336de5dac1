#pragma once

// Opens the isolation, outline and hatching dialogs through their commands; every modal dialog
// they show goes to `look` instead, which answers for the user.

#include "Usrvcl/modal_runner.h"
#include "app/main_window.h"

inline void OpenConversionDialogs(TForm1& form, const Usrvcl::TModalRunner& look) {
    const Usrvcl::TModalRunner previous = Usrvcl::SetModalRunner(look);
    form.TransTransContoraExecute(nullptr);
    form.TransTransOutlineExecute(nullptr);
    form.TransHatchExecute(nullptr);
    Usrvcl::SetModalRunner(previous);
}
