#include "app/main_window_info_services.h"

#include <cstdio>

#include "app/main_window.h"
#include "app/tray_notifications.h"

namespace {

class MainWindowInfo : public MainWindowInfoServices {
public:
    explicit MainWindowInfo(TForm1& form) : form_(form) {}

    bool Ending() const override { return form_.Ending; }
    std::string FormatedNumber(double value) const override { return form_.FormatedNumber(value); }
    const std::string& ProductName() const override { return form_.Mode->ProductName; }
    int DecimalPlaces() const override { return form_.CadView->decimalPlaces; }
    bool InMachineMode() const override { return form_.CadView->camModeActive; }
    void SetMachineModeActive(bool active) override { form_.CadView->camModeActive = active; }
    void ShowTrayIcon(const std::string& hint) override { form_.Tray->ShowIcon(hint); }
    void HideTrayIcon() override { form_.Tray->HideIcon(); }
    void RunActionNamed(const char* name) override {
        if (TAction* action = form_.Action(name))
            form_.RunAction(action);
    }

private:
    TForm1& form_;
};

} // namespace

std::unique_ptr<MainWindowInfoServices> MakeMainWindowInfoServices(TForm1& form) {
    return std::make_unique<MainWindowInfo>(form);
}

// The window's number format of the coordinates, which its parts' hosts call on it.

std::string TForm1::FormatedNumber(double value) const {
    char text[64];
    std::snprintf(text, sizeof text, CadView->coordinateFormat.c_str(), value);
    return text;
}
