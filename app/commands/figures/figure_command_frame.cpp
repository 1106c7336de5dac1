#include "app/commands/figures/figure_command_frame.h"

#include <optional>

#include "app/command_scopes.h"
#include "app/file_command_guards.h"
#include "app/view_interaction.h"
#include "mware/undo_transaction.h"

void FigureCommandFrame::RunFigureCommand(const char* action, bool* mode_flag,
                                          const std::function<bool()>& attempt) {
    TRunningGuard running(Action(action));
    if (!running)
        return;
    editing_.DrawSelections(3, true);
    // The mode flag (when the command has one) is cleared on every way out.
    std::optional<FlagScope> mode;
    if (mode_flag)
        mode.emplace(*mode_flag);
    services_.ClearStopRequest();
    while (attempt() && !services_.Ending())
        EndFigureAttempt();
    EndFigureAttempt();
    interaction_.pickPending = false;
}

FigurePick FigureCommandFrame::PickFigurePoint(int message, const std::string& label, bool mark,
                                               point2& p) {
    double x = 0, y = 0;
    if (editing_.PickPointByMessage(message, label, mark, x, y)) {
        p = point2(x, y);
        return FigurePick::Picked;
    }
    return editing_.TakeStopRequest() ? FigurePick::Stopped : FigurePick::Cancelled;
}

FigurePick FigureCommandFrame::PickAnchor(int message, const std::string& label, bool mark,
                                          int rubber_kind, point2& p) {
    const FigurePick pick = PickFigurePoint(message, label, mark, p);
    if (pick == FigurePick::Picked) {
        interaction_.rubberKind = rubber_kind;
        interaction_.rubberFirst = p;
    }
    return pick;
}

FigurePick FigureCommandFrame::PickNextPoint(int message, const std::string& label, bool mark,
                                             point2& p) {
    const FigurePick pick = PickFigurePoint(message, label, mark, p);
    editing_.DrawRubberBand();
    return pick;
}

FigurePick FigureCommandFrame::PickThreePoints(const std::array<int, 3>& prompts, int rubber_kind,
                                               point2 (&p)[3]) {
    const FigurePick first = PickFigurePoint(prompts[0], "1", true, p[0]);
    if (first != FigurePick::Picked)
        return first;
    for (;;) {
        const FigurePick second = PickFigurePoint(prompts[1], "2", true, p[1]);
        if (second != FigurePick::Picked)
            return second;
        if (same_point(p[1], p[0])) {
            services_.DeleteCrossPointsByLabel("2");
            continue;
        }
        interaction_.rubberKind = rubber_kind;
        interaction_.rubberFirst = p[0];
        interaction_.rubberSecond = p[1];
        const FigurePick third = PickNextPoint(prompts[2], "", false, p[2]);
        interaction_.rubberKind = 0;
        if (third != FigurePick::Cancelled)
            return third;
        // The right button at the third point asks the second one again.
        services_.DeleteCrossPointsByLabel("2");
    }
}

bool FigureCommandFrame::PickFigureObjects(int message, int kind, bool& stop) {
    if (interaction_.PickObjects(MessageText(message), kind))
        return true;
    stop = editing_.TakeStopRequest();
    return false;
}

void FigureCommandFrame::AddFigureStep(const std::function<void()>& add) {
    editing_.DrawRubberBand();
    {
        mware::UndoTransaction step(context_.database);
        add();
    }
    // The new figure is drawn with the document; the list of what was added is not kept.
    context_.database.registered_geoms.clear();
    editing_.UpdateUndoRedoActions();
    context_.view.RedrawView();
    editing_.TreeViewRedraw();
    editing_.DataSaveToBackUp2(2);
}

void FigureCommandFrame::EndFigureAttempt() {
    editing_.DrawRubberBand();
    interaction_.rubberKind = 0;
    interaction_.rubberFirst = interaction_.rubberSecond = {0, 0};
    if (!context_.database.cross_marks.empty())
        editing_.DeleteAllCrossPoints();
}
