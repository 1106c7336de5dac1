#pragma once

// The CAD view's window as what the entries of the popup menu run (app/popup_menu.h).

#include <memory>

#include "app/popup_menu.h"

class CadViewPanel;

std::unique_ptr<PopupMenuActions> MakeMainWindowPopupActions(CadViewPanel& view);
