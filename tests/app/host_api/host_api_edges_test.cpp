// The host API's edge cases, called as a plug-in calls them on a started main window: the
// geometry helpers' tolerances and tie rules, missing and empty settings, refused figures that
// change nothing, queries that answer "not found", and the window family's quiet cases.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "app/host_api/host_api.h"
#include "app/status_panel.h"
#include "board_layer_fixture.h"
#include "shell_fixture.h"
#include "support/file_contents.h"

namespace {

constexpr double kPi = 3.14159265358979323846;

TEST(HostApiGeometryHelpers, AnswerWithTheUtilitiesTolerancesAndTieRules) {
    double x0 = 0, y0 = 0, near = 0.00005, far = 3, up = 4;
    EXPECT_EQ(get_distance(x0, y0, near, y0), 0.0) << "differences below 0.0001 count as 0";
    EXPECT_DOUBLE_EQ(get_distance(x0, y0, far, up), 5.0);

    struct Case {
        double px, py;
        int answer;
        double x, y, distance;
    };
    // A segment from (0, 0) to (10, 0): a point beside it answers the foot of its
    // perpendicular, a point on it itself at distance 0 (no end is nearer than the point), a
    // point beyond an end that end; equally far ends give B.
    for (const Case c : {Case{5, 3, 2, 5, 0, 3}, Case{2, 0, 2, 2, 0, 0}, Case{-4, 3, 0, 0, 0, 5},
                         Case{5, 20, 2, 5, 0, 20}, Case{15, 0, 1, 10, 0, 5}}) {
        double ax = 0, ay = 0, bx = 10, by = 0, px = c.px, py = c.py, x = -1, y = -1, d = -1;
        EXPECT_EQ(get_short_distance(ax, ay, bx, by, px, py, x, y, d), c.answer) << c.px;
        EXPECT_NEAR(x, c.x, 1e-9) << c.px;
        EXPECT_NEAR(y, c.y, 1e-9) << c.px;
        EXPECT_NEAR(d, c.distance, 1e-9) << c.px;
    }

    double r = 2, start = 0, full = 2 * kPi, same = 1, length = -1;
    EXPECT_EQ(get_circumference(r, start, full, length), 1);
    EXPECT_NEAR(length, 4 * kPi, 1e-12);
    length = -1;
    EXPECT_EQ(get_circumference(r, same, same, length), 0);
    EXPECT_EQ(length, -1) << "equal angles write nothing";

    EXPECT_DOUBLE_EQ(match_coodinates({{0, 0}, {1, 1}}, {{0.005, 0}}), 0.5);
    double px = 3, py = -2, angle = 0, rx = 0, ry = 0;
    get_rotaterpoint(px, py, angle, rx, ry);
    EXPECT_EQ(rx, 3);
    EXPECT_EQ(ry, -2);
    EXPECT_EQ(eq_threshold(), 5e-05);
}

using HostApiEdges = HostBoardLayerTest;

TEST_F(HostApiEdges, RefusedFiguresChangeNothing) {
    EXPECT_FALSE(AddOpenPolyline({})) << "an empty list";
    EXPECT_FALSE(AddOpenPolylineByHandle(board_, layer_, -1, {{1, 1}})) << "one point";
    EXPECT_FALSE(AddClosedPolylineByHandle(board_, layer_, {{0, 0}, {1, 1}}, true)) << "two points";
    int missing = layer_ + 100;
    EXPECT_FALSE(AddOpenPolylineByHandle(board_, missing, -1, {{0, 0}, {1, 1}})) << "no layer";
    // An arc whose end point lies on its centre has no angle: refused, and nothing escapes.
    EXPECT_FALSE(AddArcObjectCoodsByHandle(board_, layer_, 5, 5, false, 2, 7, 5, 5, 5, -1));
    EXPECT_EQ(Figures(), 0);
    EXPECT_FALSE(DoUndo()) << "nothing to undo on a fresh document";

    EXPECT_TRUE(AddOpenPolylineByHandle(board_, layer_, -1, {{0, 0}, {1, 1}}));
    EXPECT_EQ(Figures(), 1) << "two points make a one-segment chain";
    EXPECT_EQ(has_data(board_, layer_, 1), 0) << "the kind filter leaves open chains out";
}

TEST_F(HostApiEdges, QueriesThatFindNothingAnswerSoAndLeaveTheirOutputs) {
    int board = -7, layers = -7;
    EXPECT_FALSE(GetPropsInfos(0, board, layers)) << "positions count from 1";
    EXPECT_EQ(board, -7);
    int none = 9999;
    std::vector<cutils::TAperture> table(3);
    EXPECT_FALSE(GetApTableByHandle(none, table));
    EXPECT_EQ(table.size(), 3u);
    TPathPairs outlines;
    int count = 5;
    GetLayerPolygonOutlineSegmentsEx(board_, layer_, outlines, count);
    EXPECT_EQ(count, 0) << "the outline count is always 0";
    double x0 = 1, y0 = 1, x1 = 1, y1 = 1;
    EXPECT_FALSE(MinMaxbyHandle(x0, y0, x1, y1, board_, layer_));
    EXPECT_EQ(x0 + y0 + x1 + y1, 0.0) << "an empty layer's extents are all 0";
    EXPECT_EQ(core_GetPatternsSize(board_, none), 0);
}

TEST_F(HostApiEdges, TheNarrowSpotCallbackShowsOneSpotUnlessItHasNoWidth) {
    form_->TreePanel->currentBoardHandle = board_;
    form_->TreePanel->currentLayerHandle = layer_;
    ASSERT_TRUE(AddOpenPolylineByHandle(board_, layer_, -1, {{0, 0}, {10, 0}, {10, 10}}));
    ASSERT_TRUE(AddOpenPolylineByHandle(board_, layer_, -1, {{0, 1}, {10, 1}}));
    form_->ComboBox1->SetItemIndex(1); // millimetres
    std::vector<TGeomStructure1> paths;
    int segments = 0;
    ASSERT_TRUE(GetLayerPatterns(board_, layer_, paths, segments));
    ASSERT_EQ(paths.size(), 2u);
    int object = paths[0].third.pattern_handle;
    int second = paths[1].third.pattern_handle;
    const auto& db = form_->CadBasis;

    // Corners less than 0.001 apart in x: nothing happens, whatever the y values.
    double x1 = 2, y1 = 0, x2 = 2.0005, y2 = 8, px1 = 1, py1 = 0, px2 = 1, py2 = 1;
    listbox_callback(x1, y1, x2, y2, object, 0, object, 0, px1, py1, px2, py2);
    EXPECT_EQ(get_selected_size(), 0);
    EXPECT_TRUE(db.cross_marks.empty());
    EXPECT_FALSE(db.point_line_shown);

    // The same object twice: that object whole, the two points marked and measured.
    x2 = 8;
    listbox_callback(x1, y1, x2, y2, object, 1, object, 0, px1, py1, px2, py2);
    int board = 0, layer = 0, pattern = -1, element = 5, pen = 0;
    ASSERT_EQ(get_selected_size(), 1);
    EXPECT_EQ(GetSelectionInfo(0, board, layer, pattern, element, pen), 0);
    EXPECT_EQ(pattern, object);
    EXPECT_EQ(element, -1) << "whole, whatever the element values";
    ASSERT_EQ(db.cross_marks.size(), 2u);
    EXPECT_EQ(db.cross_marks[0].label, "1");
    EXPECT_TRUE(db.point_line_shown);

    // Two objects: each with its element; the earlier marks are gone.
    listbox_callback(x1, y1, x2, y2, object, 1, second, 0, px1, py1, px2, py2);
    EXPECT_EQ(get_selected_size(), 2);
    EXPECT_EQ(db.cross_marks.size(), 2u);
}

TEST_F(HostApiEdges, SettingsThatAreMissingOrEmptyReadAsMissing) {
    testing_support::TempDir dir;
    const std::string file = dir.file("plugin.ini");
    testing_support::write_file(file, "[Plugin]\nEmpty=\nFlag=yes\nOn=1\nText=kept\n");
    struct Case {
        const char* key;
        int answer;
        const char* value;
    };
    for (const Case c :
         {Case{"Empty", 0, "before"}, Case{"Missing", 0, "before"}, Case{"Text", 1, "kept"}}) {
        AnsiString value = "before";
        EXPECT_EQ(GetIniValueEx(file, "Plugin", c.key, value), c.answer) << c.key;
        EXPECT_EQ(value, c.value) << c.key;
    }
    AnsiString value = "before";
    EXPECT_EQ(GetIniValueEx(dir.file("absent.ini"), "Plugin", "Text", value), 0);
    bool flag = false;
    EXPECT_EQ(GetIniValueBoolEx(file.c_str(), "Plugin", "Flag", flag), 0) << "only 1 and 0";
    EXPECT_EQ(GetIniValueBoolEx(file.c_str(), "Plugin", "On", flag), 1);
    EXPECT_TRUE(flag);
    double number = -1;
    EXPECT_EQ(GetIniValueDoubleEx(file.c_str(), nullptr, "On", number), 0) << "no section";
    EXPECT_EQ(number, -1);
}

// A fresh document: nothing loaded or added.
using HostApiWindow = StartedWindowTest;

TEST_F(HostApiWindow, TheWindowFamilysQuietCases) {
    AnsiString out;
    EXPECT_EQ(GetTruncatedString("a long text", 4, out), "a long text") << "n of 4 or less";
    for (unsigned kind : {0u, 11u})
        EXPECT_EQ(GetFileProperty(kind, out), "-") << kind;
    EXPECT_TRUE(FileExistsEx(shell_.install())) << "a folder exists too";
    EXPECT_FALSE(FileExistsEx(shell_.install() + "/no such file"));

    StatusBar2Out("Pick a point");
    EXPECT_EQ(form_->Status->Text(2), "Pick a point") << "no selection, no count";

    EXPECT_EQ(InquireDesing(), 3) << "an unchanged document has nothing to save";
    EXPECT_TRUE(shell_.services.messages().empty()) << "and nothing was asked";
}

} // namespace
