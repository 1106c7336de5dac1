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

struct FigureActionEntry {
    TAction* TForm1::*member;
    const char* name;
    const char* caption;
    const char* hint;
    void (TForm1::*handler)(TObject*);
};

const FigureActionEntry kFigureActions[] = {
    {&TForm1::AddFlash, "AddFlash", "フラッシュ作成", "フラッシュを作成します",
     &TForm1::AddFlashExecute},
    {&TForm1::AddPoint, "AddPoint", "ポイント作成", "点ﾃﾞｰﾀを作成します", &TForm1::AddPointExecute},
    {&TForm1::AddHole, "AddHole", "穴作成", "穴データを作成します。", &TForm1::AddHoleExecute},
    {&TForm1::AddRand, "AddRand", "ランド作成", "ランドを作成します。", &TForm1::AddRandExecute},
    {&TForm1::AddSegOffset, "AddSegOffset", "セグメントオフセット",
     "線・円・円弧の平行線を作成します", &TForm1::AddSegOffsetExecute},
    {&TForm1::AddOffset, "AddOffset", "オフセット", "オフセットを作成します。",
     &TForm1::AddOffsetExecute},
    {&TForm1::AddCrossPointAction, "AddCrossPoint", "交点ポイント", "2要素の交点を作成します",
     &TForm1::AddCrossPointExecute},
    {&TForm1::AddEndPoint, "AddEndPoint", "端点ポイント", "要素の端点を作成します",
     &TForm1::AddEndPointExecute},
    {&TForm1::AddFillet, "AddFillet", "ティアドロップ", "", &TForm1::AddFilletExecute},
    {&TForm1::AddPattern, "AddPattern", "パターン", "ﾗｲﾝﾃﾞｰﾀを作成します",
     &TForm1::AddPatternExecute},
    {&TForm1::AddSLines, "AddSLines", "ライン作成", "２点を指定して線分を作成します。",
     &TForm1::AddSLinesExecute},
    {&TForm1::AddRectangle, "AddRectangle", "四角形の作成",
     "２点（対角点）を指定して矩形を作成します。", &TForm1::AddRectangleExecute},
    {&TForm1::AddArc3ptMid, "AddArc3ptMid", "３点円弧",
     "始点・終点・中間点の順に指定して円弧を作成します。", &TForm1::AddArc3ptMidExecute},
    {&TForm1::AddArc3ptEnd, "AddArc3ptEnd", "３点円弧",
     "始点・通過点・終点指定の順番で円弧を作成します。", &TForm1::AddArc3ptEndExecute},
    {&TForm1::AddArc2ptR, "AddArc2ptR", "半径で円弧", "", &TForm1::AddArc2ptRExecute},
    {&TForm1::AddRadiusCircle, "AddRadiusCircle", "半径で円",
     "中心と半径を指定して円を作成します。", &TForm1::AddRadiusCircleExecute},
    {&TForm1::AddCenterCircle, "AddCenterCircle", "円作成",
     "円周上の一点を指定して円を作成します。", &TForm1::AddCenterCircleExecute},
    {&TForm1::Add3ptCircle, "Add3ptCircle", "３点指定の円",
     "円周上の３点を指定して円を作成します。", &TForm1::Add3ptCircleExecute},
};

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

void TForm1::CreateFigureActions() {
    for (const FigureActionEntry& entry : kFigureActions) {
        auto* action = new TAction(this);
        action->SetName(entry.name);
        action->Caption = entry.caption;
        action->Hint = entry.hint;
        action->Category = "Add";
        action->SetTag(1);
        const auto handler = entry.handler;
        action->OnExecute = [this, handler](TObject* sender) { (this->*handler)(sender); };
        action->SetActionList(ActionManager1);
        this->*entry.member = action;
    }
    auto* text = new TAction(this);
    text->SetName("AddString");
    text->Caption = "文字入力";
    text->Category = "Add";
    text->SetTag(1);
    text->OnExecute = [this, text](TObject*) { PlaceTexts(*this, *text); };
    text->SetActionList(ActionManager1);
}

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
    RunFigureCommand(*AddFlash, nullptr, [this] { return PlaceFlashAttempt(2025, true); });
}

void TForm1::AddPointExecute(TObject*) {
    RunFigureCommand(*AddPoint, &pointEntryActive,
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
