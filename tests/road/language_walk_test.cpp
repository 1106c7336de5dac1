// The language walk: each program of the suite, started from a fresh install in English and
// in Japanese, walked as a user who opens everything: every menu entry of Lumora's CAD and
// CAM modes (the plug-ins' dialogs among them) on a loaded board with its contours, Tarsis's
// menus and its calibration dialog with the dialogs it opens on the simulated machine,
// Oculon's window, menu, marker panel and snapshot, and drvsetup's pages. Every window met is
// read: in English no text may be in Japanese script, in Japanese no caption may be English
// left untranslated, and in either no caption may be wider than its widget
// (language_faults.h). A menu entry that cannot be chosen or a window that cannot be closed
// fails the walk too.
#include <gtest/gtest.h>

#include <QJsonObject>

#include <fstream>
#include <iostream>

#include "interface_walk.h"
#include "lumora_road.h"
#include "program_steps.h"
#include "road_home.h"
#include "road_machine.h"
#include "road_program.h"

namespace {

using road::kLumoraWindow;
using road::Path;

// The entries the walk leaves alone: the end of the program, the browser's help page, the
// documents of the recent-files list, and the mode switches the tests choose themselves.
QStringList LumoraSkipped(const road::Language& language) {
    if (language.japanese)
        return {"終了(X)", "ヘルプ(H)", "最近使ったファイル", "切り替え(P)"};
    return {"Exit", "Help", "Recent files", "Mode(P)"};
}

// The operating system's name as /etc/os-release gives it (PRETTY_NAME).
QString OperatingSystemName() {
    std::ifstream release("/etc/os-release");
    std::string line;
    const std::string key = "PRETTY_NAME=";
    while (std::getline(release, line))
        if (line.rfind(key, 0) == 0) {
            QString name = QString::fromStdString(line.substr(key.size()));
            if (name.startsWith('"') && name.endsWith('"') && name.size() >= 2)
                name = name.mid(1, name.size() - 2);
            return name;
        }
    return {};
}

class LanguageWalk : public ::testing::TestWithParam<road::Language> {
protected:
    void SetUp() override {
        if (!road::PrefixInstalled())
            GTEST_SKIP() << "the installed tree is missing: run the fixture test road.install";
    }
    road::RoadHome home;
};

// The captions of the Mode menu and of the modes the tool bar offers.
QStringList PaintedTexts(road::RoadProgram& program, const QString& window, const QString& name) {
    QStringList texts;
    for (const QJsonValue& entry :
         program.Ask({{"cmd", "texts"}, {"window", window}}).value("texts").toArray()) {
        const QJsonObject text = entry.toObject();
        if (text.value("kind").toString() == "painted" && text.value("name").toString() == name)
            texts << text.value("text").toString();
    }
    return texts;
}

QStringList MenuEntries(road::RoadProgram& program, const QString& window, const QString& menu) {
    QStringList entries;
    for (const QJsonValue& value :
         program.Ask({{"cmd", "menus"}, {"window", window}}).value("menus").toArray())
        if (value.toObject().value("text").toString() == menu)
            for (const QJsonValue& entry : value.toObject().value("items").toArray())
                entries << entry.toObject().value("text").toString();
    return entries;
}

TEST_P(LanguageWalk, LumorasCadModeWithTheBoardItsContoursAndThePlugins) {
    const road::Language language = GetParam();
    road::LumoraRoad road(home, language);
    road::RoadProgram& lumora = road.Program();
    ASSERT_TRUE(lumora.Started());
    ASSERT_TRUE(road.LoadBoard());
    ASSERT_TRUE(road.MakeIsolationContours(2));
    road::InterfaceWalk walk(lumora, language, kLumoraWindow);
    // System information names the operating system as the system names itself.
    walk.TreatAsData({"OS : " + OperatingSystemName()});
    walk.CheckWindow(kLumoraWindow, "the main window");
    walk.WalkMenus(kLumoraWindow, LumoraSkipped(language));
    EXPECT_GT(walk.WindowsChecked(), 60) << walk.Report();
    EXPECT_TRUE(walk.Faults().isEmpty()) << walk.Report();
}

TEST_P(LanguageWalk, LumorasCamModeAndItsMachineDialogs) {
    const road::Language language = GetParam();
    road::RoadMachine machine(home, 2);
    ASSERT_TRUE(machine.Started());
    road::LumoraRoad road(home, language);
    road::RoadProgram& lumora = road.Program();
    ASSERT_TRUE(lumora.Started());
    ASSERT_TRUE(road.LoadBoard());
    const QString mode_menu = road::ModeMenuCaption(language);
    // Every mode of the mode tool bar is in the Mode menu too.
    const QStringList modes = MenuEntries(lumora, kLumoraWindow, mode_menu);
    for (const QString& button : PaintedTexts(lumora, kLumoraWindow, "ModeBar"))
        EXPECT_TRUE(modes.contains(button))
            << button.toStdString()
            << " is not in the Mode menu: " << modes.join(", ").toStdString();
    ASSERT_TRUE(road::SwitchToCamQy(lumora, home, machine, language, "Lumora"));
    road::InterfaceWalk walk(lumora, language, kLumoraWindow);
    walk.CheckWindow(kLumoraWindow, "the main window in CAM QY");
    walk.WalkMenus(kLumoraWindow, LumoraSkipped(language));
    EXPECT_GT(walk.WindowsChecked(), 40) << walk.Report();
    EXPECT_TRUE(walk.Faults().isEmpty()) << walk.Report();
}

TEST_P(LanguageWalk, TarsisAndItsCalibrationDialogs) {
    const road::Language language = GetParam();
    road::RoadMachine machine(home, 2);
    ASSERT_TRUE(machine.Started());
    road::RoadProgram tarsis(home, {"tarsis", {}, language});
    ASSERT_TRUE(tarsis.Started());
    ASSERT_TRUE(tarsis.WaitForWindow(kLumoraWindow));
    ASSERT_TRUE(road::SwitchToCamQy(tarsis, home, machine, language, "Tarsis"));
    road::InterfaceWalk walk(tarsis, language, kLumoraWindow);
    walk.CheckWindow(kLumoraWindow, "Tarsis's main window");
    // The calibration dialog, with the dialogs its buttons open, before the menus are walked.
    const QString machine_menu = language.japanese ? "加工機条件(M)" : "Machine conditions";
    const QString calibration = language.japanese ? "手操作" : "Manual operation";
    const QJsonArray before = tarsis.Windows();
    ASSERT_TRUE(tarsis.Menu(kLumoraWindow, {machine_menu, calibration}));
    ASSERT_TRUE(tarsis.Idle() && tarsis.Idle());
    ASSERT_TRUE(tarsis.WindowShown("JqCalibrationDlg")) << tarsis.Dump();
    walk.CheckWindow("JqCalibrationDlg", "the calibration dialog");
    // The ATC count opens only once both ATC positions were measured, which is no walk's
    // business: its form is read by the calibration's own tests.
    for (const char* button : {"Terminal1", "TBRead1", "WriteOriginCross1"})
        walk.ClickAndClose("JqCalibrationDlg", Path(button),
                           QString("the calibration dialog > ") + button);
    walk.CheckWindow("JqCalibrationDlg", "the calibration dialog afterwards");
    walk.CloseWindowsNotIn(before, machine_menu + " > " + calibration);
    walk.WalkMenus(kLumoraWindow, LumoraSkipped(language));
    EXPECT_GT(walk.WindowsChecked(), 10) << walk.Report();
    EXPECT_TRUE(walk.Faults().isEmpty()) << walk.Report();
}

TEST_P(LanguageWalk, OculonOnAFolderOfPictures) {
    const road::Language language = GetParam();
    road::RoadProgram oculon(home, road::OculonOnPictures(home, language));
    ASSERT_TRUE(oculon.Started());
    ASSERT_TRUE(oculon.WaitForWindow("Form1"));
    road::InterfaceWalk walk(oculon, language);
    // The folder of pictures is the viewer's camera, by the folder's name.
    walk.TreatAsData({"Pictures frames"});
    walk.CheckWindow("Form1", "the viewer");
    walk.ClickAndClose("Form1", Path("ToolButton2"), "the viewer's menu");
    walk.ClickAndClose("Form1", Path("Source1"), "the camera choice");
    walk.ClickAndClose("Form1", Path("Format1"), "the format choice");
    ASSERT_TRUE(oculon.Click("Form1", Path("Marker1")));
    ASSERT_TRUE(oculon.Idle());
    walk.CheckWindow("Form1", "the viewer with its marker panel");
    ASSERT_TRUE(oculon.WaitFor(
        [&] {
            const std::optional<QJsonObject> shot = oculon.Find("Form1", Path("Shot1"));
            return shot && shot->value("enabled").toBool();
        },
        "the snapshot button is enabled"));
    walk.ClickAndClose("Form1", Path("Shot1"), "the snapshot");
    EXPECT_GE(walk.WindowsChecked(), 5) << walk.Report();
    EXPECT_TRUE(walk.Faults().isEmpty()) << walk.Report();
}

TEST_P(LanguageWalk, Drvsetup) {
    const road::Language language = GetParam();
    road::RoadProgram drvsetup(home, road::DrvsetupWithRefusedPassword(home, language));
    ASSERT_TRUE(drvsetup.Started());
    ASSERT_TRUE(drvsetup.WaitForWindow("Form1"));
    road::InterfaceWalk walk(drvsetup, language);
    walk.CheckWindow("Form1", "drvsetup");
    // Next tells how the install ended; the program ends with that message.
    walk.ClickAndClose("Form1", Path("Button1"), "drvsetup's Next");
    EXPECT_GE(walk.WindowsChecked(), 2) << walk.Report();
    EXPECT_TRUE(walk.Faults().isEmpty()) << walk.Report();
}

INSTANTIATE_TEST_SUITE_P(BothLanguages, LanguageWalk, ::testing::ValuesIn(road::kLanguages),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
