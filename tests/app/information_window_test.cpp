// The information window: the object listing and the save of the grid.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QPushButton>
#include <QTableWidget>

#include "app/information_window.h"
#include "dialog_test_support.h"
#include "information_window_lines.h"
#include "support/file_chooser.h"

#include <cmath>

namespace {

constexpr double kInch = 25.39998628;

mware::TDBInformation line_record(double x1, double y1, double x2, double y2) {
    mware::TDBInformation info;
    info.board_name = "Artwork";
    info.layer_name = "Top";
    info.layer_handle = 3;
    info.pattern_id = 17;
    info.edge_count = 1;
    info.kind_name = "Line";
    info.aperture.kind = cutils::apCircle;
    info.aperture.number = 10;
    info.aperture.size1 = 0.254;
    cutils::TutilsPath path(true, {cutils::TutilsVertex(x1, y1), cutils::TutilsVertex(x2, y2)});
    path.kind = 4;
    info.paths.push_back(path);
    return info;
}

bool has_line(const std::vector<std::string>& all, const std::string& line) {
    return std::find(all.begin(), all.end(), line) != all.end();
}

bool has_prefix(const std::vector<std::string>& all, const std::string& prefix) {
    return std::any_of(all.begin(), all.end(),
                       [&](const std::string& l) { return l.rfind(prefix, 0) == 0; });
}

TEST(InformationWindow, AnEmptyListGivesTheHeadingsAndTheCount) {
    TForm3 form;
    form.AddLine("old text");
    form.AddLine("more");
    form.ShowObjectInfo({});
    EXPECT_EQ(InformationLines(form), (std::vector<std::string>{"選択されたオブジェクトの情報", "",
                                                     "0 個のオブジェクトが見つかりました。", ""}));
}

TEST(InformationWindow, ListsASegmentWithItsLengthInTheDisplayUnit) {
    struct Case {
        const char* what;
        double ratio;
        int debug;
        double x2;
        const char* length_line;
        const char* width_line;
        bool handles;
    };
    const Case cases[] = {
        {"millimetres", 1.0, 1, 10, "直線の距離 : 10.000", "直径：0.254", true},
        {"inches", kInch, 1, 10 * kInch, "直線の距離 : 10.000", "直径：0.010", true},
        {"without debug lines", 1.0, 0, 10, "直線の距離 : 10.000", "直径：0.254", false},
    };
    for (const Case& c : cases) {
        TForm3 form;
        form.FUnitRatio = c.ratio;
        form.FDebugInfo = c.debug;
        form.ShowObjectInfo({line_record(0, 0, c.x2, 0)});
        const std::vector<std::string> all = InformationLines(form);
        ASSERT_GE(all.size(), 2u);
        EXPECT_EQ(all[all.size() - 2], c.length_line) << c.what;
        EXPECT_EQ(all.back(), "") << c.what;
        EXPECT_TRUE(has_line(all, c.width_line)) << c.what;
        EXPECT_TRUE(has_line(all, "オブジェクトのタイプ：Line")) << c.what;
        EXPECT_TRUE(has_line(all, "Ｄコードインデックス =10")) << c.what;
        EXPECT_EQ(has_line(all, "Layer Handle = 3"), c.handles) << c.what;
        EXPECT_EQ(has_line(all, "パターンハンドル =17"), c.handles) << c.what;
        EXPECT_EQ(has_line(all, "Total segment num = 1"), c.handles) << c.what;
        EXPECT_EQ(has_prefix(all, "  + 直線の距離 : "), c.handles) << c.what;
    }
}

TEST(InformationWindow, ArcsShowCentreAnglesAndEndsWithoutDividingAngles) {
    TForm3 form;
    form.FUnitRatio = kInch;
    mware::TDBInformation info = line_record(0, 0, 0, 0);
    info.paths.front().vertices = {cutils::TutilsVertex(kInch, 0, kInch, 0, 0.5 * M_PI)};
    info.paths.front().kind = 5;
    info.paths.front().closed = false;
    form.ShowObjectInfo({info});
    const std::vector<std::string> all = InformationLines(form);
    EXPECT_TRUE(has_line(all, "UnClosed Polygon(with arc)"));
    EXPECT_TRUE(has_line(all, "中心点：(1.000, 0.000) / 半径： 1.000 / 開始角： 0.000 / 終了角： "
                              "90.000 / 反時計回り"));
    EXPECT_TRUE(has_prefix(all, "  円弧開始点：(2.000, 0.000) / 円弧終了点：(1.000, 1.000)  / "));
    EXPECT_TRUE(has_prefix(all, "  円弧開始点：") &&
                std::any_of(all.begin(), all.end(), [](const std::string& l) {
                    return l.find("Bulge Value: 0.414") != std::string::npos;
                }));
}

TEST(InformationWindow, SaveWritesTheChosenColumnsOfEveryRowAfterTheFirst) {
    testing_support::TempDir folder;
    testing_support::ScriptedFileChooser chooser;
    TForm3 form;
    form.FSaveFirstCol = 0;
    form.FSaveLastCol = 1;
    // A table: the user sets the row count, the last row stays empty.
    form.StringGrid1->setRowCount(4);
    form.SetCell(0, 0, "heading");
    form.SetCell(0, 1, "a");
    form.SetCell(1, 1, "1");
    form.SetCell(0, 2, "b");
    form.SetCell(1, 2, "2");
    form.SetCell(2, 2, "not saved");
    const std::string path = folder.file("info.txt");
    chooser.choose(path);
    EXPECT_TRUE(form.Button2Click());
    EXPECT_EQ(testing_support::file_contents(path), "a,1\nb,2\n,\n");
    ASSERT_EQ(chooser.requests().size(), 1u);
    EXPECT_NE(chooser.requests()[0].filter.find("|*.txt"), std::string::npos);
    // A cancelled save writes nothing.
    chooser.cancel();
    EXPECT_FALSE(form.Button2Click());
}

TEST(InformationWindow, EachButtonLeavesItsCloseCode) {
    struct Case {
        QPushButton* TForm3::*button;
        int code;
        int result;
    };
    const Case cases[] = {{&TForm3::Button3, 0, 2},
                          {&TForm3::Button6, 1, 2},
                          {&TForm3::Button5, 2, 2},
                          {&TForm3::Button4, 3, 2},
                          {&TForm3::Button1, 99, 1}};
    for (const Case& c : cases) {
        TForm3 form;
        int opened = 0;
        form.FOpenConditions = [&](int which) { opened = which; };
        ShowEndTime = false;
        ScopedUser user(ScopedUser::For<TForm3>([&](TForm3& shown) {
            shown.CheckBox1->setChecked(true);
            (shown.*c.button)->click();
        }));
        EXPECT_EQ(form.ShowModal(), c.result) << c.code;
        EXPECT_EQ(form.FCloseCode, c.code);
        EXPECT_EQ(opened, c.code == 99 ? 0 : c.code);
        EXPECT_TRUE(ShowEndTime);
    }
    ShowEndTime = false;
}

} // namespace
