// The main window's entries of the narrow-path and view-menu command classes
// (app/commands/narrow_path_command.h, narrow_view_command.h, view_idle_menu.h): the names the
// popup menu, the view's interaction and the other commands call them by.

#include "app/commands/narrow_path_command.h"
#include "app/commands/narrow_view_command.h"
#include "app/commands/view_idle_menu.h"
#include "app/main_window.h"

void TForm1::TransNarrowExecute(TObject*) {
    Registry->Family<NarrowPathConversion>().TransNarrowExecute();
}

void TForm1::ViewNarrowPathExecute(TObject*) {
    Registry->Family<NarrowPathView>().ViewNarrowPathExecute();
}

void TForm1::SelectByGroupingMask() {
    Registry->Family<ViewIdleMenu>().SelectByGroupingMask();
}

void TForm1::SelectSeriesSegments() {
    Registry->Family<ViewIdleMenu>().SelectSeriesSegments();
}
