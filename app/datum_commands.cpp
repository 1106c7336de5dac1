// The datum commands: the document's origin moved to a point the user picks, with the view
// moved along so that the drawing stays where it was on the screen. DefineDatum leaves a CAM
// mode for the CAD mode while the point is picked; DefineDatumCAM, offered in the CAM modes,
// ends the machining display and picks on the design.

#include "app/main_window.h"
#include "app/mode_table.h"
#include "app/view_interaction.h"
#include "app/view_overlays.h"
#include "platform/user_services.h"

#include <algorithm>

namespace {

constexpr int kPickPrompt = 2039;
constexpr int kConfirmOrigin = 1030;
constexpr double kCrossSize = 0.1;

// Checks the action for the run of a command and unchecks it at the end, however it ends.
class RunningAction {
public:
    explicit RunningAction(TAction* action) : action_(action) { action_->Checked = true; }
    ~RunningAction() { action_->Checked = false; }
    RunningAction(const RunningAction&) = delete;
    RunningAction& operator=(const RunningAction&) = delete;

private:
    TAction* action_;
};

// The picked point as a cross point labelled label, in the database and on the view (drawn in
// exclusive-or: drawing it again takes it off).
void mark_point(TForm1& form, const std::string& label, double x, double y) {
    mware::TCrossPoint point;
    point.label = label;
    point.box_left = x - kCrossSize;
    point.box_top = y + kCrossSize;
    point.box_right = x + kCrossSize;
    point.box_bottom = y - kCrossSize;
    point.color = clRed;
    point.x = x;
    point.y = y;
    form.CadBasis.cross_marks.push_back(point);
    view::DrawNamedCrossPoints(form.PlotBox1, form.PlotBox1->Canvas(), label, form.CadBasis);
    form.ShowViewChanges();
}

// Every cross point off the view and out of the database.
void remove_marks(TForm1& form) {
    if (form.CadBasis.cross_marks.empty())
        return;
    view::DrawAllCrossPoints(form.PlotBox1, form.PlotBox1->Canvas(), form.CadBasis);
    form.CadBasis.cross_marks.clear();
    form.ShowViewChanges();
}

} // namespace

void TForm1::DefineDatumExecute(TObject*) {
    if (Action("DefineDatum")->Checked)
        return;
    RunningAction running(Action("DefineDatum"));
    // The origin is picked on the design: a CAM mode steps out to the CAD mode meanwhile.
    const std::string cam_mode = MachineTypeForMode(CurrentModeName) != 0 ? CurrentModeName : "";
    if (!cam_mode.empty()) {
        CurrentActionName = "ModeCAD";
        ModeCADExecute("Simplan");
    }
    MoveDatumToPickedPoint();
    if (!cam_mode.empty()) {
        CurrentActionName = cam_mode;
        ModeCAMExecute(this);
    }
}

void TForm1::DefineDatumCAMExecute(TObject*) {
    if (Action("DefineDatumCAM")->Checked)
        return;
    RunningAction running(Action("DefineDatumCAM"));
    if (MachineTypeForMode(CurrentModeName) != 0) {
        // The machining display gives way to the design the origin belongs to.
        CadBasis.SelectProcessModel(false);
        ForceRedraw();
    }
    MoveDatumToPickedPoint();
}

void TForm1::MoveDatumToPickedPoint() {
    double x = 0;
    double y = 0;
    const std::string prompt = Messages ? Messages->GetMessage(kPickPrompt) : "";
    if (Interaction().PickPoint(prompt, x, y)) {
        mark_point(*this, "1", x, y);
        const int answer =
            Messages ? Messages->ShowMessage(kConfirmOrigin,
                                             platform::MB_YESNO | platform::MB_ICONQUESTION)
                     : platform::IDNO;
        if (answer == platform::IDYES) {
            remove_marks(*this);
            CadBasis.ShiftOrigin(x, y);
            DocumentModified = true;
            KeepViewAfterShift(x, y);
            ForceRedraw();
        }
    } else if (StopRequest) {
        StopRequest = false;
    }
    remove_marks(*this);
}

void TForm1::KeepViewAfterShift(double x, double y) {
    // Every point moved by (-x, -y): the view's translation takes the same move in pixels, so
    // each figure keeps its pixel exactly (fitting a window rectangle would round the centre).
    Action("ViewZoomInRect")->Checked = false;
    bool mirror_x = false;
    bool mirror_y = false;
    PlotBox1->GetMirror(mirror_x, mirror_y);
    const double scale = PlotBox1->Scale();
    const point2 moved(PlotBox1->Translation().x() + scale * (mirror_x ? -x : x),
                       PlotBox1->Translation().y() + scale * (mirror_y ? -y : y));
    PlotBox1->SetTranslation(moved);
}
