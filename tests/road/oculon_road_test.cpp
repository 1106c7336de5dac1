// Oculon from a fresh install on a folder of pictures (a camera stands in): the user sees the
// window with its captions in the user's language and the picture running, takes a snapshot
// with the tool button and sees it in the snapshot window.
#include <gtest/gtest.h>

#include <filesystem>

#include "road_home.h"
#include "road_program.h"

namespace {

namespace fs = std::filesystem;
using road::Path;

struct OculonTexts {
    QString marker, camera, snapshot_title;
};

OculonTexts texts_of(const road::Language& language) {
    if (language.japanese)
        return {"マーカー", "カメラ", "スクリーンショット"};
    return {"Marker", "Camera", "Snapshot"};
}

class OculonRoad : public ::testing::TestWithParam<road::Language> {
protected:
    void SetUp() override {
        if (!road::PrefixInstalled())
            GTEST_SKIP() << "the installed tree is missing: run the fixture test road.install";
        fs::create_directories(home.WorkFile("frames"));
        fs::copy_file(std::string(QX_TEST_DATA_DIR) + "/../viewer/pictures/holes_050.jpg",
                      home.WorkFile("frames/a.jpg"));
    }
    road::RoadHome home;
};

TEST_P(OculonRoad, ShowsThePicturesAndTakesASnapshot) {
    const road::Language language = GetParam();
    const OculonTexts texts = texts_of(language);
    road::RoadProgram oculon(home, {"oculon", {"--pictures", home.WorkFile("frames")}, language});
    ASSERT_TRUE(oculon.Started());
    ASSERT_TRUE(oculon.WaitForWindow("Veltris Oculon"));
    EXPECT_EQ(oculon.TextOf("Form1", Path("Marker1")), texts.marker);
    EXPECT_EQ(oculon.TextOf("Form1", Path("Source1")), texts.camera);
    // The snapshot button comes alive once pictures arrive.
    ASSERT_TRUE(oculon.WaitFor(
        [&] {
            const std::optional<QJsonObject> shot = oculon.Find("Form1", Path("Shot1"));
            return shot && shot->value("enabled").toBool();
        },
        "the snapshot button is enabled"));
    ASSERT_TRUE(oculon.Click("Form1", Path("Shot1")));
    ASSERT_TRUE(oculon.WaitForWindow("Form3"));
    EXPECT_TRUE(oculon.WindowShown(texts.snapshot_title));
    // The viewer answers the suite's snapshot requests from the shared data folder it made.
    EXPECT_TRUE(fs::is_directory(home.SharedData()));
}

INSTANTIATE_TEST_SUITE_P(BothLanguages, OculonRoad, ::testing::ValuesIn(road::kLanguages),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
