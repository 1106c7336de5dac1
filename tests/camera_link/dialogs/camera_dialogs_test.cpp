#include "camera_link/dialogs/camera_dialog_services.h"
#include "camera_link/dialogs/ellipse_move_result.h"
#include "camera_link/dialogs/fit_ellipse_setting.h"
#include "camera_link/snapshot_client.h"

#include "Utils/public_messages.h"
#include "platform/folders.h"
#include "platform/user_services.h"

#include <QLabel>
#include <QLineEdit>
#include <QSlider>

#include <gtest/gtest.h>

#include <map>

namespace camera_link {
namespace {

// The English message table, scripted boxes and a settings file kept in a map.
class CameraDialogsTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(messages_.LoadDefinitionFile(
            platform::join_path(platform::install_folder(), "mw_messages_e.def")));
        mware::publish_messages(&messages_);
        snapshot_settings() = SnapshotSettings{};
        camera_dialog_services().WriteIniValue =
            [this](const std::string& section, const std::string& key, const std::string& value) {
                written_[section + "." + key] = value;
            };
    }
    void TearDown() override {
        mware::publish_messages(nullptr);
        camera_dialog_services() = CameraDialogServices{};
        snapshot_settings() = SnapshotSettings{};
    }

    mware::TPublicMessages messages_;
    platform::ScriptedUserServices services_;
    platform::ScopedUserServices scoped_{services_};
    std::map<std::string, std::string> written_;
};

TEST_F(CameraDialogsTest, ResultShowsTheDiametersTheirMeanAndTheFactor) {
    TEllipseMoveResult result;
    result.MinDiameter = 0.8;
    result.MaxDiameter = 1.0;
    result.ImageFactor = 1.0;
    result.FormShow();
    EXPECT_EQ(result.findChild<QLabel*>("MIN_DIAM")->text(), "0.8000");
    EXPECT_EQ(result.findChild<QLabel*>("MAX_DIAM")->text(), "1.0000");
    EXPECT_EQ(result.findChild<QLabel*>("AVR_DIAM")->text(), "0.9000");
    EXPECT_EQ(result.findChild<QLabel*>("CAMERACONV")->text(), "1.00");
    EXPECT_EQ(result.findChild<QLabel*>("Label3")->text(), "mm");
    // In inches the lengths convert and the unit follows.
    camera_dialog_services().ConvertValueToDisplay = [](double mm) { return mm / 25.4; };
    result.FormShow();
    EXPECT_EQ(result.findChild<QLabel*>("Label9")->text(), "inch");
    EXPECT_EQ(result.findChild<QLabel*>("MAX_DIAM")->text(), "0.0394");
}

TEST_F(CameraDialogsTest, SettingsShowTheDefaults) {
    TFitEllipseSetting1 dialog;
    dialog.FormShow();
    EXPECT_EQ(dialog.EditWaitTime()->text(), "600");
    EXPECT_EQ(dialog.EditProcessWait()->text(), "600");
    EXPECT_EQ(dialog.MinDiameter1()->value(), 1);
    EXPECT_EQ(dialog.MaxDiameter1()->value(), 41);
    EXPECT_EQ(dialog.MaxDiameter2()->text(), "4.1");
    EXPECT_EQ(dialog.MinDiameter2()->text(), "0.1");
}

TEST_F(CameraDialogsTest, WaitsInRangeAreStoredAndWrittenOthersRefused) {
    struct Case {
        const char* wait;
        const char* process;
        int messages;
        int wait_after, process_after;
    };
    const Case cases[] = {
        {"2000", "2000", 0, 2000, 2000},
        {"2001", "0", 1, 600, 0},
        {"-1", "150", 1, 600, 150},
        {"abc", "", 2, 600, 600},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.wait) + " / " + c.process);
        snapshot_settings() = SnapshotSettings{};
        written_.clear();
        const size_t before = services_.messages().size();
        TFitEllipseSetting1 dialog;
        dialog.FormShow();
        dialog.EditWaitTime()->setText(c.wait);
        dialog.EditProcessWait()->setText(c.process);
        dialog.MaxDiameter1()->setValue(30);
        dialog.MinDiameter1()->setValue(5);
        dialog.OK1Click();
        EXPECT_EQ(static_cast<int>(services_.messages().size() - before), c.messages);
        for (size_t i = before; i < services_.messages().size(); ++i)
            EXPECT_EQ(services_.messages()[i].text, messages_.GetMessage(40220));
        EXPECT_EQ(snapshot_settings().AUTO_SNAP_SHOT_WAIT_MS, c.wait_after);
        EXPECT_EQ(snapshot_settings().SNAP_SHOT_PROCESS_WAIT, c.process_after);
        EXPECT_EQ(written_.count("SystemDefine.AUTO_SNAP_SHOT_WAIT_MS"), c.wait_after != 600);
        EXPECT_DOUBLE_EQ(snapshot_settings().MaxDiameter, 3.0);
        EXPECT_DOUBLE_EQ(snapshot_settings().MinDiameter, 0.5);
        EXPECT_EQ(dialog.MaxDiameter2()->text(), "3");
    }
}

} // namespace
} // namespace camera_link
