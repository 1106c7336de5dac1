// The main window's entries of the view and edit command classes (app/commands/view_commands.h,
// app/commands/edit_commands.h): the names the host API, the keys, the document files, the
// camera and the other commands call them by.

#include "app/commands/edit_commands.h"
#include "app/commands/view_commands.h"
#include "app/main_window.h"

void TForm1::ViewCorners(point2& a, point2& b) {
    Registry->Family<ViewCommands>().ViewCorners(a, b);
}

void TForm1::ZoomToRect(const double& x1, const double& y1, const double& x2, const double& y2) {
    Registry->Family<ViewCommands>().ZoomToRect(x1, y1, x2, y2);
}

int TForm1::ZoomWhole() {
    return Registry->Family<ViewCommands>().ZoomWhole();
}

void TForm1::CenterViewAt(const double& x, const double& y) {
    Registry->Family<ViewCommands>().CenterViewAt(x, y);
}

void TForm1::ClearViewHistory() {
    Registry->Family<ViewCommands>().ClearViewHistory();
}

void TForm1::EditUndoExecute(TObject*) {
    Registry->Family<EditCommands>().EditUndoExecute();
}

void TForm1::EditRedoExecute(TObject*) {
    Registry->Family<EditCommands>().EditRedoExecute();
}
