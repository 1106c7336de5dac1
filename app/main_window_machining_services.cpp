#include "app/main_window_machining_services.h"

#include "app/commands/command_registry.h"
#include "app/commands/mode_commands.h"
#include "app/main_window.h"

namespace {

class MainWindowMachiningRun : public MachiningRunWindow {
public:
    explicit MainWindowMachiningRun(TForm1& form) : form_(form) {}

    bool JapaneseUi() const override { return form_.JapaneseUi; }
    const std::string& ProductName() const override { return form_.Mode->ProductName; }
    bool CamModeActive() const override { return form_.CadView->camModeActive; }
    int MachineType() const override { return form_.Registry->Family<ModeCommands>().MachineType; }
    bool& RunActive() override { return form_.Keys->MachiningRunActive; }
    TAction& RunAction() override { return *form_.Action("CAMProcessing"); }
    void RepaintView() override { form_.CadView->RepaintDocument(); }

private:
    TForm1& form_;
};

} // namespace

std::unique_ptr<MachiningRunWindow> MakeMainWindowMachiningRun(TForm1& form) {
    return std::make_unique<MainWindowMachiningRun>(form);
}
