// The kept image of the document view: frames served from it (kept, moved by a pan, drawn
// again) show the same pixels as the drawing made whole, on corpus boards in every draw style,
// and every kind of change to the document draws it again.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <stdexcept>

#include "app/view_document_drawing.h"
#include "mware/database_fixture.h"
#include "support/gerber_document.h"
#include "view_corpus_boards.h"

namespace {

namespace fs = std::filesystem;
using db_test::corners;
using view::DocumentImageStep;

// The box, both images and both drawing calls use this one size, so pixel counts compare frame
// with frame. It is 129 600 pixels in all, and wide enough that a pan of 338 still leaves 142 old
// columns to reuse.
constexpr int kWidth = 480;
constexpr int kHeight = 270;

// The kept image lives outside the fixture, behind free functions, so what a frame does depends on
// the frames before it. Tests set up a view, call Frame(), then ask LastDocumentImageStep() how
// that frame was served. Whole() gives the reference picture; several tests call it between two
// frames or before asking for the step, so they count on it changing neither the kept image nor
// the step.
class KeptDocumentImage : public db_test::database_fixture {
protected:
    KeptDocumentImage() : box(nullptr) {
        box.SetBounds(0, 0, kWidth, kHeight);
        box.SetMirror(false, true);
    }
    void SetUp() override {
        database_fixture::SetUp();
        db.origin_mark_shown = false;
        // The kept image outlasts a single test, so without this the first frame could start from
        // what an earlier test left.
        view::ForgetDocumentImage();
    }

    // A frame through the kept image, drawn over a target that holds something else.
    QImage Frame() {
        QImage image(kWidth, kHeight, QImage::Format_RGB32);
        // The colour shows through wherever a frame sets no pixel, so a gap in the moved or kept
        // image counts as a difference from the whole drawing.
        image.fill(Qt::magenta);
        TCanvas canvas(&image);
        view::DrawDocument(&box, &canvas, kWidth, kHeight, db, false, nullptr, 0);
        // Flushed before the image is returned, so that no drawing is still waiting in the canvas
        // when pixels are compared.
        canvas.Flush();
        return image;
    }
    // Takes the same target, fill and arguments as Frame(), which leaves the use of the kept image
    // as the one difference between the two.
    QImage Whole() {
        QImage image(kWidth, kHeight, QImage::Format_RGB32);
        image.fill(Qt::magenta);
        TCanvas canvas(&image);
        view::DrawDocumentWhole(&box, &canvas, kWidth, kHeight, db, false, nullptr, 0);
        canvas.Flush();
        return image;
    }
    // Shifts add up from call to call. Being whole pixels at an unchanged scale, they let the kept
    // image be moved instead of drawn again.
    void Pan(int dx, int dy) {
        const Usrvcl::point2 t = box.Translation();
        box.SetTranslation(Usrvcl::point2(t.x() + dx, t.y() + dy));
    }

