#include "app/commands/figures/figure_point_commands.h"

#include "app/file_command_guards.h"

void FigurePointCommands::AddCrossPointExecute() {
    TRunningGuard running(frame_.Action("AddCrossPoint"));
    if (!running)
        return;
    CommandEditing& editing = frame_.Editing();
    for (bool stop = false; !stop;) {
        if (!frame_.PickFigureObjects(2016, 9, stop))
            continue;
        if (!frame_.PickFigureObjects(2017, 4, stop)) {
            editing.DrawSelections(3, true);
            continue;
        }
        double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
        const int found = frame_.Database().GetSelectedObjectsCPoints(x1, y1, x2, y2);
        editing.DrawSelections(3, true);
        AddPointsStep(found, x1, y1, x2, y2);
    }
    editing.DrawSelections(3, true);
}

void FigurePointCommands::AddEndPointExecute() {
    CommandEditing& editing = frame_.Editing();
    editing.DrawSelections(2, true);
    TRunningGuard running(frame_.Action("AddEndPoint"));
    if (!running)
        return;
    for (bool stop = false; !stop;) {
        if (!frame_.PickFigureObjects(2015, 9, stop))
            continue;
        double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
        const bool ends = frame_.Database().GetSelectedObjectsEPoints(x1, y1, x2, y2) != 0;
        editing.DrawSelections(3, true);
        AddPointsStep(ends ? 3 : 0, x1, y1, x2, y2);
    }
    editing.DrawSelections(3, true);
}

void FigurePointCommands::AddPointsStep(int which, double x1, double y1, double x2, double y2) {
    if (which == 0) {
        frame_.Services().ShowChange();
        return;
    }
    frame_.AddFigureStep([&] {
        mware::mware_basis& db = frame_.Database();
        if (which & 1)
            db.AddFlash(frame_.Board(), frame_.Layer(), x1, y1, false, -1);
        if (which & 2)
            db.AddFlash(frame_.Board(), frame_.Layer(), x2, y2, false, -1);
    });
}
