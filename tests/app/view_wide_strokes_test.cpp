// The fill display's wide strokes filled row by row (platform/vcl/capsule_spans.h) against Qt's
// stroker on corpus boards, whole and zoomed in: the two may part only on the edges of figures,
// where a pixel's sample point lies within a hair of the stroke's rim (the stroker rounds its
// outline to 64ths of a pixel, and its caps and mitred bends are polygons of their own). Every
// differing pixel lies within one pixel of an edge in both pictures or is a pinhole of one of
// them, and they are a small share of the edges.

#include <gtest/gtest.h>

#include <cstdio>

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

} // namespace