    Usrvcl::TAPCadBox box;
};

// For each board, style and window the frames must come in this order: one drawn, one kept, then
// six moved. The pans sum to zero in both directions (37 - 90 + 15 - 300 + 338 across), so the
// last one ends on the window's own place.
TEST_F(KeptDocumentImage, CorpusFramesMatchTheWholeDrawingInEveryStyleWhileKeptAndPanned) {
    const auto boards = view_test::CorpusBoards();
    if (boards[0].empty() || boards[1].empty())
        GTEST_SKIP() << "corpus not found at " << QX_CORPUS_DIR;
    platform::ScriptedUserServices services;
    platform::ScopedUserServices scope(services);
    // Whole pixels in both directions, a pan wider than half the view, and back.
    const int pans[][2] = {{37, 0}, {-90, 0}, {0, 23}, {15, -41}, {-300, 120}, {338, -102}};
    for (const std::vector<fs::path>& files : boards) {
        restart();
        db.origin_mark_shown = false;
        std::vector<Usrvcl::rect2> windows;
        view_test::LoadCorpusBoard(db, props, files, windows);
        // A fatal failure inside the loader only leaves the loader, so it has to be looked for
        // here before the board is drawn.
        if (HasFatalFailure())
            return;
        for (const int style : {0, 1, 2}) {
            const std::string what =
                files.front().filename().string() + " style " + std::to_string(style);
            db.draw_style = style;
            for (const Usrvcl::rect2& window : windows) {
                box.SetWindowRect(window);
                const QImage first = Frame();
                // A new style or window must make the kept image useless, although the pans before
                // it ended where they began.
                EXPECT_EQ(view::LastDocumentImageStep(), DocumentImageStep::drawn) << what;
                EXPECT_EQ(view_test::DifferingPixels(first, Whole()), 0) << what;
                EXPECT_EQ(view_test::DifferingPixels(Frame(), first), 0) << what;
                EXPECT_EQ(view::LastDocumentImageStep(), DocumentImageStep::kept) << what;
                for (const auto& pan : pans) {
                    Pan(pan[0], pan[1]);
                    const QImage moved = Frame();
                    // Each move starts from the image the previous pan left, so an error would
                    // carry on into later pans and show against the whole drawing there.
                    EXPECT_EQ(view::LastDocumentImageStep(), DocumentImageStep::moved) << what;
                    // Edges that fall exactly half way between two pixels may go either way.
                    // Lines cut at the edge of the strip or of the view may end one pixel
                    // apart: a few pixels of each pan, never whole edges.
                    EXPECT_LE(view_test::DifferingPixels(moved, Whole()), 12)
                        << what << " pan " << pan[0] << ", " << pan[1];
                }
            }
        }
    }
}

TEST_F(KeptDocumentImage, NonWholePixelPansAndZoomsDrawWhole) {
    add(1, 1, corners({{2, 2}, {8, 2}, {8, 8}, {2, 8}}, true, true));
    box.SetWindowRect(Usrvcl::rect2({0, 0}, {20, 10}));
    // Fills the kept image first; without it the next frame would be drawn anyway and prove
    // nothing about the half pixel.
    Frame();
    Pan(0, 0);
    box.SetTranslation(Usrvcl::point2(box.Translation().x() + 2.5, box.Translation().y()));
    EXPECT_EQ(view_test::DifferingPixels(Frame(), Whole()), 0);
    EXPECT_EQ(view::LastDocumentImageStep(), DocumentImageStep::drawn);
    box.SetScale(box.Scale() * 1.5);
    EXPECT_EQ(view_test::DifferingPixels(Frame(), Whole()), 0);
    EXPECT_EQ(view::LastDocumentImageStep(), DocumentImageStep::drawn);
}

// Gives a reference into the model, so a caller's change reaches the document itself. An unknown
// handle throws, which fails the test.
mware::db_cad2::board_type& board_of(mware::mware_basis& db, int handle) {
    for (mware::db_cad2::board_type& board : db.main_model.boards())
        if (board.prop().handle == handle)
            return board;
    throw std::logic_error("no board");
}

TEST_F(KeptDocumentImage, EveryChangeOfTheDocumentDrawsTheViewAgain) {
    struct Case {
        const char* name;
        std::function<void(KeptDocumentImage&)> before; // made before the first frame
        std::function<void(KeptDocumentImage&)> change;
    };
    const auto nothing = [](KeptDocumentImage&) {};
    const Case cases[] = {
        {"figure added", nothing,
         [](KeptDocumentImage& f) {
             f.add(1, 1, corners({{12, 2}, {16, 2}, {16, 6}, {12, 6}}, true, true));
         }},
        {"corner moved inside the figure's box", nothing,
         [](KeptDocumentImage& f) {
             auto& chain = boost::get<db_test::chain>(
                 f.layer(1, 1).patterns().front().figure_for_change().variant);
             // The third corner goes from (8, 8) to (5, 5). The corners (8, 2) and (2, 8) still
             // hold the box at 2 to 8, so comparing boxes alone would miss the change.
             chain.arcs[2] = usrcl::geometric::arc2<double>(db_test::point(5, 5), 0, 0, 0);
         }},
        {"undo of an added figure",
         [](KeptDocumentImage& f) {
             // The added figure is one undo step: the first frame shows it, and the undo takes it
             // away before the second.
             f.db.UndoStart();
             f.add(1, 1, corners({{12, 2}, {16, 2}, {16, 6}, {12, 6}}, true, true));
             f.db.UndoStop();
         },
         [](KeptDocumentImage& f) { ASSERT_TRUE(f.db.DoUndo(f.props)); }},
        {"corner moved in a layer of thousands of figures",
         [](KeptDocumentImage& f) {
             // Out of view, then the one shown last, where the digest takes patterns by pieces.
             for (int i = 0; i < 5000; ++i)
                 f.add(1, 1, corners({{100.0 + i % 50, 2}, {100.5 + i % 50, 3}}, false, false));
             f.add(1, 1, corners({{12, 2}, {16, 2}, {16, 6}, {12, 6}}, true, true));
         },
         [](KeptDocumentImage& f) {
             auto& chain = boost::get<db_test::chain>(
                 f.layer(1, 1).patterns().back().figure_for_change().variant);
             // Moves (16, 6) to (17, 7) in the last pattern, behind 5000 others that stay as they
             // were.
             chain.arcs[2] = usrcl::geometric::arc2<double>(db_test::point(17, 7), 0, 0, 0);
         }},
        {"layer hidden", nothing,
         [](KeptDocumentImage& f) { f.layer(1, 1).prop().visible = false; }},
        {"colour changed", nothing,
         [](KeptDocumentImage& f) { f.layer(1, 1).prop().fill_color = 0x00FF00; }},
        {"pen changed", nothing,
         [](KeptDocumentImage& f) {
             // Shows on the level line, which is added with pen 0.
             board_of(f.db, 1).pens()[0].figure() =
                 usrcl::geometric::circle2<double>(db_test::point(0, 0), 0.6, true, false);
         }},
        {"draw style changed", nothing, [](KeptDocumentImage& f) { f.db.draw_style = 0; }},
        {"other model shown", nothing, [](KeptDocumentImage& f) { f.db.current_model = 1; }},
        {"background colour changed", nothing,
         [](KeptDocumentImage& f) {
             f.db.system_palette[static_cast<std::size_t>(f.db.system_color_index.background)] =
                 0x404040;
         }},
    };
    for (const Case& c : cases) {
        restart();
        db.origin_mark_shown = false;
        // Must differ from the 0 that the draw style case sets, or that case would change nothing.
        db.draw_style = 2;
        box.SetWindowRect(Usrvcl::rect2({0, 0}, {20, 10}));
        add(1, 1, corners({{2, 2}, {8, 2}, {8, 8}, {2, 8}}, true, true));
        add(1, 1, corners({{10, 5}, {18, 5}}, false, false), 0);
        // Runs after the two common figures are added, so front() is the square and back() is
        // whatever the case itself added last.
        c.before(*this);
        const QImage before = Frame();
        c.change(*this);
        const QImage after = Frame();
        EXPECT_EQ(view::LastDocumentImageStep(), DocumentImageStep::drawn) << c.name;
        // Guards the case itself: a change that shows no difference in this window would not test
        // the picture.
        EXPECT_GT(view_test::DifferingPixels(before, after), 0) << c.name;
        EXPECT_EQ(view_test::DifferingPixels(after, Whole()), 0) << c.name;
    }
}

TEST_F(KeptDocumentImage, CancelledFrameIsNotKept) {
    add(1, 1, corners({{2, 2}, {8, 2}, {8, 8}, {2, 8}}, true, true));
    box.SetWindowRect(Usrvcl::rect2({0, 0}, {20, 10}));
    QImage image(kWidth, kHeight, QImage::Format_RGB32);
    TCanvas canvas(&image);
    // The callback refuses to go on, which cancels the drawing.
    view::DrawDocument(
        &box, &canvas, kWidth, kHeight, db, false, [](int) { return false; }, 0);
    // View and document are the same as for the cancelled frame, so a half-made image, had it been
    // kept, would be served here.
    const QImage next = Frame();
    EXPECT_EQ(view::LastDocumentImageStep(), DocumentImageStep::drawn);
    EXPECT_EQ(view_test::DifferingPixels(next, Whole()), 0);
}

// Each pixel's colour holds its own column and row, so after the shift it tells where it came
// from. Shifts of both signs matter because the image is moved within itself, where copying in the
// wrong order would overwrite pixels not yet read.
TEST(ScrollImage, MovesPixelsByTheShiftInEveryDirection) {
    for (const auto& [dx, dy] : {std::pair{2, 1}, {-3, 0}, {0, -2}, {-1, 2}}) {
        QImage image(7, 5, QImage::Format_RGB32);
        for (int y = 0; y < 5; ++y)
            for (int x = 0; x < 7; ++x)
                image.setPixel(x, y, qRgb(x, y, 0));
        view::ScrollImage(image, dx, dy);
        for (int y = 0; y < 5; ++y)
            for (int x = 0; x < 7; ++x)
                if (x - dx >= 0 && x - dx < 7 && y - dy >= 0 && y - dy < 5) {
                    // Only pixels whose source lies inside the image are checked: for a shift of
                    // (2, 1) that is 5 by 4 of the 7 by 5, with (6, 4) holding the colour of (4,
                    // 3). The uncovered strip may hold anything.
                    EXPECT_EQ(image.pixel(x, y), qRgb(x - dx, y - dy, 0))
                        << dx << "," << dy << " at " << x << "," << y;
                }
    }
}

} // namespace
