#pragma once

// The corpus boards the view's drawing tests draw (the layers of the largest multi-layer KiCad
// board, and the large-region front layer of hellboard), the count of pixels by which two
// pictures of them differ, and where they differ.

#include <QImage>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <vector>

#include "Usrvcl/view_geometry.h"
#include "support/gerber_document.h"

namespace view_test {

// The KiCad board's layer files and the hellboard front layer, in that order; a board whose
// files are missing is an empty list.
inline std::vector<std::vector<std::filesystem::path>> CorpusBoards() {
    namespace fs = std::filesystem;
    const fs::path root(QX_CORPUS_DIR);
    std::vector<std::vector<fs::path>> boards(2);
    const fs::path kicad = root / "kicad/kit-dev-coldfire-xilinx_5213/rs274x";
    if (fs::exists(kicad))
        for (const fs::directory_entry& e : fs::directory_iterator(kicad))
            boards[0].push_back(e.path());
    std::sort(boards[0].begin(), boards[0].end());
    const fs::path hell = root / "gerbv/examples/hellboard/hellboard.front.gbr";
    if (fs::exists(hell))
        boards[1].push_back(hell);
    return boards;
}

// Reads the board's files into db, a board each, and gives the windows the tests look through:
// the whole board and a quarter of it each way about its centre (zoomed in four times).
inline void LoadCorpusBoard(mware::mware_basis& db, mware::TProp_Cad& props,
                            const std::vector<std::filesystem::path>& files,
                            std::vector<Usrvcl::rect2>& windows) {
    for (const std::filesystem::path& file : files)
        ASSERT_NE(testing_support::add_gerber_board(db, props, file.string()), 0) << file;
    double x0, y0, x1, y1;
    ASSERT_TRUE(db.GetDrawingExtents(x0, y0, x1, y1, 0, false));
    const double cx = (x0 + x1) / 2, cy = (y0 + y1) / 2;
    const double qw = (x1 - x0) / 8, qh = (y1 - y0) / 8;
    windows = {Usrvcl::rect2({x0, y0}, {x1, y1}),
               Usrvcl::rect2({cx - qw, cy - qh}, {cx + qw, cy + qh})};
}

inline int DifferingPixels(const QImage& a, const QImage& b) {
    if (a.size() != b.size())
        return a.width() * a.height() + b.width() * b.height();
    int n = 0;
    for (int y = 0; y < a.height(); ++y) {
        const auto* pa = reinterpret_cast<const QRgb*>(a.constScanLine(y));
        const auto* pb = reinterpret_cast<const QRgb*>(b.constScanLine(y));
        for (int x = 0; x < a.width(); ++x)
            n += pa[x] != pb[x];
    }
    return n;
}

// Whether the pixel lies on an edge of the picture: one of its eight neighbours has another
// colour.
inline bool OnEdge(const QImage& image, int x, int y) {
    const QRgb colour = image.pixel(x, y);
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
            if (image.rect().contains(x + dx, y + dy) && image.pixel(x + dx, y + dy) != colour)
                return true;
    return false;
}

// Whether the pixel lies within one pixel of an edge: it or one of its neighbours does. A rim
// that moved by a hair may open a one-pixel sliver between two figures of one colour (or close
// one), where the pixel had no neighbour of another colour in the picture without the sliver.
inline bool NearEdge(const QImage& image, int x, int y) {
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
            if (image.rect().contains(x + dx, y + dy) && OnEdge(image, x + dx, y + dy))
                return true;
    return false;
}

// Whether the pixel is a pinhole of a: a pixel alone in a colour, whose eight neighbours all
// have the colour b gives it (two strokes meeting may leave a pixel between them uncovered in
// one drawing and not in the other).
inline bool Pinhole(const QImage& a, const QImage& b, int x, int y) {
    const QRgb fill = b.pixel(x, y);
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
            if ((dx || dy) && (!a.rect().contains(x + dx, y + dy) ||
                               a.pixel(x + dx, y + dy) != fill))
                return false;
    return true;
}

// How two pictures of one size differ: the pixels that differ, the pinholes among them, those
// that are neither pinholes nor within one pixel of an edge in both pictures (a difference
// inside a figure or in the open), and the edge pixels of the first picture, against which the
// differences are weighed.
struct EdgeDifferences {
    int differing = 0;
    int pinholes = 0;
    int off_edges = 0;
    int edge_pixels = 0;
};

inline EdgeDifferences CompareAtEdges(const QImage& a, const QImage& b) {
    EdgeDifferences d;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const bool edge = OnEdge(a, x, y);
            d.edge_pixels += edge;
            if (a.pixel(x, y) == b.pixel(x, y))
                continue;
            ++d.differing;
            if (Pinhole(a, b, x, y) || Pinhole(b, a, x, y))
                ++d.pinholes;
            else
                d.off_edges += !(NearEdge(a, x, y) && NearEdge(b, x, y));
        }
    }
    return d;
}

} // namespace view_test
