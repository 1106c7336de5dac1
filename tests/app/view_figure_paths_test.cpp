// Lines and loops laid into a path for one band of rows: what is left out sets no pixel in those
// rows, so the band shows what the whole line or loop drawn there shows; an open line crossing
// many bands leaves most of itself out of each, and so does a closed one that does not start in
// the band.

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <random>

#include "app/view_figure_paths.h"

namespace {

constexpr int kSize = 160;

// The path stroked one pixel wide as the view's line batches stroke it, within rows only.
QImage Stroked(const QPainterPath& path, const QRect& rows, int size = kSize) {
    QImage image(size, size, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setClipRect(rows);
    p.setPen(QPen(Qt::black, 0));
    p.drawPath(path);
    p.end();
    return image;
}

int Differing(const QImage& a, const QImage& b) {
    int n = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            n += a.pixel(x, y) != b.pixel(x, y);
    return n;
}

// A zig-zag down the whole height, closed back to its start when asked.
QPolygonF ZigZag(bool closed) {
    QPolygonF line;
    for (int i = 0; i <= 16; ++i)
        line << QPointF(20 + (i % 2) * 90 + 0.3 * i, 3 + i * 9.4);
    if (closed)
        line << line.front();
    return line;
}

// A circle of 60 pixels about the middle (rows 20 to 140) as a closed line.
QPolygonF Circle() {
    view::Loops loops;
    view::AddDisc(QPointF(80, 80), 60, false, loops);
    QPolygonF line = loops.front();
    line << line.front();
    return line;
}

TEST(AppendLine, EachBandShowsWhatTheWholeLineShowsThere) {
    const struct {
        const char* what;
        QPolygonF line;
        bool closed;
    } lines[] = {{"open zig-zag", ZigZag(false), false},
                 {"closed zig-zag", ZigZag(true), true},
                 {"circle", Circle(), true}};
    const QRect bands[] = {QRect(0, 0, kSize, 31), QRect(0, 31, kSize, 40), QRect(0, 71, kSize, 17),
                           QRect(0, 88, kSize, 72)};
    for (const auto& c : lines) {
        QPainterPath whole;
        view::AppendLine(c.line, whole);
        EXPECT_EQ(whole.elementCount(), c.line.size()) << c.what;
        for (const QRect& band : bands) {
            QPainterPath cut;
            view::AppendLine(c.line, cut, &band);
            const QImage shown = Stroked(whole, band);
            EXPECT_EQ(Differing(Stroked(cut, band), shown), 0)
                << c.what << " in rows " << band.top() << " to " << band.bottom();
            // A closed line starting in the band is kept whole; the others leave out what
            // misses the band.
            const bool starts_in_band = c.closed && c.line.front().y() >= band.top() - 2 &&
                                        c.line.front().y() <= band.bottom() + 3;
            if (starts_in_band) {
                EXPECT_EQ(cut.elementCount(), whole.elementCount()) << c.what << " " << band.top();
            } else {
                EXPECT_LT(cut.elementCount(), whole.elementCount()) << c.what << " " << band.top();
            }
            EXPECT_GT(Differing(shown, Stroked(QPainterPath(), band)), 10) << c.what;
        }
    }
}

// Random closed lines of long slanting, upright, level and diagonal sides and sides of a few
// pixels (some within one pixel), crossing several bands and doubling back past them: each band
// shows what the whole line shows there, pixel for pixel, and most bands are handed less than
// the whole line. (Qt strokes a side after what the side before it left: cut where it should
// not be, about one band in a thousand showed a side a pixel apart.)
TEST(AppendLine, ClosedLinesCutIntoRunsKeepTheirPixelsInEveryBand) {
    constexpr int kBig = 200;
    std::mt19937 random(17);
    std::uniform_real_distribution<double> u(0, 1);
    int cut_bands = 0, bands = 0;
    for (int trial = 0; trial < 400; ++trial) {
        QPolygonF line;
        const int corners = 6 + static_cast<int>(random() % 60);
        QPointF p(10 + 180 * u(random), 10 + 180 * u(random));
        for (int k = 0; k < corners; ++k) {
            line << p;
            const double reach = k % 3 == 0 ? 80 + trial % 50 : 1 + trial % 9;
            double dx = reach * (u(random) - 0.5), dy = reach * (u(random) - 0.5);
            if (trial % 4 == 1) { // the level, upright and diagonal sides of a pour
                const int kind = static_cast<int>(random() % 3);
                if (kind == 0)
                    dy = 0;
                else if (kind == 1)
                    dx = 0;
                else
                    dy = dx;
            }
            p = QPointF(std::clamp(p.x() + dx, 2.0, 198.0), std::clamp(p.y() + dy, 2.0, 198.0));
            if (trial % 8 == 3)
                p = QPointF(std::round(p.x()) + 0.5, std::round(p.y()) + 0.5);
        }
        line << line.front();
        QPainterPath whole;
        view::AppendLine(line, whole);
        for (int top = 0; top < kBig; top += 13 + trial % 20) {
            const QRect band(0, top, kBig, 5 + trial % 30);
            QPainterPath cut;
            view::AppendLine(line, cut, &band);
            ++bands;
            cut_bands += cut.elementCount() < whole.elementCount();
            EXPECT_EQ(Differing(Stroked(cut, band, kBig), Stroked(whole, band, kBig)), 0)
                << "line " << trial << " in rows " << band.top() << " to " << band.bottom();
        }
    }
    EXPECT_GT(cut_bands, bands / 2);
}

// An arc about (cx, cy) of radius r from angle a0 sweeping sweep, as chords of about a pixel,
// the way outlines of pours and round pads are traced.
QPolygonF Arc(double cx, double cy, double r, double a0, double sweep) {
    QPolygonF line;
    const int chords = std::max(1, static_cast<int>(std::ceil(std::fabs(sweep) * r)));
    for (int k = 0; k <= chords; ++k) {
        const double a = a0 + sweep * k / chords;
        line << QPointF(cx + r * std::cos(a), cy + r * std::sin(a));
    }
    return line;
}

// Lines of sides within a pixel or two: arcs of chords of a pixel, and wanderings of small
// steps heading one way for a while (sides in one octant) and bending now and then, open and
// closed, crossing several bands. Each band shows what the whole line shows there, pixel for
// pixel, and a band through an arc is handed the few chords about it, not the arc from its
// start. (Cut a side or two before the rows, about one band in two thousand of these showed a
// pixel apart.)
TEST(AppendLine, LinesOfShortSidesAreCutCloseToTheRowsAndKeepTheirPixels) {
    constexpr int kBig = 200;
    std::mt19937 random(23);
    std::uniform_real_distribution<double> u(0, 1);
    int bands = 0;
    for (int trial = 0; trial < 600; ++trial) {
        QPolygonF line;
        if (trial % 3 == 0) {
            line = Arc(100 + 10 * u(random), 100 + 10 * u(random), 20 + 70 * u(random),
                       2 * M_PI * u(random), (trial % 2 ? 1.9 : -1.9) * M_PI);
        } else {
            QPointF p(30 + 140 * u(random), 30 + 140 * u(random));
            double heading = 2 * M_PI * u(random);
            const double least = trial % 3 == 1 ? 0.1 : 0.03;
            for (int k = 0; k < 700; ++k) {
                if (k % (40 + trial % 70) == 0)
                    heading = 2 * M_PI * u(random);
                const double way = heading + (u(random) - 0.5) * (trial % 5 == 0 ? 0.7 : 0.2);
                const double step = least + (1 - least) * u(random);
                p = QPointF(std::clamp(p.x() + step * std::cos(way), 3.0, 197.0),
                            std::clamp(p.y() + step * std::sin(way), 3.0, 197.0));
                if (trial % 7 == 2) // corners on Qt's grid of 64ths
                    p = QPointF(std::round(p.x() * 64) / 64, std::round(p.y() * 64) / 64);
                line << p;
            }
        }
        if (trial % 4 == 1)
            line << line.front();
        QPainterPath whole;
        view::AppendLine(line, whole);
        for (int top = trial % 7; top < kBig; top += 9 + trial % 13) {
            const QRect band(0, top, kBig, 3 + trial % 11);
            QPainterPath cut;
            view::AppendLine(line, cut, &band);
            ++bands;
            ASSERT_EQ(Differing(Stroked(cut, band, kBig), Stroked(whole, band, kBig)), 0)
                << "line " << trial << " in rows " << band.top() << " to " << band.bottom();
        }
    }
    EXPECT_GT(bands, 8000);
    // A band of ten rows across a half circle of 90 pixels radius crossing its rows near
    // the end the arc starts from.
    const QPolygonF arc = Arc(100, 100, 90, 0, M_PI);
    const QRect band(0, 30, kBig, 10);
    QPainterPath whole, cut;
    view::AppendLine(arc, whole);
    view::AppendLine(arc, cut, &band);
    EXPECT_EQ(Differing(Stroked(cut, band, kBig), Stroked(whole, band, kBig)), 0);
    EXPECT_LT(cut.elementCount(), 40) << "of " << whole.elementCount();
}

// A closed staircase of level and upright steps within a pixel, heading down the view and back
// up as a copper pour's outline seen whole does, starting at (x, y): no side before the rows
// of a lower band gives a place to start a run, so such a band is handed the line from its
// start.
QPolygonF Staircase(std::mt19937& random, double x, double y, int corners, bool on_grid) {
    std::uniform_real_distribution<double> u(0, 1);
    QPolygonF line;
    QPointF p(x, y);
    double down = 1;
    for (int k = 0; k < corners; ++k) {
        line << p;
        if (k == corners / 2)
            down = -1;
        const double step = 0.15 + 0.8 * u(random);
        if (k % 2 == 0)
            p.rx() += (u(random) < 0.7 ? 1 : -1) * step;
        else
            p.ry() += (u(random) < 0.8 ? down : -down) * step;
        p = QPointF(std::clamp(p.x(), 3.0, 197.0), std::clamp(p.y(), 3.0, 197.0));
        if (on_grid)
            p = QPointF(std::round(p.x() * 8) / 8, std::round(p.y() * 8) / 8);
    }
    // Closed on its first corner given twice, as traced outlines close.
    line << line.front();
    return line;
}

// A pour's outline of level and upright steps within a pixel, running down across many bands
// and back up, starting far above most of them: a level or upright step that moves onto
// another pixel starts a run, so each band is handed the steps about its rows and a few before
// them, not the outline from its start, and shows what the whole outline shows there.
TEST(AppendLine, StaircasesAreHandedTheStepsAboutEachBand) {
    constexpr int kBig = 200;
    std::mt19937 random(41);
    std::uniform_real_distribution<double> u(0, 1);
    for (int trial = 0; trial < 60; ++trial) {
        const QPolygonF line = Staircase(random, 30 + 140 * u(random), 5 + 10 * u(random),
                                         500 + static_cast<int>(random() % 200), trial % 3 == 0);
        QPainterPath whole;
        view::AppendLine(line, whole);
        int handed = 0, near = 0;
        for (int top = 20 + trial % 7; top < kBig; top += 8 + trial % 5) {
            const QRect band(0, top, kBig, 4 + trial % 9);
            QPainterPath cut;
            view::AppendLine(line, cut, &band);
            handed += cut.elementCount();
            // The sides with a corner within a few rows of the band.
            for (int k = 1; k < line.size(); ++k)
                near += std::min(line[k - 1].y(), line[k].y()) < band.bottom() + 6 &&
                        std::max(line[k - 1].y(), line[k].y()) > band.top() - 5;
            ASSERT_EQ(Differing(Stroked(cut, band, kBig), Stroked(whole, band, kBig)), 0)
                << "staircase " << trial << " in rows " << band.top() << " to "
                << band.bottom();
        }
        EXPECT_GT(near, 0) << trial;
        EXPECT_LT(handed, 2 * near) << "staircase " << trial << " of " << whole.elementCount();
    }
}

// Each band shows what the whole staircase shows there, pixel for pixel, and a band above
// the staircase's lowest rows is handed less than the whole line: the sides after the last
// that reaches its rows are left out.
TEST(AppendLine, ClosedStaircasesAreHandedUpToTheirLastSideInTheRows) {
    constexpr int kBig = 200;
    std::mt19937 random(31);
    std::uniform_real_distribution<double> u(0, 1);
    int shortened = 0, bands = 0;
    for (int trial = 0; trial < 300; ++trial) {
        const QPolygonF line = Staircase(random, 20 + 160 * u(random), 5 + 40 * u(random),
                                         200 + static_cast<int>(random() % 400), trial % 3 == 0);
        QPainterPath whole;
        view::AppendLine(line, whole);
        for (int top = trial % 5; top < kBig; top += 7 + trial % 17) {
            const QRect band(0, top, kBig, 2 + trial % 13);
            QPainterPath cut;
            view::AppendLine(line, cut, &band);
            ++bands;
            shortened += cut.elementCount() > 0 && cut.elementCount() < whole.elementCount();
            ASSERT_EQ(Differing(Stroked(cut, band, kBig), Stroked(whole, band, kBig)), 0)
                << "staircase " << trial << " in rows " << band.top() << " to "
                << band.bottom();
        }
    }
    EXPECT_GT(bands, 3000);
    EXPECT_GT(shortened, bands / 8);
}

// A line of many corners laid with its extents is laid as without them, side for side, in
// every band: the runs of sides passed over whole are those that miss the band's rows.
// Closed lines of many corners (pours' outlines: long sides, chords of a pixel, steps within a
// pixel) crossing several bands: the band a line starts in is handed its first sides and its
// last, joined beyond the rows, and the runs between, not the whole line, and every band
// shows what the whole line shows there, pixel for pixel.
TEST(AppendLine, ClosedLinesOfManyCornersAreCutInTheBandTheyStartIn) {
    constexpr int kBig = 200;
    std::mt19937 random(53);
    std::uniform_real_distribution<double> u(0, 1);
    int start_bands = 0, cut_start_bands = 0;
    for (int trial = 0; trial < 300; ++trial) {
        QPolygonF line;
        if (trial % 3 == 0) {
            line = Staircase(random, 20 + 160 * u(random), 20 + 160 * u(random),
                             300 + static_cast<int>(random() % 300), trial % 2 == 0);
        } else if (trial % 3 == 1) {
            line = Arc(100 + 10 * u(random), 100 + 10 * u(random), 40 + 50 * u(random),
                       2 * M_PI * u(random), 2 * M_PI);
            line.back() = line.front();
        } else {
            QPointF p(10 + 180 * u(random), 10 + 180 * u(random));
            for (int k = 0; k < 150 + trial % 250; ++k) {
                line << p;
                const double reach = k % 25 == 0 ? 100 : 0.3 + trial % 4;
                double dx = reach * (u(random) - 0.5), dy = reach * (u(random) - 0.5);
                if (trial % 4 == 1) // the level, upright and diagonal sides of a pour
                    (k % 3 == 0 ? dy : k % 3 == 1 ? dx : dy) = k % 3 == 2 ? dx : 0;
                p = QPointF(std::clamp(p.x() + dx, 2.0, 198.0), std::clamp(p.y() + dy, 2.0, 198.0));
            }
            line << line.front();
        }
        ASSERT_GE(line.size(), LoopExtents::kFewestCorners) << trial;
        QPainterPath whole;
        view::AppendLine(line, whole);
        for (int top = trial % 11; top < kBig; top += 6 + trial % 23) {
            const QRect band(0, top, kBig, 3 + trial % 19);
            QPainterPath cut;
            view::AppendLine(line, cut, &band);
            ASSERT_EQ(Differing(Stroked(cut, band, kBig), Stroked(whole, band, kBig)), 0)
                << "line " << trial << " in rows " << band.top() << " to " << band.bottom();
            if (line.front().y() >= band.top() && line.front().y() <= band.bottom() + 1) {
                ++start_bands;
                cut_start_bands += cut.elementCount() < whole.elementCount();
            }
        }
    }
    EXPECT_GT(start_bands, 200);
    EXPECT_GT(cut_start_bands, start_bands / 2);
}

TEST(AppendLine, LinesLaidWithTheirExtentsAreLaidAsWithout) {
    constexpr int kBig = 200;
    std::mt19937 random(41);
    std::uniform_real_distribution<double> u(0, 1);
    int measured = 0, shorter = 0;
    for (int trial = 0; trial < 120; ++trial) {
        QPolygonF line;
        if (trial % 2 == 0) {
            line = Staircase(random, 20 + 160 * u(random), 5 + 40 * u(random),
                             200 + static_cast<int>(random() % 400), false);
        } else {
            // Long sides up and down the view between short ones, open or closed.
            QPointF p(100, 100);
            for (int k = 0; k < 300 + trial; ++k) {
                line << p;
                const double reach = k % 40 == 0 ? 150 : 1.5;
                p = QPointF(std::clamp(p.x() + reach * (u(random) - 0.5), 2.0, 198.0),
                            std::clamp(p.y() + reach * (u(random) - 0.5), 2.0, 198.0));
            }
            if (trial % 4 == 1)
                line << line.front();
        }
        const LoopExtents extents(line);
        measured += extents.Measured();
        for (int top = trial % 9; top < kBig; top += 11 + trial % 7) {
            const QRect band(0, top, kBig, 4 + trial % 9);
            QPainterPath plain, looked_up;
            view::AppendLine(line, plain, &band);
            view::AppendLine(line, looked_up, &band, &extents);
            ASSERT_EQ(looked_up.elementCount(), plain.elementCount())
                << "line " << trial << " in rows " << band.top();
            for (int i = 0; i < plain.elementCount(); ++i) {
                const QPainterPath::Element a = plain.elementAt(i), b = looked_up.elementAt(i);
                ASSERT_TRUE(a.type == b.type && a.x == b.x && a.y == b.y)
                    << "line " << trial << " in rows " << band.top() << " element " << i;
            }
            shorter += plain.elementCount() < line.size();
        }
    }
    EXPECT_EQ(measured, 120);
    EXPECT_GT(shorter, 1000);
}

// Whether every figure of path is a run of the line's corners, corner for corner: a move to
// one of them and a line to each one after it up to the figure's end.
bool RunsOfCorners(const QPainterPath& path, const QPolygonF& line) {
    for (int i = 0; i < path.elementCount();) {
        int end = i + 1;
        while (end < path.elementCount() && !path.elementAt(end).isMoveTo())
            ++end;
        bool found = false;
        for (int j = 0; !found && j + (end - i) <= line.size(); ++j) {
            found = true;
            for (int k = i; found && k < end; ++k) {
                const QPainterPath::Element e = path.elementAt(k);
                found = e.x == line[j + k - i].x() && e.y == line[j + k - i].y();
            }
        }
        if (!path.elementAt(i).isMoveTo() || !found)
            return false;
        i = end;
    }
    return true;
}

// Lines crossing several bands whose corners come again (the same point, one a hair from it
// that a path's own lines take for the same, one a thousandth of a pixel off) and lines
// reaching far out, open and closed: every band shows what the whole line shows there, and an
// open line is cut into runs of its corners, each corner kept (a path's line to the point it
// stands on adds nothing: laid so, 7 bands of these 1 776 showed a pixel other
// than the whole line).
TEST(AppendLine, RunsKeepEveryCornerOfLinesWhoseCornersComeAgain) {
    constexpr int kBig = 200;
    std::mt19937 random(57);
    std::uniform_real_distribution<double> u(0, 1);
    const double agains[] = {0, 1e-13, 1e-3};
    int repeats = 0, cut_bands = 0;
    for (int trial = 0; trial < 150; ++trial) {
        QPolygonF line;
        QPointF p(30 + 140 * u(random), 5);
        for (int k = 0; k < 160; ++k) {
            const double reach = k % 25 == 0 ? 60 : 2.5;
            p = QPointF(std::clamp(p.x() + reach * (u(random) - 0.5), 3.0, 197.0),
                        std::clamp(p.y() + reach * (u(random) - 0.2), 3.0, 197.0));
            line << p;
            if (k % 5 == trial % 5) {
                const double again = agains[(k + trial) % 3];
                line << p + QPointF(again, again * (k % 2));
                ++repeats;
            }
        }
        if (trial % 10 == 3) // a corner far beyond the view
            line[line.size() / 2] = QPointF(100, 1e11);
        const bool closed = trial % 3 == 1;
        if (closed)
            line << line.front();
        QPainterPath whole;
        view::AppendLine(line, whole);
        for (int top = trial % 7; top < kBig; top += 13 + trial % 11) {
            const QRect band(0, top, kBig, 4 + trial % 9);
            QPainterPath cut;
            view::AppendLine(line, cut, &band);
            EXPECT_EQ(Differing(Stroked(cut, band, kBig), Stroked(whole, band, kBig)), 0)
                << "line " << trial << " in rows " << band.top();
            if (!closed) {
                EXPECT_TRUE(RunsOfCorners(cut, line))
                    << "line " << trial << " in rows " << band.top();
            }
            cut_bands += cut.elementCount() < whole.elementCount();
        }
    }
    EXPECT_GT(repeats, 4000);
    EXPECT_GT(cut_bands, 1000);
}

// How far along their longer way the sides of path run, in pixels: what Qt's one-pixel stroker
// steps over.
double StrokedLength(const QPainterPath& path) {
    double length = 0;
    for (int i = 1; i < path.elementCount(); ++i) {
        const QPainterPath::Element a = path.elementAt(i - 1), b = path.elementAt(i);
        if (!b.isMoveTo())
            length += std::max(std::fabs(b.x - a.x), std::fabs(b.y - a.y));
    }
    return length;
}

// Lines of long upright sides (tracks, the edges of pours and pads) between short slanting and
// level ones, open and closed, some running out of the image above and below it: laid for a
// band of the image, the upright sides starting and ending runs are cut a few rows past the
// band, and every band shows what the whole line shows there, pixel for pixel, with far fewer
// pixels for the stroker to step over.
TEST(AppendLine, UprightSidesCutPastTheBandKeepTheirPixels) {
    constexpr int kBig = 200;
    const QRect image(0, 0, kBig, kBig);
    std::mt19937 random(71);
    std::uniform_real_distribution<double> u(0, 1);
    double cut_length = 0, laid_length = 0;
    for (int trial = 0; trial < 400; ++trial) {
        QPolygonF line;
        QPointF p(10 + 180 * u(random), 10 + 180 * u(random));
        const double reach = trial % 4 == 3 ? 320 : 190; // past the image's top and bottom
        for (int k = 0; k < 6 + trial % 40; ++k) {
            line << p;
            switch (static_cast<int>(random() % 4)) {
            case 0: // upright, far
                p.ry() = (kBig - reach) / 2 + reach * u(random);
                break;
            case 1: // level
                p.rx() = std::clamp(p.x() + 40 * (u(random) - 0.5), 2.0, 198.0);
                break;
            case 2: // a short step within a pixel or two
                p += QPointF(2 * (u(random) - 0.5), 2 * (u(random) - 0.5));
                break;
            default: // slanting
                p = QPointF(std::clamp(p.x() + 60 * (u(random) - 0.5), 2.0, 198.0),
                            std::clamp(p.y() + 60 * (u(random) - 0.5), 2.0, 198.0));
            }
            if (trial % 5 == 1) // corners on Qt's grid of 64ths
                p = QPointF(std::round(p.x() * 64) / 64, std::round(p.y() * 64) / 64);
        }
        line << p;
        if (trial % 3 == 1)
            line << line.front();
        QPainterPath whole;
        view::AppendLine(line, whole);
        for (int top = trial % 11; top < kBig; top += 14 + trial % 17) {
            const QRect band(0, top, kBig, 5 + trial % 13);
            QPainterPath cut, laid;
            view::AppendLine(line, cut, &band, nullptr, &image);
            view::AppendLine(line, laid, &band);
            ASSERT_EQ(Differing(Stroked(cut, band, kBig), Stroked(whole, band, kBig)), 0)
                << "line " << trial << " in rows " << band.top() << " to " << band.bottom();
            cut_length += StrokedLength(cut);
            laid_length += StrokedLength(laid);
        }
    }
    EXPECT_LT(cut_length, 0.6 * laid_length);
}

TEST(AppendLine, AClosedLineMissingTheRowsIsLeftOut) {
    const QRect above(0, 0, kSize, 15); // the circle's top is at row 20
    QPainterPath cut;
    view::AppendLine(Circle(), cut, &above);
    EXPECT_TRUE(cut.isEmpty());
}

TEST(AppendLoops, LoopsMissingTheRowsAreLeftOut) {
    view::Loops loops;
    view::AddDisc(QPointF(40, 20), 10, false, loops);
    view::AddDisc(QPointF(90, 80), 12, false, loops);
    view::AddDisc(QPointF(60, 140), 9, false, loops);
    const QRect band(0, 70, kSize, 20);
    QPainterPath whole, cut;
    view::AppendLoops(loops, whole);
    view::AppendLoops(loops, cut, &band);
    EXPECT_EQ(cut.elementCount(), loops[1].size() + 1); // the middle loop, closed
    EXPECT_EQ(Differing(Stroked(cut, band), Stroked(whole, band)), 0);
}

// The elements a path holds after the loops are laid into it one after the other, as the
// view's areas lay them.
int ElementsOfPath(const std::vector<QPolygonF>& loops) {
    QPainterPath path;
    for (const QPolygonF& loop : loops) {
        path.addPolygon(loop);
        path.closeSubpath();
    }
    return path.elementCount();
}

TEST(LoopElementCount, CountsWhatAPathOfTheLoopsHolds) {
    const double hair = 1e-14;
    const std::vector<std::vector<QPolygonF>> cases = {
        {QPolygonF({{0, 0}, {10, 0}, {10, 5}})},
        {QPolygonF({{0, 0}, {10, 0}, {10, 5}, {0, 0}})},
        {QPolygonF({{3, 4}, {10, 0}, {10, 5}, {3 + 3 * hair, 4 - 4 * hair}})},
        {QPolygonF({{0, 0}, {10, 0}, {10, 5}, {hair, 0}})},
        {QPolygonF({{-7.5, 2}, {-7.5, 2}, {1, 1}, {-7.5, 2}}), QPolygonF({{5, 5}, {6, 6}})},
        {QPolygonF({{1, 1}, {1, 1}}), QPolygonF({{2, 2}, {3, 2}, {3, 3}}),
         QPolygonF({{0, 0}, {4, 0}, {4, 4}, {0, 4}, {0, 0}})},
    };
    for (std::size_t c = 0; c < cases.size(); ++c) {
        view::LoopElementCount count;
        for (const QPolygonF& loop : cases[c])
            ASSERT_TRUE(count.Add(loop)) << "case " << c;
        EXPECT_EQ(count.Count(), ElementsOfPath(cases[c])) << "case " << c;
    }
    // Loops of traced figures: chords of arcs, corners repeated, closed or not.
    std::mt19937 random(7);
    std::uniform_real_distribution<double> at(-500, 500);
    std::uniform_int_distribution<int> corners(2, 40), way(0, 3);
    std::vector<QPolygonF> loops;
    view::LoopElementCount count;
    for (int i = 0; i < 300; ++i) {
        QPolygonF loop;
        for (int k = corners(random); k > 0; --k)
            loop << (way(random) == 0 && !loop.isEmpty() ? loop.back()
                                                         : QPointF(at(random), at(random)));
        if (way(random) == 0)
            loop << loop.front();
        loops.push_back(loop);
        ASSERT_TRUE(count.Add(loop));
    }
    EXPECT_EQ(count.Count(), ElementsOfPath(loops));
}

TEST(LoopElementCount, LoopsWithoutAPlainCountAreRefused) {
    const double nan = std::nan("");
    const QPolygonF refused[] = {QPolygonF(), QPolygonF({{1, 2}}),
                                 QPolygonF({{0, 0}, {nan, 1}, {2, 2}}),
                                 QPolygonF({{0, 0}, {1, INFINITY}, {2, 2}})};
    for (const QPolygonF& loop : refused) {
        view::LoopElementCount count;
        EXPECT_FALSE(count.Add(loop)) << loop.size() << " points";
        EXPECT_EQ(count.Count(), 0);
    }
}

} // namespace
