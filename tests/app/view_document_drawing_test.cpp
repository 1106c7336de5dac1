// The document drawn into an offscreen view: layer colours at known copper, clear and
// background pixels in every draw style, layer order, hidden layers and cancelling.

#include <gtest/gtest.h>

#include "app/view_document_drawing.h"
#include "mware/database_fixture.h"

namespace {

using db_test::corners;
using point = db_test::point;

constexpr TColor kRed = 0x0000FF;
constexpr TColor kGreen = 0x00FF00;
constexpr TColor kBlue = 0xFF0000;

db_test::figure square(double x0, double y0, double x1, double y1, bool negative = false) {
    return corners({{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}}, true, true, negative);
}

// A view of 200 x 100 pixels showing the document from (0, 0) to (20, 10) at 10 pixels a
// millimetre, y up: the document point (x, y) is the pixel (10 x, 100 - 10 y).
class ViewDocumentDrawing : public db_test::database_fixture {
protected:
    ViewDocumentDrawing() : box(nullptr), canvas(&image) {
        box.SetBounds(0, 0, 200, 100);
        box.SetMirror(false, true);
        box.SetScale(10);
        box.SetTranslation({0, 100});
        image.fill(Qt::white);
    }

    // The sample artwork board: "Top" red, "Bottom" green, a round pen of radius 0.2 mm and a
    // rectangular pen of 1.0 x 0.5 mm; solid fills give exact colours.
    void SetUp() override {
        database_fixture::SetUp();
        db.grid_shown = false;
        db.origin_mark_shown = false;
        for (int handle : {1, 2}) {
            layer(handle).prop().draw_style = 0;
            layer(handle).prop().clear_color = kBlue;
        }
    }

    mware::db_cad2::layer_type& layer(int handle) { return database_fixture::layer(1, handle); }
    void add(int layer_handle, const db_test::figure& f, int pen = -1) {
        database_fixture::add(1, layer_handle, f, pen);
    }

    // A copper square with a clear hole, a track of the round pen and a flash of the
    // rectangular pen, on the top layer.
    void AddSampleArtwork() {
        add(1, square(2, 2, 8, 8));
        add(1, square(4, 4, 6, 6, true));
        add(1, corners({{10, 5}, {18, 5}}, false, false), 0);
        add(1, db_test::flash(15, 8), 1);
    }

    void Draw(view::TContinueFn continueFn = nullptr) {
        view::DrawDocument(&box, &canvas, 200, 100, db, false, continueFn, 0);
        canvas.Flush();
    }
    TColor At(double x, double y) { return canvas.Pixel(int(10 * x), int(100 - 10 * y)); }
    TColor Background() const { return db.system_palette[db.system_color_index.background]; }

