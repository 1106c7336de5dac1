// The mouse on the CAD view: the view's handlers hand every press, movement, release and wheel
// turn to the view's interaction; the panel keeps the pointer's coordinates in status panel 3.

#include <cstdio>

#include "app/cad_view_panel.h"
#include "app/view_interaction.h"

namespace {

// One coordinate in the C format of the coordinate display.
std::string format_coordinate(const std::string& format, double value) {
    char text[64];
    std::snprintf(text, sizeof text, format.c_str(), value);
    return text;
}

} // namespace

void CadViewPanel::EnableMoveDelete(bool enabled) {
    for (const char* name : {"EditMove", "EditDelete"})
        host_->EnableAction(name, enabled);
}

void CadViewPanel::ShowCoordinates(const point2& c) {
    int unit = host_->UnitBoxIndex();
    if (unit < 0 || unit >= static_cast<int>(unitFactors.size()))
        unit = 1;
    const double f = unitFactors[static_cast<std::size_t>(unit)];
    coordinateText = format_coordinate(coordinateFormat, c.x() * f) + " " +
                     format_coordinate(coordinateFormat, c.y() * f);
    host_->SetStatusPanel(3, coordinateText);
}

void CadViewPanel::PlotBox1MouseDown(TObject*, TMouseButton button, TShiftState, int x, int y) {
    Interaction().MouseDown(button, x, y);
}

void CadViewPanel::PlotBox1MouseMove(TObject*, TShiftState, int x, int y) {
    Interaction().MouseMove(x, y);
}

void CadViewPanel::PlotBox1MouseUp(TObject*, TMouseButton button, TShiftState shift, int x, int y) {
    Interaction().MouseUp(button, shift, x, y);
}

void CadViewPanel::FormMouseWheelDown(TObject*, TShiftState shift, const TPoint& mousePos,
                                bool& handled) {
    Interaction().TurnWheel(false, shift, mousePos, handled);
}

void CadViewPanel::FormMouseWheelUp(TObject*, TShiftState shift, const TPoint& mousePos, bool& handled) {
    Interaction().TurnWheel(true, shift, mousePos, handled);
}
