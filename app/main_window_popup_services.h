#pragma once

// The main window as what the entries of its popup menu run (app/popup_menu.h).

#include <memory>

#include "app/popup_menu.h"

class TForm1;

std::unique_ptr<PopupMenuActions> MakeMainWindowPopupActions(TForm1& form);