    Usrvcl::TAPCadBox box;
    QImage image{200, 100, QImage::Format_RGB32};
    TCanvas canvas;
};

TEST_F(ViewDocumentDrawing, FilledStyleShowsCopperClearAndBackground) {
    AddSampleArtwork();
    Draw();
    EXPECT_EQ(At(3, 3), kRed);         // region
    EXPECT_EQ(At(5, 5), Background()); // the clear hole
    EXPECT_EQ(At(14, 5), kRed);        // track centre
    EXPECT_EQ(At(14, 5.15), kRed);     // inside the pen's half width of 0.2
    EXPECT_EQ(At(14, 5.5), Background());
    EXPECT_EQ(At(15, 8), kRed);           // flash centre
    EXPECT_EQ(At(15.4, 8), kRed);         // within the pen's 0.5 half length
    EXPECT_EQ(At(15, 8.5), Background()); // beyond its 0.25 half height
    EXPECT_EQ(At(19, 1), Background());
}

TEST_F(ViewDocumentDrawing, OutlineStyleDrawsCentreLinesOnly) {
    AddSampleArtwork();
    db.draw_style = 0;
    Draw();
    EXPECT_EQ(At(3, 3), Background());
    EXPECT_EQ(canvas.Pixel(20, 50), kRed);  // left edge of the region
    EXPECT_EQ(canvas.Pixel(40, 50), kBlue); // left edge of the hole, in the clear colour
    EXPECT_EQ(At(14, 5), kRed);
    EXPECT_EQ(At(14, 5.15), Background());
}

TEST_F(ViewDocumentDrawing, OutlinedStrokesShowTheStrokeEdges) {
    AddSampleArtwork();
    db.draw_style = 1;
    Draw();
    EXPECT_EQ(At(14, 5), Background()); // inside the stroke
    EXPECT_EQ(At(3, 3), Background());
    int red = 0;
    for (int y = 40; y <= 60; ++y)
        red += canvas.Pixel(140, y) == kRed;
    EXPECT_EQ(red, 2); // the stroke's two long edges
}

TEST_F(ViewDocumentDrawing, DirectionStyleAndTrackLayersMarkTheirSegments) {
    add(1, corners({{2, 5}, {18, 5}}, false, false));
    db.draw_style = 3;
    Draw();
    int marked = 0;
    for (int x = 0; x < 200; ++x)
        for (int y = 0; y < 100; ++y)
            marked += y != 50 && canvas.Pixel(x, y) == kRed;
    EXPECT_GT(marked, 0); // arrow heads leave the centre line
}

TEST_F(ViewDocumentDrawing, DrawLastLayerComesOnTop) {
    add(1, square(2, 2, 8, 8));
    add(2, square(5, 2, 12, 8));
    Draw();
    EXPECT_EQ(At(6, 5), kGreen);
    layer(1).prop().on_top = true;
    Draw();
    EXPECT_EQ(At(6, 5), kRed);
    EXPECT_EQ(At(10, 5), kGreen);
}

TEST_F(ViewDocumentDrawing, HiddenLayersAndDeletedPatternsAreNotDrawn) {
    add(1, square(2, 2, 8, 8));
    add(2, square(12, 2, 18, 8));
    layer(1).prop().visible = false;
    layer(2).patterns().front().prop().state |= mware::psDeleted;
    Draw();
    EXPECT_EQ(At(5, 5), Background());
    EXPECT_EQ(At(15, 5), Background());
}

TEST_F(ViewDocumentDrawing, TranslucentLayersBlendWithTheBackground) {
    add(1, square(2, 2, 8, 8));
    layer(1).prop().draw_style = 7;
    db.fill_alpha = 128;
    Draw();
    const TColor c = At(5, 5);
    EXPECT_NE(c, kRed);
    EXPECT_NE(c, Background());
}

// A translucent layer with a clear part is painted through a coverage mask kept from the layer
// before: what lies between its figures on their rows stays as the layers below left it, though
// the mask was covered there by the whole view's area of the layer before.
TEST_F(ViewDocumentDrawing, TranslucentAreasCoverOnlyTheirOwnFiguresAfterAWholeView) {
    add(1, square(0, 0, 20, 10));
    add(2, square(2, 2, 5, 8));
    add(2, square(12, 2, 15, 8));
    add(2, square(13, 4, 14, 6, true));
    for (int handle : {1, 2})
        layer(handle).prop().draw_style = 7;
    db.fill_alpha = 128;
    layer(2).prop().visible = false;
    Draw();
    const TColor below = At(8, 5);
    layer(2).prop().visible = true;
    Draw();
    EXPECT_EQ(At(8, 5), below);    // between the figures
    EXPECT_EQ(At(17, 5), below);   // right of them
    EXPECT_EQ(At(13.5, 5), below); // the clear part
    EXPECT_NE(At(3, 5), below);
    EXPECT_NE(At(14.5, 5), below);
}

TEST_F(ViewDocumentDrawing, CancelAtTheFirstQuestionLeavesTheBackground) {
    AddSampleArtwork();
    static int asked = 0;
    asked = 0;
    Draw([](int) { return ++asked > 1 && false; });
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(At(3, 3), Background());
}

TEST_F(ViewDocumentDrawing, SuppressedDrawingLeavesTheCanvas) {
    AddSampleArtwork();
    db.SuppressDrawing();
    Draw();
    EXPECT_EQ(canvas.Pixel(30, 70), clWhite);
}

TEST_F(ViewDocumentDrawing, PatternsOutsideTheWindowAreCulled) {
    // Far outside the view: never asked about.
    add(1, square(100, 100, 101, 101));
    static int asked = 0;
    asked = 0;
    Draw([](int) { return ++asked > 0; });
    EXPECT_EQ(asked, 1); // the layer only
}

// A turned view (turned a quarter about its centre pixel, as the rotation command turns it)
// draws a figure where the view maps its points, the pixels a pick there reads back as those
// points, and no longer where the plain view showed it.
TEST_F(ViewDocumentDrawing, TurnedViewDrawsFiguresWhereTheViewMapsThem) {
    add(1, square(12, 4.5, 14, 5.5));
    for (const int style : {0, 1, 2}) {
        db.draw_style = style;
        box.SetRotate(point(100, 50), M_PI / 2);
        image.fill(Qt::white);
        Draw();
        // The square's corner and a point inside it.
        const point inside(13, 5), corner(12, 4.5);
        const TPoint at = box.WindowToViewport(style == 2 ? inside : corner);
        EXPECT_EQ(canvas.Pixel(at.X, at.Y), kRed) << style;
        const point back = box.ViewportToWindow(at.X, at.Y);
        EXPECT_NEAR(back.x(), style == 2 ? inside.x() : corner.x(), 0.1) << style;
        EXPECT_NEAR(back.y(), style == 2 ? inside.y() : corner.y(), 0.1) << style;
        EXPECT_EQ(At(13, 5), Background()) << style;
        box.ResetRotate();
    }
}

// The background picture lies on the document like a figure: each of its four quarters shows
// where the view maps that quarter's document point, in the plain view, a quarter-turned view
// and a view mirrored in x.
TEST_F(ViewDocumentDrawing, BackgroundPictureLiesOnTheDocumentInTurnedAndMirroredViews) {
    mware::TBackgroundPicture& picture = db.background_picture;
    picture.mode = 2; // top-left corner at (8, 7), 4 mm square, about the view's centre
    picture.x = 8;
    picture.y = 7;
    picture.size_x = picture.size_y = 4;
    picture.width = picture.height = 2;
    // Row by row from the top, 0xAARRGGBB: red, green over blue, black.
    picture.pixels = {0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFF000000};
    struct quarter {
        point at;
        TColor colour;
    };
    const quarter quarters[] = {
        {point(9, 6), kRed}, {point(11, 6), kGreen}, {point(9, 4), kBlue}, {point(11, 4), clBlack}};
    enum class view_kind { plain, turned, mirrored };
    for (const view_kind kind : {view_kind::plain, view_kind::turned, view_kind::mirrored}) {
        if (kind == view_kind::turned)
            box.SetRotate(point(100, 50), M_PI / 2);
        if (kind == view_kind::mirrored) {
            box.SetMirror(true, true);
            box.SetTranslation({200, 100});
        }
        image.fill(Qt::white);
        Draw();
        for (const quarter& q : quarters) {
            const TPoint p = box.WindowToViewport(q.at);
            EXPECT_EQ(canvas.Pixel(p.X, p.Y), q.colour)
                << "view " << int(kind) << " at " << q.at.x() << ", " << q.at.y();
        }
        box.ResetRotate();
    }
}

TEST(IsPatternInWindow, EnclosingAndTouchingRectanglesCount) {
    using db_test::pattern;
    const pattern enclosing(square(-10, -10, 10, 10), mware::Prop_Pattern());
    EXPECT_TRUE(view::IsPatternInWindow(enclosing, -1, -1, 1, 1));
    const pattern touching(square(-3, 0, -1, 1), mware::Prop_Pattern());
    EXPECT_TRUE(view::IsPatternInWindow(touching, -1, -1, 1, 1));
    EXPECT_FALSE(view::IsPatternInWindow(touching, -0.5, -1, 1, 1));
}

TEST_F(ViewDocumentDrawing, GridShowsMajorNodesAndOmitsMinorOnesWhenDense) {
    db.grid_shown = true;
    db.grid = mware::TGridRecord();
    db.grid.pitch_x = db.grid.pitch_y = 1;
    db.grid.major_x = db.grid.major_y = 5;
    Draw();
    const TColor major = db.system_palette[db.system_color_index.marks];
    const TColor minor = db.system_palette[db.system_color_index.grid];
    EXPECT_EQ(At(5, 3), major);
    EXPECT_EQ(At(3, 3), minor);
    EXPECT_EQ(At(3.5, 3), Background());
}

} // namespace
