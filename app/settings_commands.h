#pragma once

// Settings and condition commands of the main window that work through the dialog library and
// the CAD dialogs: grid, system settings, mark points and the import of another CAD system's
// aperture list (the text, colour and layer settings, the optimisation and the conversion
// defaults are app/commands/). Each command is an action of the window's action manager, found
// by its name; its handler takes the window.

class TForm1;

// Makes the actions DefineGrid, DefineSystem, DefineTextProperty, DefineTextFont,
// DefineOptimize, DefineSystemColor, DefineSP (category "設定"), DefineApTables (category
// "条件"), DefineGerberDefault and DefineDrillDefault (category "変換条件"), and installs the aperture editor as the artwork picker of
// the pattern settings dialog.

// The grid: shown or hidden, pitch and minor divisions in the grid dialog; with its box to keep
// the origin cleared, a new origin is picked in the view (prompt 2035, confirmed by 1030, "No"
// picks again). The origin texts of the dialog are shown only.
void DefineGridExecute(TForm1& form);
// The system settings form: pick range, candidate limit, decimals, backup unit and switches.
void DefineSystemExecute(TForm1& form);
// Named among the settings handlers without a task: both do nothing.
inline void DefineDisplayUnitExecute(TForm1&) {}
inline void DefineOutlineExecute(TForm1&) {}
