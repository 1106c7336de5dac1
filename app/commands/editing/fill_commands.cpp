/*
 * Fills closed figures, either one clicked inside or a whole group. Both commands read the gap
 * tolerance once per run and end up in `FillSelection`, which works on the database's current
 * selection. The single command runs its own pick loop, while the group command leaves picking and
 * stopping to `RunGroupCycles`.
 */
#include "app/commands/editing/fill_commands.h"

#include "app/file_command_guards.h"
#include "app/view_interaction.h"
#include "mware/program_ini.h"
#include "mware/undo_transaction.h"

namespace {

// Fills close gaps up to this size (mm) when the settings name none.
constexpr double kDefaultFillTolerance = 0.05;

} // namespace

double FillCommands::FillTolerance() const {
    double tolerance = kDefaultFillTolerance;
    mware::GetIniValueDouble("SystemDefine", "CORRECT_DXF_PARAM_THRESHOLD", tolerance);
    return tolerance;
}

void FillCommands::FillSelection(double tolerance) {
    // Machining, routing, drill and support boards take no fills.
    for (const mware::Prop_Board& board : db_.Props().boards)
        if (board.board_type == mware::tbProcsCont || board.board_type == 3 ||
            board.board_type == mware::tbDrill || board.board_type == 4)
            db_.UnselectBoardGeoms(board.handle);
    steps_.DrawSelections(4, true);
    mware::UndoTransaction undo_step(db_);
    db_.FillAlternateLoops(tolerance);
    // Committed before `ShowSavedChange`, so the backup and the Undo and Redo state are taken with
    // the fill's step complete.
    undo_step.Commit();
    steps_.ShowSavedChange();
}

int FillCommands::PickClosedLoop(const std::string& prompt) {
    double x = 0, y = 0;
    if (!interaction_.PickPoint(prompt, x, y))
        return 3;
    // The innermost closed figure around the point: the region candidate of the search.
    double tolerance = interaction_.pickTolerance;
    db_.ClearCandidateGeoms();
    db_.PickCandidates(x, y, tolerance, 1, false);
    int found = -1;
    // The loop does not stop at a match, so the last closed candidate wins: with matches at 1 and
    // 3, `found` is 3.
    for (std::size_t i = 0; i < db_.candidate_geoms.size(); ++i)
        if (db_.candidate_geoms[i].kind == 12 && db_.candidate_geoms[i].pattern->prop().IsClosed())
            found = static_cast<int>(i);
    // The index refers to the candidate list, so the selection has to be made before that list is
    // cleared.
    if (found >= 0)
        db_.SelectCandidate(static_cast<std::size_t>(found), false);
    db_.ClearCandidateGeoms();
    if (found < 0)
        return 1;
    already_filled_ = db_.selected_geoms.back().pattern->prop().IsFilled();
    steps_.DrawSelections(0, false);
    return 0;
}

void FillCommands::EditFillSubExecute() {
    TRunningGuard running(steps_.Action("EditFillSub"));
    if (!running)
        return;
    steps_.DrawSelections(3, true);
    const double tolerance = FillTolerance();
    for (bool stop = false; !stop;) {
        const int picked = PickClosedLoop(steps_.Message(2043));
        // Result 1, a click with no closed figure around it, falls through both branches and the
        // user is asked again; only 3 ends the run.
        if (picked == 0)
            FillSelection(tolerance);
        else if (picked == 3)
            stop = true;
        steps_.View().ClearStopRequest();
        steps_.DrawSelections(3, true);
    }
}

void FillCommands::EditFillsSubExecute() {
    const double tolerance = FillTolerance();
    steps_.RunGroupCycles(steps_.Action("EditFillsSub"), [this, tolerance] {
        // One filled figure refuses the whole group. The test comes before `FillSelection` drops
        // the boards that take no fills, so a filled figure on such a board counts too.
        if (SelectionHoldsFilled()) {
            steps_.Context().user.ShowTableMessage(1043);
        } else {
            FillSelection(tolerance);
        }
        steps_.DrawSelections(3, true);
        // The cycle never asks to end; a stop request or a start on an existing selection does
        // that in `RunGroupCycles`.
        return false;
    });
}

bool FillCommands::SelectionHoldsFilled() const {
    for (const auto& entry : db_.selected_geoms)
        if (entry.pattern->prop().IsClosed() && entry.pattern->prop().IsFilled())
            return true;
    return false;
}
