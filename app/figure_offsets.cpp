// Segment offset: parallel copies of a picked line, or concentric copies of a picked arc or
// circle, on the side the user points at; distance and count are typed together in the numeric
// bar ("0.5,3": three copies 0.5 apart) until the bar is cancelled.

#include <cmath>

#include "Utils/inch_factor.h"
#include "app/file_command_guards.h"
#include "app/main_window.h"
#include "app/numeric_bar.h"
#include "app/view_interaction.h"

#include "mware/undo_transaction.h"

namespace {

// The count typed as the bar's second value: its text as typed (the bar converted it as a
// length), truncated toward zero; none counts as one.
int typed_count(double converted, double unit_ratio) {
    const double typed = converted / unit_ratio;
    if (!(std::fabs(typed) < 1e9))
        return 1;
    const int count = static_cast<int>(typed);
    return count == 0 ? 1 : count;
}

} // namespace

void TForm1::AddSegOffsetExecute(TObject*) {
    TRunningGuard running(*Action("AddSegOffset"));
    if (!running)
        return;
    DrawSelections(3, true);
    while (OffsetSegmentCycle()) {
    }
    DrawSelections(3, true);
    Form14->FNoArrowSteps = false;
}

bool TForm1::OffsetSegmentCycle() {
    bool stop = false;
    if (!PickFigureObjects(2028, 9, stop)) {
        DrawSelections(3, true);
        return !stop;
    }
    // The segment is remembered, so that every entry of the bar copies it again.
    const mware::selected_geom segment = CadBasis.selected_geoms.front();
    if (!PickFigureObjects(2029, 10, stop)) {
        DrawSelections(3, true);
        return !stop;
    }
    const point2 side = Interaction().pickPoint;
    const double ratio = DisplayUnitIndex() == 0 ? cutils::kMillimetresPerInch : 1.0;
    for (;;) {
        Form14->setWindowTitle(QString::fromStdString(MessageText(2030)));
        Form14->FBaseX = Form14->FBaseY = 0;
        Form14->FNoArrowSteps = true;
        Form14->FSingleValue = false;
        Form14->FUnitIndex = DisplayUnitIndex();
        Form14->SetEntryText("");
        const bool ok = Form14->ShowModal() == 1;
        if (ok) {
            if (CadBasis.selected_geoms.empty()) {
                CadBasis.SelectPatternByHandles(segment.board_handle, segment.layer_handle,
                                                segment.pattern_handle, true);
                if (!CadBasis.selected_geoms.empty())
                    CadBasis.selected_geoms.front().element_index = segment.element_index;
            }
            const int count = typed_count(Form14->FResultY, ratio);
            mware::UndoTransaction undo_step(CadBasis);
            CadBasis.AddSegmentOffsets(side.x(), side.y(), Form14->FResultX, count, PropCad);
            undo_step.Commit();
        }
        DrawSelections(3, true);
        ShowChange();
        DataSaveToBackUp2(2);
        if (!ok)
            return true;
    }
}
