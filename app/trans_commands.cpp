// The CAM conversion commands of the main window: their actions and execute handlers. Each
// command runs once at a time (its action stays checked while it runs) and cleans up on every
// end.

#include "app/isolation_contour_command.h"
#include "app/main_window.h"
#include "platform/vcl/application.h"

namespace {

// Unchecks the action when the command ends, by any end.
class CheckedWhileRunning {
public:
    explicit CheckedWhileRunning(TAction& action) : action_(action) { action_.Checked = true; }
    ~CheckedWhileRunning() { action_.Checked = false; }
    CheckedWhileRunning(const CheckedWhileRunning&) = delete;
    CheckedWhileRunning& operator=(const CheckedWhileRunning&) = delete;

private:
    TAction& action_;
};

} // namespace

void TForm1::CreateTransActions() {
    TransTransContora = new TAction(this);
    TransTransContora->SetName("TransTransContora");
    TransTransContora->Caption = "全内外輪郭";
    TransTransContora->Hint = "Contoraを利用して輪郭線を作成します";
    TransTransContora->SetTag(1);
    TransTransContora->SetActionList(ActionManager1);
    TransTransContora->OnExecute = [this](TObject* sender) { TransTransContoraExecute(sender); };
}

void TForm1::TransTransContoraExecute(TObject*) {
    if (TransTransContora->Checked)
        return;
    CheckedWhileRunning running(*TransTransContora);
    Application->ProcessMessages();
    IsolationContourCommand command(*this);
    command.Run();
}
