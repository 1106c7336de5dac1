// The pictures of the documentation: each program's main window and one of its dialogs, in
// English and in Japanese, taken offscreen through the driver's "grab" request from the
// installed programs on a fresh install, as a user meets them. With QXPATH_SCREENSHOT_DIR set
// (scripts/make-screenshots.sh sets it to docs/screenshots) the pictures are kept there; else
// they go into the test's home and only what they are is checked: a PNG as large as the window.
#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonObject>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "lumora_road.h"
#include "program_steps.h"
#include "road_home.h"
#include "road_machine.h"
#include "road_program.h"

namespace {

namespace fs = std::filesystem;
using road::kLumoraWindow;
using road::Path;

// The size a PNG file's header gives: the signature, then the IHDR chunk with the width and
// the height, four bytes each, most significant first.
bool PngSize(const std::string& file, int& width, int& height) {
    static const unsigned char kSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    unsigned char header[24] = {};
    std::ifstream in(file, std::ios::binary);
    if (!in.read(reinterpret_cast<char*>(header), sizeof header) ||
        !std::equal(std::begin(kSignature), std::end(kSignature), header) ||
        std::string(reinterpret_cast<const char*>(header + 12), 4) != "IHDR")
        return false;
    const auto number = [&](int at) {
        return static_cast<int>(header[at] << 24 | header[at + 1] << 16 | header[at + 2] << 8 |
                                header[at + 3]);
    };
    width = number(16);
    height = number(20);
    return true;
}

class Screenshots : public ::testing::TestWithParam<road::Language> {
protected:
    void SetUp() override {
        if (!road::PrefixInstalled())
            GTEST_SKIP() << "the installed tree is missing: run the fixture test road.install";
        const char* kept = std::getenv("QXPATH_SCREENSHOT_DIR");
        folder_ = kept && *kept ? std::string(kept) : home.WorkFile("screenshots");
        fs::create_directories(folder_);
    }

    // Saves the window's picture as "<name>-<language>.png" and checks it is the window's.
    void Take(road::RoadProgram& program, const QString& window, const std::string& name) {
        ASSERT_TRUE(program.Idle());
        const std::string file =
            fs::absolute(folder_ + "/" + name + "-" + Suffix() + ".png").string();
        const QJsonObject answer = program.Ask(
            {{"cmd", "grab"}, {"window", window}, {"file", QString::fromStdString(file)}});
        ASSERT_TRUE(answer.value("ok").toBool())
            << name << ": " << answer.value("error").toString().toStdString();
        int width = 0, height = 0;
        ASSERT_TRUE(PngSize(file, width, height)) << file << " is no PNG picture";
        const QJsonArray size = answer.value("size").toArray();
        EXPECT_EQ(width, size.at(0).toInt()) << file;
        EXPECT_EQ(height, size.at(1).toInt()) << file;
        EXPECT_GT(width, 100) << file;
        EXPECT_GT(height, 50) << file;
    }

    std::string Suffix() const { return GetParam().japanese ? "ja" : "en"; }

    road::RoadHome home;
    std::string folder_;
};

TEST_P(Screenshots, LumoraWithABoardAndItsDrillConditions) {
    road::LumoraRoad road(home, GetParam());
    road::RoadProgram& lumora = road.Program();
    ASSERT_TRUE(lumora.Started());
    ASSERT_TRUE(road.LoadBoard());
    ASSERT_TRUE(road.MakeIsolationContours(2));
    Take(lumora, kLumoraWindow, "lumora");
    const road::LumoraCaptions& captions = road.Captions();
    ASSERT_TRUE(lumora.Menu(kLumoraWindow, {captions.conditions, captions.drill_conditions}));
    ASSERT_TRUE(lumora.WaitForWindow("@modal"));
    Take(lumora, "@modal", "lumora-drill-conditions");
    ASSERT_TRUE(lumora.Keys("@modal", {}, "Escape"));
}

TEST_P(Screenshots, TarsisAndItsAboutBox) {
    const road::Language language = GetParam();
    road::RoadMachine machine(home, 2);
    ASSERT_TRUE(machine.Started());
    road::RoadProgram tarsis(home, {"tarsis", {}, language});
    ASSERT_TRUE(tarsis.Started());
    ASSERT_TRUE(tarsis.WaitForWindow(kLumoraWindow));
    ASSERT_TRUE(road::SwitchToCamQy(tarsis, home, machine, language, "Tarsis"));
    Take(tarsis, kLumoraWindow, "tarsis");
    // The about box: the calibration dialog needs the machine's settings read from a machine.
    const QStringList about = language.japanese ? QStringList{"ヘルプ(H)", "バージョン情報(A)"}
                                                : QStringList{"Help", "About Lumora"};
    ASSERT_TRUE(tarsis.Menu(kLumoraWindow, about));
    ASSERT_TRUE(tarsis.WaitForWindow("@modal"));
    Take(tarsis, "@modal", "tarsis-about");
}

TEST_P(Screenshots, OculonAndItsSnapshot) {
    road::RoadProgram oculon(home, road::OculonOnPictures(home, GetParam()));
    ASSERT_TRUE(oculon.Started());
    ASSERT_TRUE(oculon.WaitForWindow("Form1"));
    ASSERT_TRUE(oculon.WaitFor(
        [&] {
            const std::optional<QJsonObject> shot = oculon.Find("Form1", Path("Shot1"));
            return shot && shot->value("enabled").toBool();
        },
        "the snapshot button is enabled"));
    Take(oculon, "Form1", "oculon");
    const QJsonArray before = oculon.Windows();
    ASSERT_TRUE(oculon.Click("Form1", Path("Shot1")));
    ASSERT_TRUE(oculon.WaitFor([&] { return oculon.Windows().size() > before.size(); },
                               "the snapshot window opens"));
    for (const QJsonValue& value : oculon.Windows()) {
        const QJsonObject window = value.toObject();
        if (window.value("name").toString() != "Form1")
            Take(oculon, window.value("name").toString(), "oculon-snapshot");
    }
}

TEST_P(Screenshots, DrvsetupAndWhatNextSays) {
    // The administrator's password is refused: the picture shows what the user is told.
    road::RoadProgram drvsetup(home, road::DrvsetupWithRefusedPassword(home, GetParam()));
    ASSERT_TRUE(drvsetup.Started());
    ASSERT_TRUE(drvsetup.WaitForWindow("Form1"));
    Take(drvsetup, "Form1", "drvsetup");
    ASSERT_TRUE(drvsetup.Click("Form1", Path("Button1")));
    ASSERT_TRUE(drvsetup.WaitForWindow("@modal"));
    Take(drvsetup, "@modal", "drvsetup-next");
}

INSTANTIATE_TEST_SUITE_P(BothLanguages, Screenshots, ::testing::ValuesIn(road::kLanguages),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
