// Area hatching and its scan-line fill: hatch lines inside the areas under the even-odd rule, at
// an angle, with progress and cancel; keep-outs and their orientation; the copper-free area of
// a corpus board hatched outside every copper keep-out.

#include "Utils/area_hatching.h"
#include "Utils/copper_keepouts.h"
#include "Utils/gerber274x.h"
#include "Utils/inch_factor.h"
#include "Utils/scanline_fill.h"

#include "platform/user_services.h"
#include "usrcl/geometric2/chain_area.h"
#include "usrcl/geometric2/chain_conversion.h"
#include "usrcl/geometric2/composite2_measures.h"
#include "usrcl/math/constants.h"

#include <gtest/gtest.h>

#include <boost/variant.hpp>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <stdexcept>

namespace {

namespace fs = std::filesystem;
using usrcl::geometric::dcomposite2;
using usrcl::geometric::dpoint2;
using usrcl::geometric::drect2;
using polyarc = usrcl::geometric::polyarc2<double>;

// One hatch line, kept in the direction in which it is drawn, from a to b; several tests check
// that direction.
struct Segment {
    dpoint2 a;
    dpoint2 b;
};

// Unpacks a hatching result, a group of open chains with two vertices each. A figure that is no
// group yields an empty list, while a group member that is not a chain makes boost::get throw.
std::vector<Segment> segments_of(const dcomposite2& figure) {
    std::vector<Segment> out;
    const auto* group = boost::get<dcomposite2::group_type>(&figure.variant);
    if (group == nullptr)
        return out;
    for (const auto& member : *group) {
        const auto& chain = boost::get<polyarc>(member.variant);
        EXPECT_EQ(chain.arcs.size(), 2u);
        EXPECT_FALSE(chain.closed);
        out.push_back({chain.arcs[0].point0(), chain.arcs[1].point0()});
    }
    return out;
}

dcomposite2 square(double x0, double y0, double x1, double y1, bool negative = false) {
    polyarc outline;
    cutils::rect_to_polyarc2(drect2(x0, y0, x1, y1), true, negative, outline);
    return dcomposite2(outline);
}

std::vector<Segment> hatch(const std::vector<dcomposite2>& areas, double angle, double pitch) {
    // hatch_areas reports progress to the installed user services. The services are declared
    // before the scope that installs them, so they are destroyed after it.
    platform::ScriptedUserServices services;
    platform::ScopedUserServices scope(services);
    dcomposite2 out;
    EXPECT_TRUE(cutils::hatch_areas(areas, angle, pitch, out));
    return segments_of(out);
}

TEST(AreaHatching, HatchesAroundAHoleAndLeavesOverlapsFree) {
    // A 10 x 10 square with a 2 x 2 hole in the middle (given counter-clockwise, as a clear
    // outline it is turned clockwise), and on its own a pair of overlapping squares.
    dcomposite2 area = square(0, 0, 10, 10);
    area.push_back(square(4, 4, 6, 6, true));
    // Ten scan lines meet the square. Only y = 4.999 and 5.999 pass through the hole and break in
    // two, giving 8 + 2 * 2 = 12 lines; y = 3.999 still runs just below the hole.
    const auto holed = hatch({area}, 0.0, 1.0);
    // The first line lies 0.001 below the area and meets nothing; then y = 0.999 ... 9.999.
    ASSERT_EQ(holed.size(), 12u);
    std::size_t split = 0;
    for (const auto& s : holed) {
        EXPECT_DOUBLE_EQ(s.a.y(), s.b.y());
        EXPECT_LT(s.a.x(), s.b.x());
        const bool through_hole = s.a.y() > 4 && s.a.y() < 6;
        if (through_hole) {
            ++split;
            EXPECT_TRUE((s.a.x() == 0 && s.b.x() == 4) || (s.a.x() == 6 && s.b.x() == 10));
        } else {
            EXPECT_EQ(s.a.x(), 0);
            EXPECT_EQ(s.b.x(), 10);
        }
    }
    EXPECT_EQ(split, 4u);
    EXPECT_NEAR(holed.front().a.y(), 0.999, 1e-12);

    // Scan lines at y = 0.499 and 0.999 hit the squares. Between x = 1 and 2 a point lies in both,
    // an even count, so each scan line leaves that stretch out and gives two pieces: 2 * 2 = 4.
    const auto pair = hatch({square(0, 0, 2, 1), square(1, 0, 3, 1)}, 0.0, 0.5);
    ASSERT_EQ(pair.size(), 4u);
    for (const auto& s : pair)
        EXPECT_TRUE((s.a.x() == 0 && s.b.x() == 1) || (s.a.x() == 2 && s.b.x() == 3));
}

TEST(AreaHatching, QuarterTurnGivesVerticalLinesFromTheRight) {
    // Hatching works as if the area were turned by the angle, cut by horizontal lines and turned
    // back. A turn by -90 degrees takes (x, y) to (y, -x), so the lowest scan line at -2.001
    // becomes x = 2.001. The next ones follow leftwards at 1.501, 1.001, 0.501 and 0.001, each
    // drawn upwards.
    const auto lines = hatch({square(0, 0, 2, 4)}, -usrcl::math::pi<double> / 2, 0.5);
    ASSERT_EQ(lines.size(), 4u);
    // Any value right of the square will do, so that the first comparison passes.
    double last_x = 3;
    for (const auto& s : lines) {
        EXPECT_NEAR(s.a.x(), s.b.x(), 1e-12);
        EXPECT_LT(s.a.x(), last_x);
        last_x = s.a.x();
        EXPECT_NEAR(s.a.y(), 0, 1e-12);
        EXPECT_NEAR(s.b.y(), 4, 1e-12);
    }
    EXPECT_NEAR(lines.front().a.x(), 1.501, 1e-12); // 2.001 runs beside the area
}

TEST(AreaHatching, DiscIsCutByItsArcs) {
    const dcomposite2 disc(usrcl::geometric::dcircle2(dpoint2(1, -2), 1.0, true, false));
    const auto lines = hatch({disc}, 0.3, 0.05);
    // The diameter of 2 at a pitch of 0.05 gives about 40 lines; the lower bound leaves room for
    // where the first one falls.
    ASSERT_GT(lines.size(), 30u);
    for (const auto& s : lines) {
        // Each line is a chord: its ends lie on the circle.
        EXPECT_NEAR(usrcl::geometric::norm(s.a - dpoint2(1, -2)), 1.0, 1e-9);
        EXPECT_NEAR(usrcl::geometric::norm(s.b - dpoint2(1, -2)), 1.0, 1e-9);
    }
}

TEST(AreaHatching, ProgressCancelAndBadInput) {
    {
        platform::ScriptedUserServices services;
        platform::ScopedUserServices scope(services);
        dcomposite2 out;
        polyarc open;
        cutils::rect_to_polyarc2(drect2(0, 0, 1, 1), false, false, open);
        // An open chain encloses nothing. The call still succeeds, with an empty result and
        // without showing any progress.
        open.closed = false;
        EXPECT_TRUE(cutils::hatch_areas({dcomposite2(open)}, 0.0, 0.1, out));
        EXPECT_TRUE(out.empty());
        EXPECT_TRUE(services.progress().empty());

        // Nothing was recorded by the call before, so the steps gathered below belong to this run
        // alone.
        EXPECT_TRUE(cutils::hatch_areas({square(0, 0, 1, 1)}, 0.0, 0.1, out));
        std::vector<std::string> steps;
        for (const auto& e : services.progress())
            if (e.kind == platform::ScriptedUserServices::ProgressEvent::Step &&
                (steps.empty() || steps.back() != e.text))
                steps.push_back(e.text);
        // Order of the distinct step texts; the loop above has merged successive repeats of the
        // same text.
        const std::vector<std::string> expected = {"phase1",          "phase2",
                                                   "tool 1/1 phase3", "tool 1/1 phase4",
                                                   "tool 1/1 phase5", "complete"};
        EXPECT_EQ(steps, expected);
        EXPECT_EQ(services.progress().back().kind,
                  platform::ScriptedUserServices::ProgressEvent::End);
    }
    // Cancels at three different points of a run over a much larger square, so that the run is
    // still going when each one comes.
    for (int cancel_at : {5, 20, 62}) {
        platform::ScriptedUserServices services;
        platform::ScopedUserServices scope(services);
        services.cancel_at(cancel_at);
        // The output starts filled, so the emptiness check proves that a cancelled run clears it
        // instead of leaving old lines behind.
        dcomposite2 out = square(0, 0, 1, 1);
        EXPECT_FALSE(cutils::hatch_areas({square(0, 0, 50, 50)}, 0.0, 0.1, out)) << cancel_at;
        EXPECT_TRUE(out.empty()) << cancel_at;
    }
    dcomposite2 out;
    // NaN compares false with everything, so a test for pitch <= 0 alone would let it through; it
    // has to be refused as well.
    for (double pitch : {0.0, -1.0, std::nan("")})
        EXPECT_THROW(cutils::hatch_areas({square(0, 0, 1, 1)}, 0.0, pitch, out),
                     std::invalid_argument);
}

TEST(HatchKeepouts, TurnsAndOrientsTheirFigures) {
    cutils::keepouts_type list;
    const dcomposite2 dot(usrcl::geometric::dcircle2(dpoint2(1, 0), 0.5, true, false));
    // A quarter turn about the origin takes the corner (1, 0) to (0, 1), which is where the stored
    // figure must begin.
    cutils::push_keepout(square(1, 0, 2, 1), 0, usrcl::math::pi<double> / 2, true, false, list);
    std::vector<polyarc> turned;
    usrcl::geometric::transform_to_polyarc2s(list[0].figure(), turned);
    ASSERT_EQ(turned.size(), 1u);
    EXPECT_NEAR(turned[0].arcs[0].point0().x(), 0, 1e-12);
    EXPECT_NEAR(turned[0].arcs[0].point0().y(), 1, 1e-12);

    const dcomposite2 ccw = square(0, 0, 1, 1);
    // The same counter-clockwise unit square goes in twice and only the last flag differs. With
    // false it is stored clockwise, signed area -1; with true it stays counter-clockwise, +1. The
    // tests below pass true for the outer boundary and false for what is cut out of it.
    cutils::push_keepout(ccw, 1, 0.0, true, false, list);
    cutils::push_keepout(ccw, 1, 0.0, true, true, list);
    const auto area_of = [](const dcomposite2& f) {
        std::vector<polyarc> chains;
        usrcl::geometric::transform_to_polyarc2s(f, chains);
        return usrcl::geometric::area(chains.at(0));
    };
    EXPECT_NEAR(area_of(list[1].figure()), -1.0, 1e-12);
    EXPECT_NEAR(area_of(list[2].figure()), 1.0, 1e-12);
    // The second argument is checked: 0 and 1 are accepted above, while 2 throws.
    EXPECT_THROW(cutils::push_keepout(ccw, 2, 0.0, true, false, list), std::invalid_argument);

    dcomposite2 group = dot;
    // Adding to a single figure turns it into a group whose first member is the old figure.
    group.push_back(ccw);
    // Source and target are the same object, so the reversal must work in place. The disc has to
    // remain a circle and not become a chain, and the square's area changes sign.
    cutils::inverse(group, group);
    const auto& members = boost::get<dcomposite2::group_type>(group.variant);
    ASSERT_EQ(members.size(), 2u);
    EXPECT_EQ(members[0].variant.which(), dot.variant.which());
    EXPECT_NEAR(area_of(members[1]), -1.0, 1e-12);
}

TEST(ScanLineFill, KeepsClearOfOverlappingKeepouts) {
    // A 10 x 2 strip to fill with two overlapping keep-out discs and a third one drawn
    // clockwise: winding keeps all three free, whatever their direction.
    cutils::keepouts_type list;
    // The strip itself goes in as the outer boundary, with the last flag true; the entries after
    // it pass false.
    cutils::push_keepout(square(0, 0, 10, 2), 0, 0.0, true, true, list);
    cutils::push_keepout(dcomposite2(cutils::stroke_outline(dpoint2(2, 1), dpoint2(3, 1), 0.5)), 0,
                         0.0, true, false, list);
    cutils::push_keepout(dcomposite2(usrcl::geometric::dcircle2(dpoint2(3.5, 1), 0.5, true, false)),
                         0, 0.0, true, false, list);
    dcomposite2 cw = square(6, 0.5, 7, 1.5);
    cutils::inverse(cw, cw);
    cutils::push_keepout(cw, 0, 0.0, true, false, list);
    dcomposite2 out;
    // Even-odd counting would not do here. The point (3.2, 1) lies in the strip, the stroke and
    // the disc, three outlines, and an odd count would hatch it although two keep-outs cover it.
    ASSERT_TRUE(cutils::fill_xlines(list, drect2(0, 0, 10, 2), 0.0, 0.25, out, {},
                                    cutils::fill_rule::outside_keepouts));
    const auto lines = segments_of(out);
    for (const auto& s : lines) {
        const double y = s.a.y();
        // The strict bounds leave out the scan lines at y = 0.5 and 1.5, which only touch the
        // keep-outs and may run past them.
        if (y > 0.5 && y < 1.5) {
            // Three stretches: left of the strokes, between them and the square, right of it.
            EXPECT_TRUE(s.b.x() <= 2.0 || s.a.x() >= 3.5 || s.a.x() >= 7.0);
            EXPECT_FALSE(s.a.x() < 6.5 && s.b.x() > 6.5);
            EXPECT_FALSE(s.a.x() < 3.0 && s.b.x() > 3.0);
        }
    }
    // Comparing with == works because steps of 0.25 are exact in binary. fill_xlines puts a line
    // right at y = 1, without the 0.001 offset seen with hatch_areas. That line has three pieces:
    // left of the stroke, from the disc to the square at x = 6, and from x = 7 to the strip's end.
    const std::size_t through = static_cast<std::size_t>(
        std::count_if(lines.begin(), lines.end(), [](const Segment& s) { return s.a.y() == 1.0; }));
    EXPECT_EQ(through, 3u);
}

// Distance from p to the segment a-b.
double distance_to(const dpoint2& p, const dpoint2& a, const dpoint2& b) {
    const dpoint2 d = b - a;
    const double len2 = d.x() * d.x() + d.y() * d.y();
    // Position of the nearest point along a-b as a fraction, held to 0..1 so that points past an
    // end measure to that end. For a segment from (0, 0) to (10, 0) and p = (12, 0), 1.2 becomes 1
    // and the distance is 2. A segment of no length, as stored for round pads, gives the distance
    // to a.
    double t = len2 > 0 ? ((p.x() - a.x()) * d.x() + (p.y() - a.y()) * d.y()) / len2 : 0.0;
    t = std::clamp(t, 0.0, 1.0);
    return usrcl::geometric::norm(p - (a + d * t));
}

TEST(AreaHatchingCorpus, CopperFreeAreaKeepsTheToolOffTheCopper) {
    const fs::path dir = fs::path(QX_CORPUS_DIR) / "kicad/ecc83-pp/rs274x";
    if (!fs::is_directory(dir))
        GTEST_SKIP() << "corpus not found at " << QX_CORPUS_DIR;
    platform::ScriptedUserServices services;
    platform::ScopedUserServices scope(services);
    cutils::TGerber274x set;
    ASSERT_TRUE(set.LoadFromFile((dir / "ecc83-pp-F_Cu.gbr").string()));
    set.ConvertGData();
    std::vector<cutils::TGeometricDatasComposite> layers;
    std::vector<cutils::TRegionPair> pairs;
    // Scales the geometry to millimetres whatever unit the file uses, so the tool size, margins
    // and tolerances below are millimetres too.
    set.BuildGeometry(cutils::MillimetreFactor(set.Param().inch), layers, pairs, false);
    ASSERT_FALSE(layers.empty());

    // Copper strokes and round pads, as segments and discs, for the independent check.
    struct Copper {
        dpoint2 a, b;
        double r;
    };
    std::vector<Copper> copper;
    drect2 board;
    // Until the first point arrives the board rectangle holds no real extent; merging with it
    // could pull in a place where there is no copper.
    bool have = false;
    const auto extend = [&](const dpoint2& p) {
        board =
            have
                ? drect2(std::min(board.corner0().x(), p.x()), std::min(board.corner0().y(), p.y()),
                         std::max(board.corner1().x(), p.x()), std::max(board.corner1().y(), p.y()))
                : drect2(p, p);
        have = true;
    };
    for (const auto& f : layers[0].figures) {
        // The first value serves as an index into the apertures. A negative one would become a
        // huge unsigned number and make at() throw.
        if (f.first < 0 || f.second)
            continue;
        const auto& ap = set.Apertures().at(static_cast<std::size_t>(f.first));
        if (f.third.kind() == cutils::TComposite2Prim::kFlash) {
            // Only round flashes enter the distance check, as segments of no length, but flashes
            // of the other shapes still widen the board.
            if (ap.kind == cutils::apCircle)
                copper.push_back({f.third.flash().point, f.third.flash().point, ap.size1 / 2});
            extend(f.third.flash().point);
        } else if (f.third.kind() == cutils::TComposite2Prim::kChain && !f.third.chain().filled &&
                   ap.kind == cutils::apCircle) {
            const auto& arcs = f.third.chain().arcs;
            // Written as i + 1 < size because size() - 1 would wrap around for an empty chain.
            // Only edges between two corners are taken, as distance_to handles straight segments
            // only.
            for (std::size_t i = 0; i + 1 < arcs.size(); ++i)
                if (arcs[i].radius == 0 && arcs[i + 1].radius == 0)
                    copper.push_back({arcs[i].point0(), arcs[i + 1].point0(), ap.size1 / 2});
            for (const auto& v : arcs)
                extend(v.point0());
        }
    }
    // With an empty list the clearance loops below would pass without checking anything.
    ASSERT_GT(copper.size(), 10u);
    // Leaves a 2 mm border of free board around the copper, so that there is area to hatch on all
    // sides.
    usrcl::geometric::inflate(board, 2.0, 2.0, board);

    const double tool = 0.2;
    const double pitch = tool * 0.8; // 20 % overlap
    for (double angle : {0.0, 0.5}) {
        cutils::keepouts_type keepouts;
        polyarc outline;
        cutils::rect_to_polyarc2(board, true, false, outline);
        // The boundary and the copper are turned by the same angle that fill_xlines receives,
        // while the board rectangle is passed unturned; the three must agree or the lines miss the
        // figures.
        cutils::push_keepout(dcomposite2(outline), 0, angle, true, true, keepouts);
        // Growing the copper by the tool radius, 0.1, lets the tool's centre run along the
        // keep-out's edge while the tool itself just touches the copper.
        cutils::copper_keepouts(layers[0], set.Apertures(), tool / 2, angle, keepouts);
        dcomposite2 out;
        ASSERT_TRUE(cutils::fill_xlines(keepouts, board, angle, pitch, out, {},
                                        cutils::fill_rule::outside_keepouts));
        const auto lines = segments_of(out);
        ASSERT_GT(lines.size(), 100u);
        // No hatch line comes nearer than the tool radius to a copper stroke or pad.
        double hatched = 0;
        for (const auto& s : lines) {
            hatched += usrcl::geometric::norm(s.b - s.a);
            const double len = usrcl::geometric::norm(s.b - s.a);
            // Rounds down but never below 1, which avoids dividing by zero on very short lines.
            // Both ends are always sampled, and the spacing stays under 0.04: a length of 0.039
            // gives a single step.
            const int steps = std::max(1, static_cast<int>(len / 0.02));
            for (int k = 0; k <= steps; ++k) {
                const dpoint2 p = s.a + (s.b - s.a) * (static_cast<double>(k) / steps);
                for (const auto& c : copper)
                    ASSERT_GE(distance_to(p, c.a, c.b), c.r + tool / 2 - 1e-6)
                        << "angle " << angle << " at " << p.x() << "," << p.y();
            }
        }
        if (angle == 0.0) {
            // Coverage: every point of a scan line that is farther than the tool radius from
            // the copper lies on a hatch line of that scan line.
            std::map<double, std::vector<Segment>> by_line;
            // Grouping by the exact y works only for the unturned run, where all pieces of a scan
            // line share one y value.
            for (const auto& s : lines)
                by_line[s.a.y()].push_back(s);
            ASSERT_GT(by_line.size(), 10u);
            for (const auto& [y, stretch] : by_line) {
                // Begins slightly inside the border so that no sample falls on the board's edge,
                // where coverage could go either way.
                for (double x = board.corner0().x() + 0.01; x < board.corner1().x(); x += 0.25) {
                    const dpoint2 p(x, y);
                    bool free = true;
                    // The small margin is added here but subtracted in the clearance check above,
                    // so points right at the limit are judged by neither.
                    for (const auto& c : copper)
                        free = free && distance_to(p, c.a, c.b) > c.r + tool / 2 + 1e-6;
                    if (!free)
                        continue;
                    const bool covered =
                        std::any_of(stretch.begin(), stretch.end(),
                                    [&](const Segment& s) { return s.a.x() <= x && x <= s.b.x(); });
                    // Pads of other shapes are kept out by their own outlines, not checked here.
                    if (!covered) {
                        bool near_other_copper = false;
                        for (const auto& f : layers[0].figures)
                            if (f.third.kind() == cutils::TComposite2Prim::kFlash &&
                                usrcl::geometric::norm(f.third.flash().point - p) < 3.5)
                                near_other_copper = true;
                        EXPECT_TRUE(near_other_copper) << "uncovered at " << x << "," << y;
                    }
                }
            }
        }
        // Coverage: the hatched length is the board's free area over the pitch, less what
        // the copper and its clearance take; every line runs through the free board.
        const double width = board.corner1().x() - board.corner0().x();
        const double height = board.corner1().y() - board.corner0().y();
        // Length times pitch approximates the hatched area. At most height / pitch + 1 level lines
        // of full width fit, which gives the upper bound of width * height + width * pitch; the
        // lower bound asks for at least half the board.
        EXPECT_GT(hatched * pitch, 0.5 * width * height) << angle;
        EXPECT_LT(hatched * pitch, width * height + width * pitch) << angle;
    }
}

} // namespace
