// Teardrop: the joint between a round land and a track widened by a filled triangle from a
// picked point to the two points where the tangents from it touch the land's circle.

#include "app/file_command_guards.h"
#include "app/main_window.h"
#include "app/view_interaction.h"
#include "mware/teardrop_scaling.h"

void TForm1::AddFilletExecute(TObject*) {
    DrawSelections(2, true);
    TRunningGuard running(*Action("AddFillet"));
    if (!running)
        return;
    for (bool stop = false; !stop;) {
        if (!PickFigureObjects(2046, 2, stop))
            continue;
        double x = 0, y = 0;
        Interaction().markPickedPoints = false;
        const bool picked = Interaction().PickPoint(MessageText(2047), x, y);
        DrawSelections(2, true);
        if (picked)
            AddTeardropStep(x, y);
        DrawSelections(3, true);
        stop = !picked && TakeStopRequest();
    }
    DrawSelections(3, true);
}

void TForm1::AddTeardropStep(double x, double y) {
    std::vector<cutils::TGeomStructure1> selection;
    CadBasis.GetSelectedPaths(0, true, selection, false);
    if (CadBasis.selected_geoms.empty())
        return;
    const int board = CadBasis.selected_geoms.front().board_handle;
    const std::vector<cutils::TAperture>* apertures = nullptr;
    for (const mware::Prop_Board& b : PropCad.boards)
        if (b.handle == board)
            apertures = &b.apertures;
    std::vector<std::pair<double, double>> triangle;
    if (!apertures || !mware::MakeTeardropPoints(selection, *apertures, x, y, triangle))
        return;
    DrawSelections(5, true);
    AddFigureStep([&] {
        CadBasis.AddClosedPolyline(currentBoardHandle, currentLayerHandle, triangle, -1, true,
                                   PropCad);
    });
}
