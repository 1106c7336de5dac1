// The highlight of the candidate under consideration in the view, Esc giving a waiting pick's
// selection up, Tab asking for the point in the numeric bar, and the captions of the candidate
// list and the layer menu.

#include <gtest/gtest.h>

#include <QCursor>

#include "app/view_candidate_highlight.h"
#include "app/view_interaction.h"
#include "edit_command_driver.h"
#include "view_document_fixture.h"

namespace {

class CandidateHighlight : public ViewDocumentTest {
public:
    void SetUp() override {
        ViewDocumentTest::SetUp();
        // Two lines crossing at the origin: a pick there finds both.
        AddLine({{-10, 0}, {10, 0}});
        AddLine({{0, -10}, {0, 10}});
    }
    TColor ViewPixel(const point2& p) {
        const TPoint px = form->PlotBox1->WindowToViewport(p.x(), p.y());
        return form->PlotBox1->Canvas()->Pixel(px.X, px.Y);
    }
    TColor Rubber() { return db().system_palette[db().system_color_index.rubber_band]; }
};

TEST_F(CandidateHighlight, KeepsItsCurrentCandidate) {
    double x = 0, y = 0, reach = 0.5;
    ASSERT_EQ(db().PickCandidates(x, y, reach, 1, false), 1);
    ASSERT_EQ(db().candidate_geoms.size(), 2u);
    TCanvas* canvas = form->PlotBox1->Canvas();
    db().ClearHighlightedCandidate();
    view::DrawCandidateHighlight(form->PlotBox1, canvas, db(), 0);
    EXPECT_EQ(db().highlighted_candidate, 0);
    EXPECT_EQ(ViewPixel({5, 0}), Rubber());
    // The current index again draws nothing.
    const TPoint px = form->PlotBox1->WindowToViewport(5, 0);
    canvas->SetPixel(px.X, px.Y, clBlack);
    view::DrawCandidateHighlight(form->PlotBox1, canvas, db(), 0);
    EXPECT_EQ(ViewPixel({5, 0}), clBlack);
    // A second index leaves the first highlighted; -1 gives back only the current one.
    view::DrawCandidateHighlight(form->PlotBox1, canvas, db(), 1);
    EXPECT_EQ(ViewPixel({0, 5}), Rubber());
    view::DrawCandidateHighlight(form->PlotBox1, canvas, db(), -1);
    EXPECT_EQ(db().highlighted_candidate, -1);
    EXPECT_NE(ViewPixel({0, 5}), Rubber());
    EXPECT_EQ(ViewPixel({-5, 0}), Rubber());
    // Out of range and a second -1 change nothing.
    for (const int index : {-1, -2, 2}) {
        view::DrawCandidateHighlight(form->PlotBox1, canvas, db(), index);
        EXPECT_EQ(db().highlighted_candidate, -1) << index;
    }
    db().ClearCandidateGeoms();
}

TEST_F(CandidateHighlight, EscGivesTheSelectionUpAndTabAsksForThePoint) {
    db().SelectPatternByHandles(board, layer, HandleOfFigure(0), false);
    form->EscapeKeyProcess();
    EXPECT_TRUE(Selected().empty());
    // Tab pressed during a point pick opens the numeric bar for the point; the keys are the
    // view's while the pointer rests on it.
    const TPoint over_view = form->PlotBox1->ClientToScreen({20, 20});
    QCursor::setPos(over_view.X, over_view.Y);
    EditCommandDriver driver(*form);
    unsigned short shifted = 0;
    driver.During([&] {
        unsigned short key = VK_TAB;
        form->FormKeyDown(form.get(), key, {ssShift});
        shifted = key;
        key = VK_TAB;
        form->FormKeyDown(form.get(), key, {});
    });
    driver.Type("@3,4");
    double x = 0, y = 0;
    EXPECT_TRUE(form->Interaction().PickPoint("point", x, y));
    EXPECT_TRUE(driver.Finished());
    EXPECT_EQ(shifted, 0) << "Tab with a modifier is swallowed";
    EXPECT_DOUBLE_EQ(x, 3);
    EXPECT_DOUBLE_EQ(y, 4);
}

TEST(CaptionList, NamesTheCandidateList) {
    ShellFixture shell;
    auto form = shell.NewWindow();
    ASSERT_TRUE(form->FirstShow());
    EXPECT_EQ(form->CaptionText("Form24Caption"), "Candidates");
    EXPECT_EQ(form->CaptionText("TreeView1PopupItem3"), "Delete");
}

} // namespace
