// Exclusive-or marks over a drawn document: drawn twice they leave the view as it was.

#include <gtest/gtest.h>

#include "app/view_overlays.h"
#include "view_canvas_fixture.h"

namespace {

// Draws marks over a shown document and compares the canvas image with the picture taken before
// them. Exclusive-or drawing is its own inverse, so the same call with the same data must bring
// every pixel back. The square is added before ShowDocument and so belongs to the picture compared
// against, which lets marks cross existing lines as well as empty ground.
class ViewOverlays : public ViewCanvasFixture {
protected:
    void SetUp() override {
        database_fixture::SetUp();
        add(1, 1, db_test::corners({{2, 2}, {8, 2}, {8, 8}, {2, 8}}, true, true));
        ShowDocument();
    }
};

TEST_F(ViewOverlays, CrossHairTwiceLeavesTheView) {
    view::DrawCrossHair(&canvas, 50, 40, 200, 100);
    canvas.Flush();
    // (120, 40) lies on the horizontal arm and (50, 90) on the vertical one, both well away from
    // the crossing at (50, 40).
    EXPECT_NE(canvas.Pixel(120, 40), FromQColor(before.pixelColor(120, 40)));
    EXPECT_NE(canvas.Pixel(50, 90), FromQColor(before.pixelColor(50, 90)));
    view::DrawCrossHair(&canvas, 50, 40, 200, 100);
    EXPECT_TRUE(Unchanged());
}

TEST_F(ViewOverlays, MarksTwiceLeaveTheViewAndRestoreThePen) {
    db.cross_marks.push_back({"a", 0, 0, 0, 0, clRed, 10, 5, 0});
    db.cross_marks.push_back({"b", 0, 0, 0, 0, clBlue, 5, 5, 0});
    db.arrow_marks.push_back({"arrow", clLime, {{12, 3}, {15, 6}, {3, 9}}});
    db.SetPointLine(cutils::TutilsLine(1, 1, 19, 9));
    // A colour and a mode that the marks do not share make a pen left unrestored visible in the
    // two checks after the first call.
    canvas.Pen().SetColor(clFuchsia);
    canvas.Pen().SetMode(pmCopy);
    view::DrawCrossAndArrowMarks(&box, &canvas, db);
    EXPECT_EQ(canvas.Pen().Color(), clFuchsia);
    EXPECT_EQ(canvas.Pen().Mode(), pmCopy);
    canvas.Flush();
    EXPECT_FALSE(image == before);
    // The marks in db are unchanged since the first call, so this one flips the same pixels back.
    view::DrawCrossAndArrowMarks(&box, &canvas, db);
    EXPECT_TRUE(Unchanged());
}

TEST_F(ViewOverlays, CrossPointCoversFourPixelsEachWay) {
    db.cross_marks.push_back({"a", 0, 0, 0, 0, clWhite, 10, 5, 0});
    view::DrawAllCrossPoints(&box, &canvas, db);
    canvas.Flush();
    int changed = 0;
    // The window of 11 by 11 pixels about (100, 50) is wider than the mark, so a stroke that came
    // out too long would raise the count.
    for (int x = 95; x <= 105; ++x)
        for (int y = 45; y <= 55; ++y)
            changed += image.pixel(x, y) != before.pixel(x, y);
    // (98..101, 50) and (100, 48..51); the centre, crossed by both strokes, flips back.
    EXPECT_EQ(changed, 6);
    EXPECT_EQ(image.pixel(100, 50), before.pixel(100, 50));
    EXPECT_NE(image.pixel(98, 50), before.pixel(98, 50));
    EXPECT_NE(image.pixel(100, 48), before.pixel(100, 48));
    // The strokes reach two pixels to one side of the centre and one to the other, so 102 is
    // already outside.
    EXPECT_EQ(image.pixel(102, 50), before.pixel(102, 50));
}

TEST_F(ViewOverlays, NamedCrossPointsDrawOnlyTheirName) {
    db.cross_marks.push_back({"a", 0, 0, 0, 0, clWhite, 10, 5, 0});
    // A name that no mark carries must draw nothing at all, not fall back to all the marks.
    view::DrawNamedCrossPoints(&box, &canvas, "nobody", db);
    EXPECT_TRUE(Unchanged());
    view::DrawNamedCrossPoints(&box, &canvas, "a", db);
    canvas.Flush();
    EXPECT_FALSE(image == before);
}

} // namespace
