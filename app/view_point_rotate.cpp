// Two view commands that change only what the view shows: centring the view on a point typed
// in the numeric bar (action ViewPoint), and turning the view by a typed angle about a picked
// point (action ViewRotate) until the rotation is reset or the scale or position is set anew.

#include "app/file_command_guards.h"
#include "app/main_window.h"
#include "app/numeric_bar.h"
#include "app/view_interaction.h"
#include "platform/sysutils.h"

#include <QString>

namespace {

constexpr int kRotationCentrePrompt = 2025;
constexpr double kRadiansPerDegree = 3.141592653589793 * 0.005555555555555556;

} // namespace

std::string TForm1::RotatedViewCaption(const std::string& caption, double degrees) {
    std::string base = caption;
    const std::size_t open = base.rfind('(');
    double shown = 0;
    if (open != std::string::npos && !base.empty() && base.back() == ')' &&
        TryStrToFloat(base.substr(open + 1, base.size() - open - 2), shown))
        base.erase(open);
    return base + "(" + FloatToStr(degrees) + ")";
}

void TForm1::ViewPointExecute(TObject*) {
    Form14->setWindowTitle(
        QString::fromStdString(CaptionText("Form14TitleBar", NumericBarCaption("Form14TitleBar"))));
    Form14->FUnitIndex = DisplayUnitIndex();
    Form14->SetEntryText("");
    if (Form14->ShowModal() == 1) {
        // The typed point is the bar's last point, as a picked one would be.
        Form14->FBaseX = Form14->FResultX;
        Form14->FBaseY = Form14->FResultY;
    }
    CenterViewAt(Form14->FBaseX, Form14->FBaseY);
}

void TForm1::ViewRotateExecute(TObject*) {
    TRunningGuard running(*Action("ViewRotate"));
    if (!running)
        return;
    double x = 0, y = 0;
    if (PickPointByMessage(kRotationCentrePrompt, "1", true, x, y)) {
        double degrees = 0;
        if (AskNumericValue("Form14TitleBarAngle", "", 1, degrees)) {
            // The centre's pixel in the view without the rotation shown before.
            PlotBox1->ResetRotate();
            const TPoint centre = PlotBox1->WindowToViewport(x, y);
            PlotBox1->SetRotate(point2(centre.X, centre.Y), degrees * kRadiansPerDegree);
            ForceRedraw();
            Action("ViewRotate")->Caption = RotatedViewCaption(Action("ViewRotate")->Caption, degrees);
        } else {
            Interaction().cancelled = false;
        }
    } else {
        Interaction().cancelled = false;
    }
    DeleteAllCrossPoints();
}
