#include "app/commands/figures/teardrop_command.h"

#include "app/file_command_guards.h"
#include "app/view_interaction.h"
#include "mware/teardrop_scaling.h"

void TeardropCommand::AddFilletExecute() {
    CommandEditing& editing = frame_.Editing();
    editing.DrawSelections(2, true);
    TRunningGuard running(frame_.Action("AddFillet"));
    if (!running)
        return;
    for (bool stop = false; !stop;) {
        if (!frame_.PickFigureObjects(2046, 2, stop))
            continue;
        double x = 0, y = 0;
        frame_.Interaction().markPickedPoints = false;
        const bool picked = frame_.Interaction().PickPoint(frame_.MessageText(2047), x, y);
        editing.DrawSelections(2, true);
        if (picked)
            AddTeardropStep(x, y);
        editing.DrawSelections(3, true);
        stop = !picked && editing.TakeStopRequest();
    }
    editing.DrawSelections(3, true);
}

void TeardropCommand::AddTeardropStep(double x, double y) {
    mware::mware_basis& db = frame_.Database();
    std::vector<cutils::TGeomStructure1> selection;
    db.GetSelectedPaths(0, true, selection, false);
    if (db.selected_geoms.empty())
        return;
    const int board = db.selected_geoms.front().board_handle;
    const std::vector<cutils::TAperture>* apertures = nullptr;
    for (const mware::Prop_Board& b : frame_.Props().boards)
        if (b.handle == board)
            apertures = &b.apertures;
    std::vector<std::pair<double, double>> triangle;
    if (!apertures || !mware::MakeTeardropPoints(selection, *apertures, x, y, triangle))
        return;
    frame_.Editing().DrawSelections(5, true);
    frame_.AddFigureStep(
        [&] { db.AddClosedPolyline(frame_.Board(), frame_.Layer(), triangle, -1, true); });
}
