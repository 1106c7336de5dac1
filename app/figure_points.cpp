// Point figures (flashes without pen) at characteristic points of existing figures: where two
// picked figures cross, and at both ends of one picked figure. The points go to the current
// layer; the points of one pick are one undo step.

#include "app/file_command_guards.h"
#include "app/main_window.h"
#include "app/view_interaction.h"

bool TForm1::PickFigureObjects(int message, int kind, bool& stop) {
    if (Interaction().PickObjects(MessageText(message), kind))
        return true;
    stop = TakeStopRequest();
    return false;
}

void TForm1::AddCrossPointExecute(TObject*) {
    TRunningGuard running(*Action("AddCrossPoint"));
    if (!running)
        return;
    for (bool stop = false; !stop;) {
        if (!PickFigureObjects(2016, 9, stop))
            continue;
        if (!PickFigureObjects(2017, 4, stop)) {
            DrawSelections(3, true);
            continue;
        }
        double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
        const int found = CadBasis.GetSelectedObjectsCPoints(x1, y1, x2, y2);
        DrawSelections(3, true);
        AddPointsStep(found, x1, y1, x2, y2);
    }
    DrawSelections(3, true);
}

void TForm1::AddEndPointExecute(TObject*) {
    DrawSelections(2, true);
    TRunningGuard running(*Action("AddEndPoint"));
    if (!running)
        return;
    for (bool stop = false; !stop;) {
        if (!PickFigureObjects(2015, 9, stop))
            continue;
        double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
        const bool ends = CadBasis.GetSelectedObjectsEPoints(x1, y1, x2, y2) != 0;
        DrawSelections(3, true);
        AddPointsStep(ends ? 3 : 0, x1, y1, x2, y2);
    }
    DrawSelections(3, true);
}

void TForm1::AddPointsStep(int which, double x1, double y1, double x2, double y2) {
    if (which == 0) {
        ShowChange();
        return;
    }
    AddFigureStep([&] {
        if (which & 1)
            CadBasis.AddFlash(currentBoardHandle, currentLayerHandle, x1, y1, false, -1, PropCad);
        if (which & 2)
            CadBasis.AddFlash(currentBoardHandle, currentLayerHandle, x2, y2, false, -1, PropCad);
    });
}
