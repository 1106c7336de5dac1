// The height map's relief in the view: its colour scale, the pixels it paints for a small
// tilted map (plain and turned), the labels of its extremes, and the View menu's toggle drawing
// it under the document in the main window's view.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "../mware/height_surfaces.h"
#include "app/commands/view_commands.h"
#include "app/program_settings.h"
#include "app/view_document_drawing.h"
#include "app/view_height_relief.h"
#include "edit_command_driver.h"
#include "view_document_fixture.h"

namespace {

using view::ReliefExtreme;

struct Rgb {
    int red, green, blue;
};

Rgb rgb_of(const QColor& c) {
    return {c.red(), c.green(), c.blue()};
}

Rgb rgb_of(QRgb c) {
    return {qRed(c), qGreen(c), qBlue(c)};
}

void expect_near(const Rgb& got, const Rgb& want, int tolerance, const std::string& what) {
    EXPECT_NEAR(got.red, want.red, tolerance) << what;
    EXPECT_NEAR(got.green, want.green, tolerance) << what;
    EXPECT_NEAR(got.blue, want.blue, tolerance) << what;
}

bool blueish(const Rgb& c) {
    return c.blue > c.red + 60 && c.blue > c.green;
}

bool reddish(const Rgb& c) {
    return c.red > c.blue + 60 && c.red > c.green;
}

// A map over (x0, y0)-(x0 + w, y0 + h) with the spacing, its surface z = a x + b y.
mware::height_map tilted_map(double x0, double y0, double w, double h, double spacing, double a,
                             double b) {
    mware::height_map map;
    EXPECT_FALSE(mware::make_height_map({x0, y0, w, h}, spacing, map));
    test_surfaces::measure(map, [a, b](double x, double y) { return a * x + b * y; });
    return map;
}

TEST(ReliefColour, TheScaleRunsFromTheLowestToTheHighestAlongItsStops) {
    struct Case {
        const char* what;
        double z, lowest, highest;
        Rgb want;
    };
    const Case cases[] = {
        {"lowest", -0.1, -0.1, 0.3, {40, 80, 255}},
        {"highest", 0.3, -0.1, 0.3, {235, 40, 30}},
        {"middle", 0.1, -0.1, 0.3, {40, 200, 60}},
        {"a quarter", 0.0, -0.1, 0.3, {0, 200, 230}},
        {"half-way between the first two stops", -0.05, -0.1, 0.3, {20, 140, 243}},
        {"a flat map takes the middle", 0.02, 0.02, 0.02, {40, 200, 60}},
        {"below the lowest is the lowest", -5, -0.1, 0.3, {40, 80, 255}},
        {"above the highest is the highest", 5, -0.1, 0.3, {235, 40, 30}},
        {"not a number is the lowest", std::nan(""), -0.1, 0.3, {40, 80, 255}},
    };
    for (const Case& c : cases)
        expect_near(rgb_of(view::ReliefColour(c.z, c.lowest, c.highest)), c.want, 1, c.what);
}

// A map 20 x 10 mm from the origin, z rising with x from 0 to 0.2 mm, painted onto a black
// image of 50 x 30 pixels at two pixels a millimetre, y up, the map's lower left corner at
// pixel (5, 25).
class ReliefPixels : public testing::Test {
protected:
    static constexpr double kPixelsPerMm = 2;
    QImage Painted(const mware::height_map& map, const QTransform& pixel_to_document) {
        QImage image(50, 30, QImage::Format_RGB32);
        image.fill(Qt::black);
        view::PaintRelief(image, image.rect(), map, pixel_to_document);
        return image;
    }
    // Pixel to document: x = (px - 5) / 2, y = (25 - py) / 2.
    static QTransform Plain() {
        return QTransform(1 / kPixelsPerMm, 0, 0, -1 / kPixelsPerMm, -5 / kPixelsPerMm,
                          25 / kPixelsPerMm);
    }
    // The same turned half a turn about the map's centre (10, 5) mm, pixel (25, 15).
    static QTransform Turned() {
        QTransform turn;
        turn.translate(25, 15);
        turn.rotate(180);
        turn.translate(-25, -15);
        return turn * Plain();
    }
    static Rgb Over(const Rgb& under, const QColor& relief) {
        const auto mix = [](int a, int b) {
            return static_cast<int>(std::lround(a + (b - a) * view::kReliefShare));
        };
        return {mix(under.red, relief.red()), mix(under.green, relief.green()),
                mix(under.blue, relief.blue())};
    }
    mware::height_map map = tilted_map(0, 0, 20, 10, 10, 0.01, 0);
};

TEST_F(ReliefPixels, ATiltedMapIsBlueAtItsLowEdgeRedAtItsHighEdgeAndSmoothBetween) {
    struct Case {
        const char* what;
        QTransform pixel_to_document;
        int low_x, high_x; // the columns of the low and high edge
    };
    const Case cases[] = {{"plain", Plain(), 5, 44}, {"turned", Turned(), 44, 5}};
    for (const Case& c : cases) {
        const QImage image = Painted(map, c.pixel_to_document);
        const Rgb low = rgb_of(image.pixel(c.low_x, 20));
        const Rgb high = rgb_of(image.pixel(c.high_x, 20));
        EXPECT_TRUE(blueish(low)) << c.what;
        EXPECT_TRUE(reddish(high)) << c.what;
        // Each pixel takes the colour of the bilinear surface at its centre over the black.
        for (int x = 5; x < 45; ++x) {
            const QPointF at = c.pixel_to_document.map(QPointF(x + 0.5, 20.5));
            const QColor want = view::ReliefColour(map.height_at(at.x(), at.y()), 0, 0.2);
            expect_near(rgb_of(image.pixel(x, 20)), Over({0, 0, 0}, want), 3,
                        std::string(c.what) + " column " + std::to_string(x));
        }
        // Outside the map the image is untouched.
        for (const QPoint p : {QPoint(2, 20), QPoint(47, 20), QPoint(20, 2), QPoint(20, 28)})
            EXPECT_EQ(image.pixel(p), qRgb(0, 0, 0)) << c.what << " " << p.x() << "," << p.y();
    }
}

TEST_F(ReliefPixels, ReliefIsLaidOverWhatThePixelHolds) {
    QImage image(50, 30, QImage::Format_RGB32);
    image.fill(Qt::white);
    view::PaintRelief(image, image.rect(), map, Plain());
    const QPointF at = Plain().map(QPointF(5.5, 20.5));
    const QColor want = view::ReliefColour(map.height_at(at.x(), at.y()), 0, 0.2);
    expect_near(rgb_of(image.pixel(5, 20)), Over({255, 255, 255}, want), 3, "over white");
    EXPECT_TRUE(blueish(rgb_of(image.pixel(5, 20))));
}

TEST_F(ReliefPixels, OnlyTheAreaGivenIsPainted) {
    QImage image(50, 30, QImage::Format_RGB32);
    image.fill(Qt::black);
    view::PaintRelief(image, QRect(0, 0, 50, 18), map, Plain());
    EXPECT_NE(image.pixel(20, 17), qRgb(0, 0, 0));
    EXPECT_EQ(image.pixel(20, 18), qRgb(0, 0, 0));
}

TEST_F(ReliefPixels, AMapWithAnUnmeasuredPointPaintsNothing) {
    map.clear_z(1, 1);
    const QImage image = Painted(map, Plain());
    for (const QPoint p : {QPoint(5, 20), QPoint(25, 15), QPoint(44, 10)})
        EXPECT_EQ(image.pixel(p), qRgb(0, 0, 0));
}

TEST(ReliefLabels, TheExtremesAreNamedWithTheirValuesInBothLanguages) {
    struct Case {
        ReliefExtreme which;
        double z;
        bool japanese;
        const char* want;
    };
    const Case cases[] = {
        {ReliefExtreme::lowest, -0.123, false, "lowest -0.123 mm"},
        {ReliefExtreme::highest, 0.087, false, "highest 0.087 mm"},
        {ReliefExtreme::lowest, -0.123, true, "最低 -0.123 mm"},
        {ReliefExtreme::highest, 0.087, true, "最高 0.087 mm"},
        {ReliefExtreme::highest, 1.23456, false, "highest 1.235 mm"},
        {ReliefExtreme::lowest, -0.0001, false, "lowest 0.000 mm"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(view::ReliefExtremeLabel(c.which, c.z, c.japanese), c.want);
}

TEST(ReliefLabels, TheExtremesLieAtTheirGridPoints) {
    // z = 0.01 x - 0.02 y over 30 x 20 mm from (-10, -5): lowest at (-10, 15), highest at
    // (20, -5).
    mware::height_map map = tilted_map(-10, -5, 30, 20, 10, 0.01, -0.02);
    const mware::height_map_point low = view::ReliefExtremePoint(map, ReliefExtreme::lowest);
    const mware::height_map_point high = view::ReliefExtremePoint(map, ReliefExtreme::highest);
    EXPECT_DOUBLE_EQ(low.x, -10);
    EXPECT_DOUBLE_EQ(low.y, 15);
    EXPECT_DOUBLE_EQ(high.x, 20);
    EXPECT_DOUBLE_EQ(high.y, -5);
    EXPECT_NEAR(map.z(low.column, low.row), map.lowest(), 1e-12);
    EXPECT_NEAR(map.z(high.column, high.row), map.highest(), 1e-12);
}

// The toggle in the main window: ten pixels a millimetre about the origin, a map of
// 40 x 20 mm about the origin rising to the upper right.
class ReliefInTheView : public ViewDocumentTest {
protected:
    void SetUp() override {
        ViewDocumentTest::SetUp();
        ASSERT_FALSE(HasFatalFailure());
        db().board_height_map = tilted_map(-20, -10, 40, 20, 10, 0.004, 0.002);
    }
    void TearDown() override { view::SetHeightReliefShown(false); }
    Rgb PixelAt(const point2& p) {
        const TPoint px = form->PlotBox1->WindowToViewport(p.x(), p.y());
        return rgb_of(form->CadView->OffscreenImage.pixel(px.X, px.Y));
    }
    Rgb Background() {
        return rgb_of(ToQColor(view::PaletteColour(db(), db().system_color_index.background)));
    }
    void Toggle() {
        form->Registry->Family<ViewCommands>().ViewHeightReliefExecute();
        form->CadView->ForceRedraw();
    }
};

TEST_F(ReliefInTheView, TheToggleDrawsTheReliefUnderTheDocumentAndKeepsTheChoice) {
    // Clear of the lowest value's label, which lies up and right of the lower left corner.
    const point2 low(-18, -6), high(19, 9), outside(-30, 0);
    ASSERT_FALSE(form->Action("ViewHeightRelief")->Checked);
    EXPECT_NE(form->FindComponent("MenuViewHeightRelief"), nullptr);
    const Rgb background = Background();
    expect_near(PixelAt(low), background, 0, "off: nothing drawn");

    Toggle();
    EXPECT_TRUE(form->Action("ViewHeightRelief")->Checked);
    EXPECT_TRUE(view::HeightReliefOn());
    EXPECT_TRUE(form->Settings.HeightMapRelief) << "the choice is kept in the settings";
    EXPECT_TRUE(blueish(PixelAt(low)));
    EXPECT_TRUE(reddish(PixelAt(high)));
    expect_near(PixelAt(outside), background, 0, "outside the map");

    // A turned view turns the relief with the document: the same points, at other pixels.
    const TPoint plain = form->PlotBox1->WindowToViewport(low.x(), low.y());
    EditCommandDriver user(*form);
    user.Click({0, 0}).Type("90");
    form->Registry->Family<ViewCommands>().ViewRotateExecute();
    ASSERT_TRUE(user.Finished());
    form->CadView->ForceRedraw();
    const TPoint turned = form->PlotBox1->WindowToViewport(low.x(), low.y());
    EXPECT_GT(std::abs(turned.X - plain.X) + std::abs(turned.Y - plain.Y), 50);
    EXPECT_TRUE(blueish(PixelAt(low)));
    EXPECT_TRUE(reddish(PixelAt(high)));
    form->Registry->Family<ViewCommands>().ViewResetRotateExecute();

    Toggle();
    EXPECT_FALSE(form->Action("ViewHeightRelief")->Checked);
    EXPECT_FALSE(form->Settings.HeightMapRelief);
    expect_near(PixelAt(low), background, 0, "off again");
}

// The relief reads the same in every drawing style on the darkest and the lightest background
// of the palette, and the labels' ink stands out from either.
TEST_F(ReliefInTheView, EveryDrawStyleOnADarkAndALightBackground) {
    // A line across the low corner, so that each style has a figure to draw there.
    AddLine({{-20, -6}, {0, -6}});
    int darkest = 0, lightest = 0;
    for (int i = 0; i < kPaletteSize; ++i) {
        const int gray = qGray(ToQColor(view::PaletteColour(db(), i)).rgb());
        if (gray < qGray(ToQColor(view::PaletteColour(db(), darkest)).rgb()))
            darkest = i;
        if (gray > qGray(ToQColor(view::PaletteColour(db(), lightest)).rgb()))
            lightest = i;
    }
    Toggle();
    for (const int background : {darkest, lightest}) {
        for (const int style : {0, 1, 2, 6}) {
            db().system_color_index.background = background;
            db().SetDrawStyle(style);
            form->CadView->ForceRedraw();
            const std::string what =
                "style " + std::to_string(style) + " background " + std::to_string(background);
            EXPECT_TRUE(blueish(PixelAt({-18, -3}))) << what;
            EXPECT_TRUE(reddish(PixelAt({19, 9}))) << what;
            // The lowest value's label box: the background colour, with ink that differs from
            // it by more than half the scale.
            const TPoint corner = form->PlotBox1->WindowToViewport(-20, -10);
            const QImage& image = form->CadView->OffscreenImage;
            const Rgb paper = Background();
            int boxed = 0, inked = 0;
            for (int y = corner.Y - 30; y < corner.Y - 7; ++y)
                for (int x = corner.X + 7; x < corner.X + 80; ++x) {
                    const Rgb c = rgb_of(image.pixel(x, y));
                    boxed += c.red == paper.red && c.green == paper.green && c.blue == paper.blue;
                    inked += std::abs(qGray(c.red, c.green, c.blue) -
                                      qGray(paper.red, paper.green, paper.blue)) > 128;
                }
            EXPECT_GT(boxed, 200) << what;
            EXPECT_GT(inked, 20) << what;
        }
    }
}

TEST_F(ReliefInTheView, NothingIsDrawnWithoutAMap) {
    db().board_height_map.reset();
    Toggle();
    EXPECT_TRUE(form->Action("ViewHeightRelief")->Checked);
    expect_near(PixelAt({-19, -9}), Background(), 0, "no map");
    EXPECT_FALSE(view::HeightReliefShown(db()));
}

TEST(HeightReliefKey, TheKeyFollowsTheMapOnlyWhileTheReliefIsShown) {
    mware::mware_basis db;
    const std::uint64_t off = view::HeightReliefKey(db);
    db.board_height_map = tilted_map(0, 0, 20, 10, 10, 0.01, 0);
    EXPECT_EQ(view::HeightReliefKey(db), off) << "a map while off changes nothing";
    view::SetHeightReliefShown(true);
    const std::uint64_t on = view::HeightReliefKey(db);
    EXPECT_NE(on, off);
    db.board_height_map->set_z(1, 1, 0.5);
    EXPECT_NE(view::HeightReliefKey(db), on) << "a changed height draws again";
    view::SetHeightReliefShown(false);
}

} // namespace
