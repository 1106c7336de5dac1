// Both command plug-ins from their menus on the open board: once the board's contours are
// made, the machining-order preview steps through the tools of the top side's paths, and the
// short-segment check lists the segments of both machining sides in its tree.
#include <gtest/gtest.h>

#include <optional>

#include "lumora_road.h"

namespace {

using road::kLumoraWindow;
using road::Path;

class PluginRoad : public ::testing::TestWithParam<road::Language> {
protected:
    void SetUp() override {
        if (!road::PrefixInstalled())
            GTEST_SKIP() << "the installed tree is missing: run the fixture test road.install";
    }
};

TEST_P(PluginRoad, ThePreviewAndTheShortSegmentCheckShowTheBoardsPaths) {
    road::RoadHome home;
    road::LumoraRoad road(home, GetParam());
    road::RoadProgram& lumora = road.Program();
    ASSERT_TRUE(lumora.Started());
    ASSERT_TRUE(road.LoadBoard());
    ASSERT_TRUE(road.MakeIsolationContours(2));
    const road::LumoraCaptions& captions = road.Captions();

    // The machining-order preview: the tool count of the side, then the first tool's values.
    ASSERT_TRUE(lumora.Menu(kLumoraWindow, {captions.information, captions.order_preview}));
    ASSERT_TRUE(lumora.WaitForWindow("Form10"));
    // The plug-in speaks the user's language.
    const bool japanese = GetParam().japanese;
    const QString tools = lumora.TextOf("Form10", Path("GroupBox2"));
    EXPECT_TRUE(tools.startsWith(japanese ? "工具総数：" : "Tools: ")) << tools.toStdString();
    // The dialog reads the board's paths as it opens, its stepping buttons greyed until then: on
    // a busy machine the user sees them so for a moment, and waits for the next-tool button.
    ASSERT_TRUE(lumora.WaitFor(
        [&] {
            const std::optional<QJsonObject> next = lumora.Find("Form10", Path("ToolButton6"));
            return next && next->value("enabled").toBool();
        },
        "the preview's next-tool button usable"))
        << lumora.Dump();
    ASSERT_TRUE(lumora.Click("Form10", Path("ToolButton6")));
    EXPECT_TRUE(lumora.WaitFor([&] { return !lumora.TextOf("Form10", Path("Edit3")).isEmpty(); },
                               "the preview shows the first tool"));
    // Two passes of the same tool table: the first pass's tool, 0.2 mm.
    EXPECT_EQ(lumora.TextOf("Form10", Path("Edit3")), "0") << lumora.Dump();
    EXPECT_EQ(lumora.TextOf("Form10", Path("Edit5")), "0.2") << lumora.Dump();
    ASSERT_TRUE(lumora.Click("Form10", Path("Button1")));
    ASSERT_TRUE(lumora.WaitWindowGone("Form10"));

    // The short-segment check: its tree of both sides.
    ASSERT_TRUE(lumora.Menu(kLumoraWindow, {captions.information, captions.short_segments}));
    ASSERT_TRUE(lumora.WaitForWindow("Form45"));
    const auto heading_of = [&](const QString& side) {
        return lumora.ShowsTextContaining(
            "Form45", side + (japanese ? "0.1 mm 以下のセグメント、合計："
                                       : "0.1 mm or shorter, total: "));
    };
    EXPECT_TRUE(heading_of(japanese ? "加工（表）の" : "Top machining: segments of "))
        << lumora.Dump();
    EXPECT_TRUE(heading_of(japanese ? "加工（裏）の" : "Bottom machining: segments of "))
        << lumora.Dump();
    ASSERT_TRUE(lumora.Click("Form45", Path("Button2")));
    ASSERT_TRUE(lumora.WaitWindowGone("Form45"));
}

INSTANTIATE_TEST_SUITE_P(BothLanguages, PluginRoad, ::testing::ValuesIn(road::kLanguages),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
