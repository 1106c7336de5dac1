// Figures traced once for all the bands of a frame: the canvas calls made again from a trace
// draw what the figure drew, outlined or filled, a band leaves out only what misses its rows, calls
// a trace does not hold leave it incomplete, and a trace is made once however many threads ask for
// it (waited for while another thread makes it, or, asked unless busy, not waited for).

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <optional>
#include <stdexcept>
#include <thread>

#include "app/view_figure_traces.h"
#include "usrcl/geometric2/flush2.h"

namespace {

namespace ug = usrcl::geometric;
using Usrvcl::point2;
using Usrvcl::rect2;
using view::figure2;
using view::pen_figure;

// 10 pixels a millimetre, y up, the origin at (10, 100) of a 200 x 120 view.
const Usrvcl::trsm2 kView(point2(10, 100), 0.0, point2(10, -10));

// In pixels through kView the middle line runs from (20, 90) to (70, 90), round an arc about (70,
// 60) of radius 30 to (100, 60), then up to (130, 10). It crosses rows 10 to 90, so it touches all
// three bands of the first test.
figure2 track() {
    const ug::arc2<double> v[] = {ug::corner(point2(1, 1)), ug::corner(point2(6, 1)),
                                  ug::arc2<double>(point2(6, 4), 3, -M_PI / 2, 0),
                                  ug::corner(point2(12, 9))};
    return figure2(view::polyarc2(v, v + 4, false, false, false));
}

// A whole circle as the one arc of a chain: filled with a pen, a ring of a region.
figure2 full_turn() {
    // The sweep from 0 to 2π starts and ends at (11, 5), so the chain has no length between its
    // ends. Its centre falls on pixel (100, 50) with radius 20, rows 30 to 70, which the band edge
    // at row 40 cuts through.
    const ug::arc2<double> v[] = {ug::arc2<double>(point2(9, 5), 2, 0, 2 * M_PI)};
    return figure2(view::polyarc2(v, v + 1, false, false, false));
}

struct Case {
    const char* what;
    figure2 figure;
    pen_figure pen;
    // Passed as it is to DrawComposite2: 0 is used here for the centre line, 1 for the outline and
    // 2 for a filled drawing. The tests also give the canvas a solid brush when it is 2.
    int mode;
};

// Some tests pick by position: front() and [0] are the track outlined with the round pen, [5] the
// same track and pen filled. Add new cases at the end, or those tests change their subject
// unnoticed.
std::vector<Case> cases() {
    const pen_figure round = ug::circle2<double>(point2(0, 0), 0.35, true, false);
    const pen_figure box = rect2(-0.5, -0.3, 0.5, 0.3);
    return {
        {"track, round pen, outline", track(), round, 1},
        {"track, round pen, centre line", track(), round, 0},
        {"track, rectangular pen, outline", track(), box, 1},
        {"ring, round pen, outline", figure2(ug::circle2<double>(point2(9, 5), 2, false, false)),
         round, 1},
        {"flash, rectangular pen, outline", figure2(ug::flush2<double>(point2(15, 3), 0.4, false)),
         box, 1},
        {"track, round pen, filled", track(), round, 2},
        {"track, rectangular pen, filled", track(), box, 2},
        {"full turn, round pen, filled", full_turn(), round, 2},
        {"flash, rectangular pen, filled", figure2(ug::flush2<double>(point2(15, 3), 0.4, false)),
         box, 2},
    };
}

class FigureTraceTest : public testing::Test {
protected:
    FigureTraceTest() : image(200, 120, QImage::Format_RGB32), canvas(&image) {
        image.fill(Qt::white);
        canvas.Pen().SetColor(clRed);
        canvas.Brush().SetColor(clBlue);
        canvas.Brush().SetStyle(bsClear);
    }

    // Draws the figure directly, as the reference for a replay. The image is filled through QImage
    // and not through the canvas, so rows outside the clip of an earlier call are cleared too. Pen
    // and brush are left as the caller set them.
    QImage Drawn(const Case& c, const std::optional<QRegion>& clip) {
        image.fill(Qt::white);
        canvas.SetClipRegion(clip);
        Usrvcl::Usrgeoms3::DrawComposite2(kView, &canvas, c.figure, c.pen, c.mode);
        canvas.Flush();
        // A deep copy, since QImage shares its pixels: returning image itself would make the next
        // fill detach it and give it another buffer while the canvas is still attached to it.
        return image.copy();
    }
    // Takes the same steps as Drawn, with the trace in place of the figure, so that the two images
    // can be compared pixel by pixel. The clip limits what may be painted, while rows tells the
    // trace which part is wanted.
    QImage Replayed(const view::CanvasTrace& trace, const std::optional<QRegion>& clip,
                    const QRect& rows) {
        image.fill(Qt::white);
        canvas.SetClipRegion(clip);
        trace.Replay(canvas, rows);
        canvas.Flush();
        return image.copy();
    }
    // Counts pixels, adding 1 for each comparison that is true. The bounds come from a alone, so b
    // must be at least as large.
    static int Differing(const QImage& a, const QImage& b) {
        int n = 0;
        for (int y = 0; y < a.height(); ++y)
            for (int x = 0; x < a.width(); ++x)
                n += a.pixel(x, y) != b.pixel(x, y);
        return n;
    }

