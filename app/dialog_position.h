#pragma once

// Where most dialogs open: the main window's left + 10 and top + 50, set when the settings
// place the window.
extern int DialogLeftPosition;
extern int DialogTopPosition;
