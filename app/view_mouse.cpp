// The mouse on the CAD view as the main window receives it: the view's published handlers hand
// every press, movement, release and wheel turn to the view's interaction; the window keeps
// the status panels and the pointer's coordinates in status panel 3.

#include <cstdio>

#include "app/main_window.h"
#include "app/status_panel.h"
#include "app/view_interaction.h"

namespace {

// One coordinate in the C format of the coordinate display.
std::string format_coordinate(const std::string& format, double value) {
    char text[64];
    std::snprintf(text, sizeof text, format.c_str(), value);
    return text;
}

} // namespace

void TForm1::EnableMoveDelete(bool enabled) {
    for (const char* name : {"EditMove", "EditDelete"})
        if (auto* action = dynamic_cast<TAction*>(FindComponent(name)))
            action->Enabled = enabled;
}

void TForm1::ShowCoordinates(const point2& c) {
    int unit = ComboBox1->ItemIndex();
    if (unit < 0 || unit >= static_cast<int>(unitFactors.size()))
        unit = 1;
    const double f = unitFactors[static_cast<std::size_t>(unit)];
    coordinateText = format_coordinate(coordinateFormat, c.x() * f) + " " +
                     format_coordinate(coordinateFormat, c.y() * f);
    Status->SetText(3, coordinateText);
}

void TForm1::PlotBox1MouseDown(TObject*, TMouseButton button, TShiftState, int x, int y) {
    Interaction().MouseDown(button, x, y);
}

void TForm1::PlotBox1MouseMove(TObject*, TShiftState, int x, int y) {
    Interaction().MouseMove(x, y);
}

void TForm1::PlotBox1MouseUp(TObject*, TMouseButton button, TShiftState shift, int x, int y) {
    Interaction().MouseUp(button, shift, x, y);
}

void TForm1::FormMouseWheelDown(TObject*, TShiftState shift, const TPoint& mousePos,
                                bool& handled) {
    Interaction().TurnWheel(false, shift, mousePos, handled);
}

void TForm1::FormMouseWheelUp(TObject*, TShiftState shift, const TPoint& mousePos, bool& handled) {
    Interaction().TurnWheel(true, shift, mousePos, handled);
}
