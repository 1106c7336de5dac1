// The fill display's wide strokes and areas filled row by row (platform/vcl/capsule_spans.h,
// loop_spans.h) against Qt's stroker and filler on corpus boards, whole and zoomed in: the two
// may part only on the edges of figures, where a pixel's sample point lies within a hair of the
// stroke's rim (the stroker rounds its outline to 64ths of a pixel, and its caps and mitred
// bends are polygons of their own). Every differing pixel lies within one pixel of an edge in
// both pictures or is a pinhole of one of them, and they are a small share of the edges.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <random>

#include "mware/board_building.h"
#include "view_corpus_drawing.h"

namespace {

class WideStrokeDrawing : public view_test::CorpusDrawing {
protected:
    ~WideStrokeDrawing() override { view::SetWideStrokes(view::WideStrokes::spans); }

    QImage DrawWith(view::WideStrokes how) {
        view::SetWideStrokes(how);
        return Draw(&view::DrawDocumentWhole);
    }
};

// At most this share of the edge pixels of a picture may differ (about a tenth of it does on
// the KiCad board, none on hellboard): a stroke a pixel too wide or too narrow all along would
// change a large share of them.
constexpr double kEdgeShare = 0.005;

TEST_F(WideStrokeDrawing, CorpusBoardsDifferFromQtsStrokerOnlyOnEdges) {
    ForEachCorpusBoard([&](const auto& files, const auto& windows) {
        db.draw_style = 2;
        for (std::size_t w = 0; w < windows.size(); ++w) {
            box.SetWindowRect(windows[w]);
            const QImage reference = DrawWith(view::WideStrokes::qt_stroker);
            const QImage rows = DrawWith(view::WideStrokes::spans);
            const view_test::EdgeDifferences d = view_test::CompareAtEdges(reference, rows);
            const std::string what =
                files.front().filename().string() + (w == 0 ? " whole" : " zoomed");
            std::printf("%s: %d pixels differ (%d pinholes), %d off edges, of %d edge pixels\n",
                        what.c_str(), d.differing, d.pinholes, d.off_edges, d.edge_pixels);
            EXPECT_EQ(d.off_edges, 0) << what;
            EXPECT_LE(d.differing, kEdgeShare * d.edge_pixels) << what;
        }
    });
}

// A board of polygons (triangles and quadrangles at every turn) drawn with a round pen of
// radius pen_radius, in the layer's line and fill colours.
void add_polygon_board(mware::mware_basis& db, double pen_radius, TColor line, TColor fill) {
    namespace ug = usrcl::geometric;
    using point = ug::point2<double>;
    using figure = mware::db_cad2::figure_type;
    std::mt19937 random(71);
    std::uniform_real_distribution<double> x(-40, 40), y(-22, 22), size(0.5, 6), turn(0, 2 * M_PI);
    mware::pens_type pens{mware::db_cad2::pen_type(
        ug::circle2<double>(point(0, 0), pen_radius, true, false), mware::Prop_Pen())};
    mware::Prop_Layer layer("polygons");
    layer.line_color = static_cast<std::int32_t>(line);
    layer.fill_color = layer.clear_color = static_cast<std::int32_t>(fill);
    mware::patterns_type patterns;
    for (int i = 0; i < 120; ++i) {
        const point c(x(random), y(random));
        const int corners = 3 + i % 2;
        const double r = size(random), a = turn(random);
        std::vector<point> q;
        for (int k = 0; k < corners; ++k)
            q.emplace_back(c.x() + r * std::cos(a + 2 * M_PI * k / corners),
                           c.y() + r * std::sin(a + 2 * M_PI * k / corners));
        const figure f(figure::polygon_type(q.begin(), q.end(), true, true, false));
        mware::Prop_Pattern prop;
        prop.SetKind(mware::psKindPolygon);
        prop.state |= mware::psClosed | mware::psFilled;
        layer.AssignPatternId(prop);
        patterns.push_back(mware::db_cad2::pattern_type(f, 0, prop));
    }
    mware::Prop_Board board;
    mware::reset_board_props(board);
    board.handle = 1;
    mware::append_layer_props(board, layer);
    mware::layers_type layers;
    layers.push_back(mware::make_layer(patterns, 0, false, layer));
    db.main_model.boards().push_back(mware::make_board(layers, pens, board));
}

// The pen's outlines of closed polygons, an oval an edge, drawn together when they are all in
// one colour (filled as one, edged as one) show the pixels of the ovals drawn one by one; in
// another edge colour they are still drawn one by one.
TEST_F(WideStrokeDrawing, PolygonOutlinesDrawnTogetherShowTheOvalsDrawnOneByOne) {
    db.draw_style = 2;
    for (const double pen_radius : {0.12, 0.3, 0.8}) {
        for (const bool one_colour : {true, false}) {
            restart();
            add_polygon_board(db, pen_radius, one_colour ? 0x00FFFF : 0x0000FF, 0x00FFFF);
            box.SetWindowRect(Usrvcl::rect2({-48, -27}, {48, 27}));
            const QImage reference = DrawWith(view::WideStrokes::qt_stroker);
            EXPECT_EQ(view_test::DifferingPixels(DrawWith(view::WideStrokes::spans), reference), 0)
                << pen_radius << (one_colour ? " one colour" : " edged apart");
        }
    }
}

} // namespace
