#pragma once

// Settings and condition commands of the main window that work through the dialog library and
// the CAD dialogs: grid, system settings, mark points and the import of another CAD system's
// aperture list (the text, colour and layer settings, the optimisation and the conversion
// defaults are app/commands/). The window's command table runs them as the actions DefineGrid
// and DefineSystem; each handler takes the window.

class TForm1;

// The grid: shown or hidden, pitch and minor divisions in the grid dialog; with its box to keep
// the origin cleared, a new origin is picked in the view (prompt 2035, confirmed by 1030, "No"
// picks again). The origin texts of the dialog are shown only.
void DefineGridExecute(TForm1& form);
// The system settings form: pick range, candidate limit, decimals, backup unit and switches.
void DefineSystemExecute(TForm1& form);
// Named among the settings handlers without a task: both do nothing.
inline void DefineDisplayUnitExecute(TForm1&) {}
inline void DefineOutlineExecute(TForm1&) {}