    // Declared before canvas, which is built on its address: members are constructed in this order
    // and destroyed in reverse, so the image outlives the canvas.
    QImage image;
    TCanvas canvas;
};

TEST_F(FigureTraceTest, ReplayDrawsWhatTheFigureDrewInEveryBand) {
    const QImage blank = image.copy();
    // The whole view, then three bands of uneven height that cover it without gap or overlap: rows
    // 0 to 39, 40 to 76 and 77 to 119, since 40 + 37 + 43 = 120.
    const QRect bands[] = {image.rect(), QRect(0, 0, 200, 40), QRect(0, 40, 200, 37),
                           QRect(0, 77, 200, 43)};
    for (const Case& c : cases()) {
        // A filled drawing fills in the brush.
        canvas.Brush().SetStyle(c.mode == 2 ? bsSolid : bsClear);
        view::CanvasTrace trace;
        {
            // One trace per case serves all four bands below; the figure itself is not asked again
            // except for the reference image.
            view::TracingCanvas tracing(canvas, trace);
            Usrvcl::Usrgeoms3::DrawComposite2(kView, &tracing, c.figure, c.pen, c.mode);
        }
        ASSERT_TRUE(trace.Complete()) << c.what;
        for (const QRect& band : bands) {
            const std::optional<QRegion> clip =
                band == image.rect() ? std::nullopt : std::optional<QRegion>(QRegion(band));
            const QImage direct = Drawn(c, clip);
            EXPECT_EQ(Differing(Replayed(trace, clip, band), direct), 0)
                << c.what << " in rows " << band.top() << " to " << band.bottom();
            // Guards against two blank images passing as equal. It is asked for the whole view
            // alone, because a figure may rightly leave a single band empty.
            if (band == image.rect()) {
                EXPECT_GT(Differing(direct, blank), 20) << c.what;
            }
        }
    }
}

// One tracing canvas started again for each figure traces what a new one traces, whatever the
// figure before left on it.
TEST_F(FigureTraceTest, ATracingCanvasStartedAgainTracesWhatANewOneTraces) {
    std::optional<view::TracingCanvas> again;
    // Sized before the loop and never grown, so the reference handed to the tracing canvas stays
    // valid; growing the vector could move the trace it is writing to.
    std::vector<view::CanvasTrace> traces(cases().size());
    std::size_t i = 0;
    for (const Case& c : cases()) {
        canvas.Brush().SetStyle(c.mode == 2 ? bsSolid : bsClear);
        view::CanvasTrace fresh;
        {
            view::TracingCanvas tracing(canvas, fresh);
            Usrvcl::Usrgeoms3::DrawComposite2(kView, &tracing, c.figure, c.pen, c.mode);
        }
        view::CanvasTrace& reused = traces[i++];
        if (again) {
            // Leaves a fill mode and a pen position behind on purpose, to show that Start clears
            // them. These calls come before Start and so cannot belong to the new trace; the one
            // before has already been compared.
            again->SetPolyFillMode(WINDING);
            again->MoveTo(77, 33);
            // The source canvas is passed again because its brush may have changed since the last
            // figure, as between the fifth case, outlined, and the sixth, filled.
            again->Start(canvas, reused);
        } else {
            again.emplace(canvas, reused);
        }
        Usrvcl::Usrgeoms3::DrawComposite2(kView, &*again, c.figure, c.pen, c.mode);
        ASSERT_TRUE(reused.Complete()) << c.what;
        // The two replays share one image and may run in either order; each clears it first and
        // returns its own copy, so neither affects the other.
        EXPECT_EQ(Differing(Replayed(reused, std::nullopt, image.rect()),
                            Replayed(fresh, std::nullopt, image.rect())),
                  0)
            << c.what;
    }
}

// The pen stands where the figure's drawing left it, whatever was left out.
TEST_F(FigureTraceTest, ReplayLeavesThePenWhereTheDrawingLeftIt) {
    // A copy and not a reference, since the vector returned by cases() is gone at the end of this
    // statement.
    const Case c = cases().front();
    view::CanvasTrace trace;
    {
        view::TracingCanvas tracing(canvas, trace);
        Usrvcl::Usrgeoms3::DrawComposite2(kView, &tracing, c.figure, c.pen, c.mode);
    }
    Drawn(c, std::nullopt);
    const TPoint end = canvas.PenPos();
    // Moves the pen away from the expected end, so that a replay which never set it would be
    // noticed. The replay then gets rows 0 to 9 alone, while the track starts down at row 90.
    canvas.MoveTo(0, 0);
    Replayed(trace, QRegion(0, 0, 200, 10), QRect(0, 0, 200, 10));
    EXPECT_EQ(canvas.PenPos().X, end.X);
    EXPECT_EQ(canvas.PenPos().Y, end.Y);
}

TEST_F(FigureTraceTest, CallsATraceDoesNotHoldLeaveItIncomplete) {
    const std::function<void(TCanvas&)> calls[] = {
        [](TCanvas& c) {
            c.Polygon({{1, 1}, {5, 1}, {5, 5}});
        },
        [](TCanvas& c) {
            c.Rectangle({1, 1, 5, 5});
        },
        [](TCanvas& c) { c.FrameRegion(QRegion(1, 1, 4, 4), 1, 1); },
        [](TCanvas& c) { c.TextOut(1, 1, "R1"); },
    };
    for (const auto& call : calls) {
        view::CanvasTrace trace;
        view::TracingCanvas tracing(canvas, trace);
        // An ordinary line goes in first, so that the trace is not simply empty: a single call it
        // cannot hold is enough to spoil it.
        tracing.MoveTo(1, 1);
        tracing.LineTo(9, 9);
        call(tracing);
        EXPECT_FALSE(trace.Complete());
    }
}

// Bands on threads of their own asking at once for the trace of a figure that reaches them
// all, while the first of them is still making it: the others wait for it, the trace is made
// once, and each band made again from it shows the pixels of the figure drawn whole.
TEST_F(FigureTraceTest, BandsWaitingForATraceBeingMadeDrawWhatTheFigureDrew) {
    constexpr int kBands = 6;
    // 120 / 6 = 20 rows a band. The division must leave no remainder, or the last rows would be
    // drawn by no band and stay white.
    const int rows = image.height() / kBands;
    for (const Case& c : {cases()[0], cases()[5]}) {
        canvas.Brush().SetStyle(c.mode == 2 ? bsSolid : bsClear);
        const QImage whole = Drawn(c, std::nullopt);
        // The reference is taken first, as Drawn uses the same image; the threads then need it
        // blank to put their bands together in it.
        image.fill(Qt::white);
        view::FigureTraces traces;
        int layer = 0;
        // The address serves as the key of the layer, and 1 is the number of its patterns. Layers
        // are added first, then Allocate is called, and then LayerBase gives the base that Get
        // takes.
        traces.AddLayer(&layer, 1);
        traces.Allocate(kBands);
        const std::ptrdiff_t base = traces.LayerBase(&layer);
        std::atomic<int> made{0}, asking{0};
        const auto make = [&](view::FigureTrace& out) {
            // Must come before the wait: the other bands ask only once this count leaves 0, and
            // the wait ends only when all six have asked. The other order would hang.
            ++made;
            // Held until every other band has asked, so that they come while it is made.
            while (asking.load() < kBands)
                std::this_thread::yield();
            // A band raises asking just before it calls Get, so the pause gives it time to get
            // inside and really wait there.
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            view::TracingCanvas tracing(canvas, out.calls);
            Usrvcl::Usrgeoms3::DrawComposite2(kView, &tracing, c.figure, c.pen, c.mode);
        };
        std::vector<std::thread> bands;
        for (int b = 0; b < kBands; ++b) {
            // The band number is captured by value because the loop goes on changing it; the rest
            // is captured by reference and lives until the joins below.
            bands.emplace_back([&, b] {
                // The first band makes the trace; the others ask once it has begun.
                if (b > 0)
                    while (made.load() == 0)
                        std::this_thread::yield();
                ++asking;
                const view::FigureTrace& trace =
                    traces.Get(base, 0, view::FigureTraces::main, make, static_cast<std::size_t>(b));
                const QRect band(0, b * rows, image.width(), rows);
                // A view onto the pixels of image, not a copy. The threads can write at once
                // because each is clipped to its own 20 rows and has its own canvas, pen and
                // brush.
                QImage shared(image.bits(), image.width(), image.height(), image.bytesPerLine(),
                              image.format());
                TCanvas own(&shared);
                own.Pen().Assign(canvas.Pen());
                own.Brush().Assign(canvas.Brush());
                own.SetClipRegion(QRegion(band));
                trace.calls.Replay(own, band);
                own.Flush();
            });
        }
        for (std::thread& t : bands)
            t.join();
        EXPECT_EQ(made.load(), 1) << c.what;
        EXPECT_EQ(Differing(image, whole), 0) << c.what;
        QImage blank(whole.size(), whole.format());
        blank.fill(Qt::white);
        EXPECT_GT(Differing(whole, blank), 20) << c.what;
    }
}

// A band waiting for a trace whose making fails makes it in turn.
TEST(FigureTraces, AWaitingBandMakesTheTraceWhoseMakingFailed) {
    view::FigureTraces traces;
    int layer = 0;
    traces.AddLayer(&layer, 1);
    traces.Allocate(2);
    const std::ptrdiff_t base = traces.LayerBase(&layer);
    std::atomic<bool> failing{false}, waiting{false};
    std::thread failer([&] {
        // The exception must come out of Get to the band that was making the trace, and be caught
        // inside this thread, since one leaving a thread function ends the program.
        EXPECT_THROW(traces.Get(
                         base, 0, view::FigureTraces::area,
                         [&](view::FigureTrace&) {
                             failing = true;
                             while (!waiting)
                                 std::this_thread::yield();
                             // Time for the main thread to enter Get and wait. Should it come
                             // later, it finds no trace and makes one, so the counts below hold
                             // either way.
                             std::this_thread::sleep_for(std::chrono::milliseconds(20));
                             throw std::runtime_error("no memory");
                         },
                         0),
                     std::runtime_error);
    });
    while (!failing)
        std::this_thread::yield();
    waiting = true;
    int made_here = 0;
    const view::FigureTrace& t = traces.Get(
        base, 0, view::FigureTraces::area,
        [&](view::FigureTrace& out) {
            ++made_here;
            out.line << QPointF(3, 3);
        },
        1);
    failer.join();
    EXPECT_EQ(made_here, 1);
    EXPECT_EQ(t.line, QPolygonF({QPointF(3, 3)}));
}

TEST(FigureTraces, EachTraceIsMadeOnceWhateverTheThreadsAsking) {
    view::FigureTraces traces;
    int layers[2] = {};
    traces.AddLayer(&layers[0], 50);
    traces.AddLayer(&layers[1], 70);
    traces.Allocate();
    // An address that was never added as a layer gives -1.
    EXPECT_EQ(traces.LayerBase(&traces), -1);
    std::atomic<int> made{0};
    std::atomic<int> wrong{0};
    std::vector<std::thread> threads;
    for (int k = 0; k < 8; ++k) {
        threads.emplace_back([&] {
            for (int l = 0; l < 2; ++l) {
                const std::ptrdiff_t base = traces.LayerBase(&layers[l]);
                for (std::size_t i = 0; i < (l ? 70u : 50u); ++i) {
                    for (const auto use : {view::FigureTraces::area, view::FigureTraces::main}) {
                        const view::FigureTrace& t = traces.Get(base, i, use, [&](auto& out) {
                            ++made;
                            // The points spell out layer, pattern and use, for example (1, 3) and
                            // (use, 0) for pattern 3 of the second layer, so a trace handed out
                            // for the wrong slot is counted in wrong.
                            out.line << QPointF(l, static_cast<double>(i)) << QPointF(use, 0);
                        });
                        if (t.line.size() != 2 || t.line[0] != QPointF(l, double(i)) ||
                            t.line[1] != QPointF(use, 0))
                            ++wrong;
                    }
                }
            }
        });
    }
    for (std::thread& t : threads)
        t.join();
    // 120 patterns with two uses each make 240 traces, though the eight threads ask 8 × 240 = 1920
    // times.
    EXPECT_EQ(made.load(), 2 * (50 + 70));
    EXPECT_EQ(wrong.load(), 0);
}

TEST(FigureTraces, ATraceBeingMadeIsNotWaitedForWhenAskedUnlessBusy) {
    view::FigureTraces traces;
    int layer = 0;
    traces.AddLayer(&layer, 2);
    traces.Allocate(2);
    const std::ptrdiff_t base = traces.LayerBase(&layer);
    // started tells this thread that the making has begun; go_on keeps it unfinished until this
    // thread allows it, so the order is certain without any sleeping.
    std::promise<void> started, go_on;
    std::shared_future<void> may_finish = go_on.get_future().share();
    std::thread maker([&] {
        traces.Get(
            base, 1, view::FigureTraces::area,
            [&](view::FigureTrace& out) {
                started.set_value();
                may_finish.wait();
                out.line << QPointF(1, 1);
            },
            0);
    });
    started.get_future().wait();
    int made_here = 0;
    const auto make = [&](view::FigureTrace& out) {
        ++made_here;
        out.line << QPointF(2, 2);
    };
    // Waiting here would hang the test, as go_on is set further down by this same thread. A null
    // result also means that make was not called.
    EXPECT_EQ(traces.GetUnlessBusy(base, 1, view::FigureTraces::area, make, 1), nullptr)
        << "the other thread is still making it";
    // Another use of the same pattern is free to be made here.
    const view::FigureTrace* main =
        traces.GetUnlessBusy(base, 1, view::FigureTraces::main, make, 1);
    ASSERT_NE(main, nullptr);
    EXPECT_EQ(main->line, QPolygonF({QPointF(2, 2)}));
    go_on.set_value();
    maker.join();
    const view::FigureTrace* area =
        traces.GetUnlessBusy(base, 1, view::FigureTraces::area, make, 1);
    ASSERT_NE(area, nullptr);
    EXPECT_EQ(area->line, QPolygonF({QPointF(1, 1)})) << "the other thread's trace, not made again";
    // The one call was for the main use; neither request for the area use ran make here.
    EXPECT_EQ(made_here, 1);
}

TEST(FigureTraces, ReleasingAMakerLetsGoOfTheTracesItMadeAlone) {
    view::FigureTraces traces;
    int layer = 0;
    traces.AddLayer(&layer, 4);
    traces.Allocate(2);
    const std::ptrdiff_t base = traces.LayerBase(&layer);
    // Each trace shares its points with a copy kept here until the trace goes.
    std::vector<QPolygonF> kept;
    const auto make = [&](view::FigureTrace& out) {
        // The x value is the order of making, 0, 1, 2, so a trace can be told by its point.
        // QPolygonF shares its data on copying, so kept[n] counts as detached once the trace
        // holding the other copy is gone.
        out.line << QPointF(static_cast<double>(kept.size()), 0);
        kept.push_back(out.line);
    };
    traces.Get(base, 0, view::FigureTraces::main, make, 0);
    traces.Get(base, 1, view::FigureTraces::area, make, 0);
    traces.Get(base, 2, view::FigureTraces::main, make, 1);
    // Asked again by the other maker: still the first maker's trace.
    traces.Get(base, 0, view::FigureTraces::main, make, 1);
    ASSERT_EQ(kept.size(), 3u);
    for (const QPolygonF& line : kept)
        EXPECT_FALSE(line.isDetached());
    // Drops the traces that maker 0 made, patterns 0 and 1. That maker 1 also asked for pattern 0
    // does not keep it alive, so references to a maker's traces must not be used after its
    // release.
    traces.Release(0);
    EXPECT_TRUE(kept[0].isDetached());
    EXPECT_TRUE(kept[1].isDetached());
    EXPECT_FALSE(kept[2].isDetached());
    // Asked by maker 0 after its release: pattern 2 belongs to maker 1 and is found still in
    // place.
    const view::FigureTrace& left = traces.Get(base, 2, view::FigureTraces::main, make, 0);
    EXPECT_EQ(kept.size(), 3u) << "a trace of the other maker is not made again";
    EXPECT_EQ(left.line, QPolygonF({QPointF(2, 0)}));
    traces.Release(1);
    EXPECT_TRUE(kept[2].isDetached());
}

TEST(FigureTraces, ATraceWhoseMakingFailedIsMadeByTheNextAsking) {
    view::FigureTraces traces;
    int layer = 0;
    traces.AddLayer(&layer, 3);
    traces.Allocate();
    const std::ptrdiff_t base = traces.LayerBase(&layer);
    // The exception passes through to the caller, and the slot must not be left as made or being
    // made, or the next request would get an empty trace or wait without end.
    EXPECT_THROW(traces.Get(base, 1, view::FigureTraces::main,
                            [](view::FigureTrace&) { throw std::runtime_error("no memory"); }),
                 std::runtime_error);
    const view::FigureTrace& t = traces.Get(base, 1, view::FigureTraces::main,
                                            [](view::FigureTrace& out) { out.line << QPointF(); });
    // One point shows that the second making was run and kept.
    EXPECT_EQ(t.line.size(), 1);
}

} // namespace
