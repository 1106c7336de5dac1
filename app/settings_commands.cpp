// The actions of the settings and list commands that work through the dialog library and the
// CAD dialogs.

#include "app/settings_commands.h"

#include "app/main_window.h"

