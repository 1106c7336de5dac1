// The G-code road of a maker with a GRBL or LinuxCNC machine, from a fresh install: the board's
// files turned into a program by the installed qxpath-cam (which also saves the converted
// document), the document opened in the installed Lumora through File > Load, a CAM mode chosen
// from the Mode menu, and File > "Save G-code..." answered through its dialog and the file
// dialog. Lumora writes the very program qxpath-cam wrote, and tells the user so.

#include <gtest/gtest.h>

#include <QProcess>
#include <QProcessEnvironment>

#include "lumora_road.h"
#include "support/file_contents.h"

namespace {

using road::kLumoraWindow;

// The program and document qxpath-cam writes, and the program Lumora saves. The document is
// named after the board (its files are "roadboard-F_Cu.gbr" ...), since Lumora names the board
// in the program's header after its document and qxpath-cam after the files.
constexpr const char* kCamProgram = "cam.nc";
constexpr const char* kCamDocument = "roadboard.vlt";
constexpr const char* kLumoraProgram = "lumora.nc";

struct GcodeCaptions {
    QString mode, cam_mode, save_gcode, save;
};

GcodeCaptions GcodeCaptionsOf(const road::Language& language) {
    if (language.japanese)
        return {"切り替え(P)", "CAM QY", "G コード保存...", "保存"};
    return {"Mode(P)", "CAM QY", "Save G-code...", "Save"};
}

// The installed qxpath-cam run as the user runs it in a terminal, in the road's home.
int RunInstalledCam(const road::RoadHome& home, const road::Language& language,
                    const std::vector<std::string>& files, std::string& output) {
    QProcess cam;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove("QXPATH_INSTALL_DIR");
    environment.insert("LANG", language.locale);
    environment.insert("QXPATH_COMMON_DOCUMENTS", QString::fromStdString(home.Documents()));
    environment.insert("HOME", QString::fromStdString(home.Home()));
    cam.setProcessEnvironment(environment);
    cam.setWorkingDirectory(QString::fromStdString(home.Work()));
    cam.setProcessChannelMode(QProcess::MergedChannels);
    QStringList arguments = {"-o", kCamProgram, "--document", kCamDocument};
    for (const std::string& file : files)
        arguments << QString::fromStdString(file);
    cam.start(QString::fromStdString(road::InstalledProgram("qxpath-cam")), arguments);
    if (!cam.waitForFinished(road::RoadProgram::kWaitMs))
        return -1;
    output = cam.readAll().toStdString();
    return cam.exitStatus() == QProcess::NormalExit ? cam.exitCode() : -1;
}

class LumoraGcodeRoad : public testing::TestWithParam<road::Language> {
protected:
    void SetUp() override {
        if (!road::PrefixInstalled())
            GTEST_SKIP() << "the installed tree (" << road::Prefix() << ") is absent";
    }
};

TEST_P(LumoraGcodeRoad, LumoraSavesTheProgramQxpathCamWroteForTheSameBoard) {
    const road::Language& language = GetParam();
    const GcodeCaptions captions = GcodeCaptionsOf(language);
    road::RoadHome home;
    road::LumoraRoad road(home, language);
    ASSERT_TRUE(road.Program().Started());
    const testing_support::BoardFiles files = road.WriteBoard();

    std::string cam_output;
    ASSERT_EQ(
        RunInstalledCam(home, language, {files.top_copper, files.outline, files.drill}, cam_output),
        0)
        << cam_output;
    const std::string cam_program = testing_support::file_contents(home.WorkFile(kCamProgram));
    ASSERT_FALSE(cam_program.empty()) << cam_output;

    road::RoadProgram& lumora = road.Program();
    ASSERT_TRUE(lumora.Menu(kLumoraWindow, {road.Captions().file, road.Captions().load_document}));
    ASSERT_TRUE(lumora.ChooseFiles(home.Work(), {kCamDocument}));
    ASSERT_TRUE(road.WaitForCommandEnd());
    ASSERT_TRUE(lumora.Menu(kLumoraWindow, {captions.mode, captions.cam_mode}));
    ASSERT_TRUE(lumora.WaitFor(
        [&] { return lumora.TextOf(kLumoraWindow, {}).startsWith("Lumora(CAM QY)"); },
        "the window names the CAM mode"));

    ASSERT_TRUE(lumora.Menu(kLumoraWindow, {road.Captions().file, captions.save_gcode}));
    ASSERT_TRUE(lumora.WaitForWindow("GcodeSave"));
    EXPECT_TRUE(lumora.ShowsText("GcodeSave", "Mill_Top")) << "the document's copper layer";
    EXPECT_EQ(lumora.TextOf("GcodeSave", road::Path("Button1")), captions.save);
    ASSERT_TRUE(lumora.Click("GcodeSave", road::Path("Button1")));
    ASSERT_TRUE(lumora.ChooseFiles(home.Work(), {kLumoraProgram}));
    // The user is told where the program went.
    ASSERT_TRUE(lumora.WaitForWindow(":QMessageBox"));
    EXPECT_TRUE(lumora.ShowsTextContaining(":QMessageBox",
                                           QString::fromStdString(home.WorkFile(kLumoraProgram))));
    ASSERT_TRUE(lumora.Click(":QMessageBox", road::Path("=OK")));

    EXPECT_EQ(testing_support::file_contents(home.WorkFile(kLumoraProgram)), cam_program);
}

INSTANTIATE_TEST_SUITE_P(BothLanguages, LumoraGcodeRoad, ::testing::ValuesIn(road::kLanguages),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
