// The figure-creation commands of the main window and the cycle they share: each command asks
// for the points of one figure, adds the figure to the current layer in one undo step, shows it
// and starts again; the right button drops the figure begun, Esc ends the command. Flashes and
// points are placed here; the other figures have files of their own (app/figure_*.cpp).

#include "app/figure_commands.h"

#include "app/file_command_guards.h"
#include "app/main_window.h"
#include "app/view_interaction.h"
#include "mware/undo_transaction.h"

namespace {

// Sets a command's mode flag (when it has one) and clears it on every way out.
class ModeFlag {
public:
    explicit ModeFlag(bool* flag) : flag_(flag) {
        if (flag_)
            *flag_ = true;
    }
    ~ModeFlag() {
        if (flag_)
            *flag_ = false;
    }
    ModeFlag(const ModeFlag&) = delete;
    ModeFlag& operator=(const ModeFlag&) = delete;

private:
    bool* flag_;
};

} // namespace

// The cycle ------------------------------------------------------------------------------------

TForm1::FigurePick TForm1::PickFigurePoint(int message, const std::string& label, bool mark,
                                           point2& p) {
    double x = 0, y = 0;
    if (PickPointByMessage(message, label, mark, x, y)) {
        p = point2(x, y);
        return FigurePick::Picked;
    }
    return TakeStopRequest() ? FigurePick::Stopped : FigurePick::Cancelled;
}

TForm1::FigurePick TForm1::PickAnchor(int message, const std::string& label, bool mark,
                                      int rubber_kind, point2& p) {
    const FigurePick pick = PickFigurePoint(message, label, mark, p);
    if (pick == FigurePick::Picked) {
        Interaction().rubberKind = rubber_kind;
        Interaction().rubberFirst = p;
    }
    return pick;
}

TForm1::FigurePick TForm1::PickNextPoint(int message, const std::string& label, bool mark,
                                         point2& p) {
    const FigurePick pick = PickFigurePoint(message, label, mark, p);
    DrawRubberBand();
    return pick;
}

void TForm1::RunFigureCommand(TAction& action, bool* mode_flag,
                              const std::function<bool()>& attempt) {
    TRunningGuard running(action);
    if (!running)
        return;
    DrawSelections(3, true);
    ModeFlag mode(mode_flag);
    StopRequest = false;
    while (attempt() && !Ending)
        EndFigureAttempt();
    EndFigureAttempt();
    Interaction().pickPending = false;
}

int TForm1::FigurePenIndex() const {
    return ComboBox3 ? ComboBox3->ItemIndex() : -1;
}

void TForm1::AddFigureStep(const std::function<void()>& add) {
    DrawRubberBand();
    {
        mware::UndoTransaction step(CadBasis);
        add();
    }
    // The new figure is drawn with the document; the list of what was added is not kept.
    CadBasis.registered_geoms.clear();
    UpdateUndoRedoActions();
    ForceRedraw();
    TreeViewRedraw();
    DataSaveToBackUp2(2);
}

void TForm1::EndFigureAttempt() {
    DrawRubberBand();
    Interaction().rubberKind = 0;
    Interaction().rubberFirst = Interaction().rubberSecond = {0, 0};
    if (!CadBasis.cross_marks.empty())
        DeleteAllCrossPoints();
}

// Flashes and points -----------------------------------------------------------------------------

void TForm1::AddFlashExecute(TObject*) {
    RunFigureCommand(*Action("AddFlash"), nullptr, [this] { return PlaceFlashAttempt(2025, true); });
}

void TForm1::AddPointExecute(TObject*) {
    RunFigureCommand(*Action("AddPoint"), &pointEntryActive,
                     [this] { return PlaceFlashAttempt(2035, false); });
}

bool TForm1::PlaceFlashAttempt(int message, bool with_pen) {
    point2 p;
    const FigurePick pick = PickFigurePoint(message, "", false, p);
    if (pick != FigurePick::Picked)
        return pick == FigurePick::Cancelled;
    // A point is a flash without pen; so is a flash while no aperture is chosen.
    const int pen = with_pen ? FigurePenIndex() : -1;
    AddFigureStep([&] {
        CadBasis.AddFlash(currentBoardHandle, currentLayerHandle, p.x(), p.y(), false, pen,
                          PropCad);
    });
    return true;
}
