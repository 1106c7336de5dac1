#include "app/main_window_mode_services.h"

#include "app/commands/debug_commands.h"
#include "app/main_window.h"

namespace {

class MainWindowModes : public MainWindowModeServices {
public:
    explicit MainWindowModes(TForm1& form) : form_(form) {}

    int SetupMode(const std::string& mode_name) override { return form_.SetupMode(mode_name); }
    std::vector<TAction*> ModeMenuActions() override {
        std::vector<TAction*> actions;
        for (int i = 0; i < form_.MenuAppChange->Count(); ++i)
            actions.push_back(form_.MenuAppChange->Items(i)->Action());
        return actions;
    }
    const std::string& CurrentActionName() const override { return form_.Loop->CurrentActionName; }
    void ShowDevelopmentActions() override {
        form_.Registry->Family<DebugCommands>().ShowDevelopmentActions();
    }

private:
    TForm1& form_;
};

} // namespace

std::unique_ptr<MainWindowModeServices> MakeMainWindowModeServices(TForm1& form) {
    return std::make_unique<MainWindowModes>(form);
}
