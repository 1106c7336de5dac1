/*
 * Gives the conversion commands what they need of the main window through one object that holds
 * only a reference to it. Commands such as ChainPicks and ClearanceCheck are looked up in the
 * registry at each call, not in the constructor, so they need to be there only once a conversion
 * runs.
 */
#include "app/main_window_conversion_services.h"

#include "app/clearance_precheck.h"
#include "app/command_texts.h"
#include "app/commands/clearance_check_command.h"
#include "app/commands/command_registry.h"
#include "app/commands/editing/chain_picks.h"
#include "app/main_window.h"

namespace {

class MainWindowConversions : public MainWindowConversionServices {
public:
    explicit MainWindowConversions(TForm1& form) : form_(form) {}

    std::string SettingsFilePath() const override {
        // The leading :: reaches the free function; without it the name would find this member,
        // which takes no arguments.
        return ::SettingsFilePath(form_.DataFolder, form_.IsRectiform);
    }
    int ShowMessage(int number, unsigned style) override {
        // The text helper is made anew for each call around a borrowed pointer, and the window
        // keeps ownership of the message table.
        return CommandTexts(form_.Messages.get()).Show(number, style);
    }
    std::string MessageText(int number) const override {
        return CommandTexts(form_.Messages.get()).Text(number);
    }
    int PickHatchAreaSeries(const std::string& prompt) override {
        return form_.Registry->Family<ChainPicks>().PickHatchAreaSeries(prompt);
    }
    bool ClearanceCheckBefore(const std::vector<std::pair<long, long>>& layers,
                              double clearance_limit, double tool_diameter,
                              mware::TClearanceSearchAhead* ahead) override {
        return ::ClearanceCheckBefore(form_.Registry->Family<ClearanceCheck>(), layers,
                                      clearance_limit, tool_diameter, ahead);
    }
    int ReportUnenteredGaps(const std::vector<std::pair<long, long>>& layers,
                            double clearance_limit, double tool_diameter,
                            mware::TClearanceSearchAhead* ahead) override {
        return ::ReportUnenteredGaps(form_.Registry->Family<ClearanceCheck>(), layers,
                                     clearance_limit, tool_diameter, ahead);
    }
    int FigurePenIndex() const override { return form_.FigurePenIndex(); }
    int DecimalPlaces() const override { return form_.CadView->decimalPlaces; }
    // This and PointEntryActive return references to the flags themselves, so a conversion that
    // sets one changes what the window and the tree panel hold.
    bool& ConversionRunning() override { return form_.ConversionRunning; }
    bool& PointEntryActive() override { return form_.TreePanel->pointEntryActive; }

private:
    TForm1& form_;
};

} // namespace

std::unique_ptr<MainWindowConversionServices> MakeMainWindowConversions(TForm1& form) {
    return std::make_unique<MainWindowConversions>(form);
}
