// The measuring window filled from element records of each path kind.
#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>

#include "app/element_measuring_window.h"

#include <cmath>

namespace {

// Fills a TForm20 from hand-built element records and reads the result back from its numbered edit
// fields and labels. The record helper makes one record with one path, and the edit helper turns a
// field into a string that can be compared with the expected text. The tests go from the texts for
// each path kind through unit conversion and refilling to the angle mode. The ratio here serves
// both as the window's unit and as a coordinate, so that the quotients come out as whole numbers.
constexpr double kInch = 25.39998628;

// Only the path kind, the vertices and the aperture kind vary; the names, the number 12 and the
// sizes are fixed, so the expected texts can rely on them. An empty vertex list is allowed.
mware::TDBInformation record(int kind, const std::vector<cutils::TutilsVertex>& vertices,
                             int aperture_kind = cutils::apCircle) {
    mware::TDBInformation info;
    info.board_name = "Artwork";
    info.layer_name = "Top";
    info.aperture.kind = aperture_kind;
    info.aperture.number = 12;
    info.aperture.size1 = 0.254;
    info.aperture.size2 = 0.5;
    cutils::TutilsPath path(true, vertices);
    path.kind = kind;
    info.paths.push_back(path);
    return info;
}

std::string edit(const TForm20& form, int n) {
    return form.Edit(n)->text().toStdString();
}

TEST(ElementMeasuringWindow, ShowsEachKindOfElement) {
    const cutils::TutilsVertex whole_circle(5, 6, 2, 0.0, 2 * M_PI);
    // With start and end both at 1.0 the angles tell no direction, so the path kind alone decides:
    // 17 gives counter-clockwise, 4 and 12 give clockwise.
    const cutils::TutilsVertex equal_arc(5, 6, 2, 1.0, 1.0);
    struct Case {
        const char* what;
        mware::TDBInformation info;
        // Field number and expected text. Fields not listed are not checked, so a case names only
        // what sets it apart.
        std::vector<std::pair<int, std::string>> edits;
        bool row9;
        bool row10;
    };
    const Case cases[] = {
        {"whole circle is counter-clockwise",
         record(17, {whole_circle}),
         {{4, "円・円弧要素"},
          {7, " (5.000, 6.000)"},
          {8, "2.000"},
          {9, "0.000"},
          {10, "360.000"},
          {11, "反時計回り"},
          {6, "0.254"},
          {5, "12"}},
         true,
         true},
        {"circle with equal angles is counter-clockwise",
         record(17, {equal_arc}),
         {{11, "反時計回り"}},
         true,
         true},
        {"polyline arc with equal angles is clockwise",
         record(4, {equal_arc}),
         {{4, "円・円弧要素"}, {11, "時計回り"}},
         true,
         true},
        {"filled arc with equal angles is clockwise",
         record(12, {equal_arc}),
         {{3, "ベタ"}, {4, "円・円弧要素"}, {11, "時計回り"}},
         true,
         true},
        {"segment",
         record(4, {cutils::TutilsVertex(0, 0), cutils::TutilsVertex(10, 0)}, cutils::apRectangle),
         {{4, "線分要素"}, {7, " (0.000, 0.000)"}, {8, " (10.000, 0.000)"}, {6, "0.254"}},
         false,
         true},
        {"flash",
         record(2, {cutils::TutilsVertex(1, 2, 0.5 * M_PI, 0, 0, false)}),
         {{4, "点要素"}, {9, " (1.000, 2.000)"}, {8, "90.000"}},
         true,
         false},
        {"macro aperture",
         [] {
             mware::TDBInformation info = record(15, {cutils::TutilsVertex(0, 0)}, cutils::apMacro);
             info.aperture.macro_name = "THERMAL";
             return info;
         }(),
         {{3, "ベタ"}, {6, "Macro:THERMAL"}},
         true,
         true},
    };
    for (const Case& c : cases) {
        // A new window for each case, so no text or hidden row carries over from the one before.
        TForm20 form;
        form.ShowElement({c.info});
        EXPECT_EQ(edit(form, 1), "Artwork") << c.what;
        EXPECT_EQ(edit(form, 2), "Top") << c.what;
        for (const auto& [n, text] : c.edits)
            EXPECT_EQ(edit(form, n), text) << c.what << " Edit" << n;
        // Asks for isHidden because the window is never shown: isVisible would be false for each
        // field, whether its row is in use or not.
        EXPECT_EQ(!form.Edit(9)->isHidden(), c.row9) << c.what;
        EXPECT_EQ(!form.Edit(10)->isHidden(), c.row10) << c.what;
    }
}

TEST(ElementMeasuringWindow, InchesDivideLengthsButNotAngles) {
    TForm20 form;
    // Has to be set before ShowElement, which formats the texts with it.
    form.FUnitRatio = kInch;
    // The centre gives 1.000 and the radius 2.000 after the division, while the angles are only
    // turned into degrees: half of pi gives 90.000. The width 0.254 becomes 0.010.
    form.ShowElement({record(17, {cutils::TutilsVertex(kInch, 0, 2 * kInch, 0.5 * M_PI, M_PI)})});
    EXPECT_EQ(edit(form, 7), " (1.000, 0.000)");
    EXPECT_EQ(edit(form, 8), "2.000");
    EXPECT_EQ(edit(form, 9), "90.000");
    EXPECT_EQ(edit(form, 10), "180.000");
    EXPECT_EQ(edit(form, 6), "0.010");
}

// Reuses one window on purpose: captions and fields written for a point must not survive into the
// segment shown next.
TEST(ElementMeasuringWindow, ANewElementStartsFromEmptyFieldsAndBuiltInCaptions) {
    TForm20 form;
    form.ShowElement({record(2, {cutils::TutilsVertex(1, 2)})});
    EXPECT_EQ(form.Label(6)->text().toStdString(), "ランド径：");
    form.ShowElement({record(4, {cutils::TutilsVertex(0, 0), cutils::TutilsVertex(3, 4)})});
    EXPECT_EQ(form.Label(6)->text().toStdString(), "線幅：");
    EXPECT_EQ(edit(form, 9), "");
    // An empty list changes nothing; a record without vertices only names board and layer.
    form.ShowElement({});
    EXPECT_EQ(edit(form, 4), "線分要素");
    mware::TDBInformation empty = record(4, {});
    empty.board_name = "Drill";
    form.ShowElement({empty});
    EXPECT_EQ(edit(form, 1), "Drill");
    // The segment's text stood here a moment ago, so a record without vertices must also clear the
    // old element.
    EXPECT_EQ(edit(form, 4), "");
}

TEST(ElementMeasuringWindow, TheAngleModeShowsOneField) {
    TForm20 form;
    // The value has more digits than the field shows, which fixes the angle at five decimals.
    form.ShowAngle(33.3333333);
    EXPECT_EQ(edit(form, 1), "33.33333");
    EXPECT_EQ(form.Label(1)->text().toStdString(), "角度：");
    EXPECT_TRUE(form.Edit(2)->isHidden());
    EXPECT_EQ(form.windowTitle().toStdString(), "計測 <２線分角度>");
}

} // namespace
