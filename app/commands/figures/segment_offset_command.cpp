/*
 * Copies one picked segment at a typed distance and count, as often as the user confirms the
 * numeric bar. A cycle picks the segment, then a point for the side, and then stays in the bar's
 * loop. The selection may be empty after an entry, so it is rebuilt from a remembered copy before
 * the next offsets. Closing the bar leads to the next segment; a stop during a pick ends the
 * command.
 */
#include "app/commands/figures/segment_offset_command.h"

#include <cmath>

#include "Utils/inch_factor.h"
#include "app/file_command_guards.h"
#include "app/numeric_bar.h"
#include "app/view_interaction.h"
#include "mware/undo_transaction.h"

namespace {

// The count typed as the bar's second value: its text as typed (the bar converted it as a
// length), truncated toward zero; none counts as one.
int typed_count(double converted, double unit_ratio) {
    // Dividing by the ratio undoes the bar's length conversion: with inches shown, a typed 2
    // arrives as 50.8 and becomes 2 again.
    const double typed = converted / unit_ratio;
    // Written as a negation so that a NaN is caught too. Larger values must not reach the cast,
    // whose result is undefined outside the range of int.
    if (!(std::fabs(typed) < 1e9))
        return 1;
    // 2.9 becomes 2 and 0.4 becomes 1 by way of 0; a negative count keeps its sign.
    const int count = static_cast<int>(typed);
    return count == 0 ? 1 : count;
}

} // namespace

void SegmentOffsetCommand::AddSegOffsetExecute() {
    TRunningGuard running(frame_.Action("AddSegOffset"));
    if (!running)
        return;
    frame_.Editing().DrawSelections(3, true);
    while (OffsetSegmentCycle()) {
    }
    frame_.Editing().DrawSelections(3, true);
    // The bar outlives the command, so the flag set for its entries is taken back here.
    frame_.Editing().NumericBar().FNoArrowSteps = false;
}

bool SegmentOffsetCommand::OffsetSegmentCycle() {
    CommandEditing& editing = frame_.Editing();
    mware::mware_basis& db = frame_.Database();
    bool stop = false;
    if (!frame_.PickFigureObjects(2028, 9, stop)) {
        editing.DrawSelections(3, true);
        return !stop;
    }
    // The segment is remembered, so that every entry of the bar copies it again.
    const mware::selected_geom segment = db.selected_geoms.front();
    // The second pick may change the selection, which is why the segment was copied before it.
    if (!frame_.PickFigureObjects(2029, 10, stop)) {
        editing.DrawSelections(3, true);
        return !stop;
    }
    const Usrvcl::point2 side = frame_.Interaction().pickPoint;
    const double ratio = editing.DisplayUnitIndex() == 0 ? cutils::kMillimetresPerInch : 1.0;
    TForm14& bar = editing.NumericBar();
    for (;;) {
        bar.setWindowTitle(QString::fromStdString(frame_.MessageText(2030)));
        bar.FBaseX = bar.FBaseY = 0;
        bar.FNoArrowSteps = true;
        bar.FSingleValue = false;
        bar.FUnitIndex = editing.DisplayUnitIndex();
        bar.SetEntryText("");
        const bool ok = bar.ShowModal() == 1;
        if (ok) {
            // Selecting by handles brings back the pattern as a whole, so the element index is set
            // afterwards to point at the picked segment again.
            if (db.selected_geoms.empty()) {
                db.SelectPatternByHandles(segment.board_handle, segment.layer_handle,
                                          segment.pattern_handle, true);
                if (!db.selected_geoms.empty())
                    db.selected_geoms.front().element_index = segment.element_index;
            }
            const int count = typed_count(bar.FResultY, ratio);
            // The copies of one entry share one transaction and so form a single undo step.
            mware::UndoTransaction undo_step(db);
            db.AddSegmentOffsets(side.x(), side.y(), bar.FResultX, count);
            undo_step.Commit();
        }
        editing.DrawSelections(3, true);
        frame_.Services().ShowChange();
        editing.DataSaveToBackUp2(2);
        // The redraw and the backup above run for a closed bar as well; only then is the cycle
        // left, with true to pick another segment.
        if (!ok)
            return true;
    }
}
