// The CAM mode's marks over services of the test's own, without a main window: entering sets
// the mode's flag, shows the tray icon with its hint and takes the dry-run commands off the
// View menu; leaving undoes each, in the same order of calls.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/commands/command_registry.h"
#include "app/commands/machine_mode_marks.h"

namespace {

class RecordingInfo : public InformationServices {
public:
    std::vector<std::string> calls;
    bool active = false;

    bool Ending() const override { return false; }
    std::string FormatedNumber(double value) const override { return std::to_string(value); }
    const std::string& ProductName() const override { return name_; }
    int DecimalPlaces() const override { return 3; }
    bool InMachineMode() const override { return active; }
    void SetMachineModeActive(bool on) override {
        active = on;
        calls.push_back(on ? "active" : "inactive");
    }
    void ShowTrayIcon(const std::string& hint) override { calls.push_back("icon:" + hint); }
    void HideTrayIcon() override { calls.push_back("no icon"); }
    void RunActionNamed(const char* name) override { calls.push_back(std::string("run:") + name); }

private:
    std::string name_ = "Lumora";
};

TEST(MachineModeMarks, EnteringShowsTheIconAndHidesTheDryrunCommandsUntilLeaving) {
    TComponent owner(nullptr);
    TActionList list(&owner);
    CommandRegistry registry(owner, list);
    TAction* show = registry.Add({"ViewDryrunTracks", "", "", "", 1, -1, {}});
    TAction* hide = registry.Add({"ViewDisableDryrun", "", "", "", 1, -1, {}});
    RecordingInfo info;
    MachineModeMarks marks(registry, info);

    marks.Enter();
    EXPECT_TRUE(info.active);
    EXPECT_FALSE(show->Visible);
    EXPECT_FALSE(hide->Visible);
    marks.Leave();
    EXPECT_FALSE(info.active);
    EXPECT_TRUE(show->Visible);
    EXPECT_TRUE(hide->Visible);
    EXPECT_EQ(info.calls,
              (std::vector<std::string>{"active", "icon:Into CAM Mode", "inactive", "no icon"}));
}

} // namespace
