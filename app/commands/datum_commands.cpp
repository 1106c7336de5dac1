#include "app/commands/datum_commands.h"

#include "app/file_command_guards.h"
#include "app/view_overlays.h"
#include "platform/user_services.h"

namespace {

constexpr int kPickPrompt = 2039;
constexpr int kConfirmOrigin = 1030;
constexpr double kCrossSize = 0.1;

} // namespace

void DatumCommands::MarkPoint(const std::string& label, double x, double y) {
    context_.database.cross_marks.push_back(view::CrossPointAt(label, x, y, kCrossSize, clRed));
    Usrvcl::TAPCadBox& box = context_.view.Box();
    view::DrawNamedCrossPoints(&box, box.Canvas(), label, context_.database);
    editing_.ShowViewChanges();
}

void DatumCommands::RemoveMarks() {
    if (context_.database.cross_marks.empty())
        return;
    Usrvcl::TAPCadBox& box = context_.view.Box();
    view::DrawAllCrossPoints(&box, box.Canvas(), context_.database);
    context_.database.cross_marks.clear();
    editing_.ShowViewChanges();
}

void DatumCommands::DefineDatumExecute() {
    TRunningGuard running(actions_.Get("DefineDatum"));
    if (!running)
        return;
    // The origin is picked on the design: a CAM mode steps out to the CAD mode meanwhile.
    const std::string cam_mode = modes_.MachineModeName();
    if (!cam_mode.empty())
        modes_.EnterCadMode();
    MoveDatumToPickedPoint();
    if (!cam_mode.empty())
        modes_.EnterMachineMode(cam_mode);
}

void DatumCommands::DefineDatumCAMExecute() {
    TRunningGuard running(actions_.Get("DefineDatumCAM"));
    if (!running)
        return;
    if (!modes_.MachineModeName().empty()) {
        // The machining display gives way to the design the origin belongs to.
        context_.database.SelectProcessModel(false);
        context_.view.RedrawView();
    }
    MoveDatumToPickedPoint();
}

void DatumCommands::MoveDatumToPickedPoint() {
    double x = 0;
    double y = 0;
    if (picks_.PickPoint(context_.user.MessageOf(kPickPrompt), x, y)) {
        MarkPoint("1", x, y);
        const int answer = editing_.AskTableMessage(kConfirmOrigin,
                                                    platform::MB_YESNO | platform::MB_ICONQUESTION);
        if (answer == platform::IDYES) {
            RemoveMarks();
            context_.database.ShiftOrigin(x, y);
            // A moved origin is a change the undo positions do not show.
            context_.files.MarkDocumentLoaded();
            KeepViewAfterShift(x, y);
            context_.view.RedrawView();
        }
    } else {
        editing_.TakeStopRequest();
    }
    RemoveMarks();
}

void DatumCommands::KeepViewAfterShift(double x, double y) {
    // Every point moved by (-x, -y): the view's translation takes the same move in pixels, so
    // each figure keeps its pixel exactly (fitting a window rectangle would round the centre).
    actions_.Get("ViewZoomInRect").Checked = false;
    Usrvcl::TAPCadBox& box = context_.view.Box();
    bool mirror_x = false;
    bool mirror_y = false;
    box.GetMirror(mirror_x, mirror_y);
    const double scale = box.Scale();
    const Usrvcl::point2 moved(box.Translation().x() + scale * (mirror_x ? -x : x),
                               box.Translation().y() + scale * (mirror_y ? -y : y));
    box.SetTranslation(moved);
}
