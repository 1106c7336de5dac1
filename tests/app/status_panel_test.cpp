// Panel 3 of the status bar: the cursor coordinates while idle, the busy animation's frame
// while the machine link waits, plain text when the animation has its own box.
#include <gtest/gtest.h>

#include <string>

#include "app/marquee.h"
#include "app/status_panel.h"
#include "shell_fixture.h"

namespace {

class StatusPanel : public StartedWindowTest {
protected:
    void SetUp() override {
        StartedWindowTest::SetUp();
        MarqueeReset();
        form_->StatusBar1->SetBounds(0, 0, 900, 25);
    }
    void TearDown() override {
        MarqueeReset();
        StartedWindowTest::TearDown();
    }
    // The bar drawn afresh; the count of pixels of panel 3 that differ from its background.
    int marked_pixels() {
        form_->StatusBar1->Repaint();
        const QImage& image = form_->StatusBar1->Image();
        const QRgb background = image.pixel(panel_left() + 2, 1);
        int marked = 0;
        for (int y = 1; y < image.height() - 1; ++y)
            for (int x = panel_left() + 1; x < panel_left() + 149; ++x)
                marked += image.pixel(x, y) != background;
        return marked;
    }
    int panel_left() const { return 120 + 500; }
};

TEST_F(StatusPanel, TheBarHasSixPanelsAndDrawsTheThird) {
    TStatusPanels& panels = form_->StatusBar1->Panels();
    ASSERT_EQ(panels.Count(), 6);
    const int widths[] = {0, 120, 500, 150, 50, 50};
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(panels.Items(i)->Width, widths[i]);
        EXPECT_EQ(panels.Items(i)->Style == psOwnerDraw, i == 3) << i;
    }
}

TEST_F(StatusPanel, TheViewsTextsGoToTheirPanelsAndOtherIndicesAreIgnored) {
    TStatusPanels& panels = form_->StatusBar1->Panels();
    const std::string fourth = panels.Items(4)->Text;
    const struct {
        int index;
        const char* text;
        bool kept;
    } cases[] = {{1, "Move", true}, {2, "Pick a point", true}, {3, "1.000 2.000", true},
                 {0, "first", true}, {-1, "below", false}, {4, "beyond", false}};
    for (const auto& c : cases) {
        form_->Status->SetText(c.index, c.text);
        EXPECT_EQ(form_->Status->Text(c.index), c.kept ? c.text : "") << c.index;
        if (c.kept) {
            EXPECT_EQ(panels.Items(c.index)->Text, c.text) << c.index;
        }
    }
    // The panel beyond the view's texts keeps what it had.
    EXPECT_EQ(panels.Items(4)->Text, fourth);
}

TEST_F(StatusPanel, IdleItShowsTheCoordinatesBusyTheAnimation) {
    EXPECT_EQ(marked_pixels(), 0);
    form_->Status->CursorPositionText = "12.700 25.400";
    const int text = marked_pixels();
    EXPECT_GT(text, 0);

    MarqueeBegin();
    form_->StatusBar1->Repaint();
    const QImage& image = form_->StatusBar1->Image();
    const int frame = MarqueePhase() / 4;
    // Every copy of the frame across the panel matches the strip.
    for (int copy = 0; copy < 18; ++copy)
        for (int dy = 0; dy < 16 && 4 + dy < image.height(); ++dy)
            for (int dx = 0; dx < 8; ++dx)
                ASSERT_EQ(image.pixel(panel_left() + 1 + copy * 8 + dx, 4 + dy) & 0xFFFFFF,
                          form_->Status->MarqueeImage2.pixel(frame * 8 + dx, dy) & 0xFFFFFF)
                    << copy << " " << dx << " " << dy;
    form_->Status->MarqueeStopKey = true;
    form_->StatusBar1->Repaint();
    EXPECT_EQ(form_->StatusBar1->Image().pixel(panel_left() + 2, 4 + 3 * frame + 1) & 0xFFFFFF,
              form_->Status->MarqueeImage3.pixel(frame * 8 + 1, 3 * frame + 1) & 0xFFFFFF);
    MarqueeEnd();
    EXPECT_EQ(marked_pixels(), text) << "the coordinates come back";
}

TEST_F(StatusPanel, WithItsOwnBoxTheAnimationLeavesThePanelToText) {
    form_->Settings.ProcessAnimation = true;
    form_->Status->ApplyAnimationStyle();
    EXPECT_EQ(form_->StatusBar1->Panels().Items(3)->Style, psText);
    form_->StatusBar1->Panels().Items(3)->Text = "plain";
    MarqueeBegin();
    EXPECT_TRUE(form_->ScrollBox1->Visible());
    EXPECT_GT(marked_pixels(), 0);
    MarqueeEnd();
}

} // namespace
