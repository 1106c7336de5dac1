// The patterns' caches refreshed together: with helper threads every live pattern's box,
// outline edges and edge boxes are those reading it alone on the calling thread gives, and
// nothing stays stale.

#include "database_fixture.h"
#include "narrow_figures.h"

#include "mware/pattern_caches.h"
#include "platform/processor_count.h"

#include <cmath>
#include <cstring>
#include <random>
#include <vector>

namespace {

using namespace db_test;

constexpr int artwork = 1, top = 1, bottom = 2;

// Compares the stored bytes rather than the values, so 0.0 and -0.0 differ and a NaN equals
// itself; the == operator would decide both the other way.
bool same_bits(double a, double b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

bool same_rect(const geo::rect2<double>& a, const geo::rect2<double>& b) {
    return same_bits(a.corner0().x(), b.corner0().x()) &&
           same_bits(a.corner0().y(), b.corner0().y()) &&
           same_bits(a.corner1().x(), b.corner1().x()) &&
           same_bits(a.corner1().y(), b.corner1().y());
}

// What a pattern's cache holds, copied out.
struct cached {
    // What get_rect_hull returned; expect_same looks at bounds only when this is true.
    bool extent = false;
    geo::rect2<double> bounds;
    std::vector<int> edge_kinds;
    // The hulls are worked out in read, one per edge, while rects are the boxes the pattern itself
    // hands out; comparing both shows whether a difference lies in the edges or in their boxes.
    std::vector<geo::rect2<double>> edge_hulls, rects;
};

// The result is a copy, so it outlives a later invalidate and the same pattern can be read twice
// and compared.
cached read(const pattern& p) {
    cached c;
    c.extent = p.get_rect_hull(c.bounds);
    for (const auto& e : p.edges()) {
        c.edge_kinds.push_back(e.which());
        geo::rect2<double> r;
        geo::edge_rect_hull(e, r);
        c.edge_hulls.push_back(r);
    }
    c.rects.assign(p.rects().begin(), p.rects().end());
    return c;
}

// A failed ASSERT leaves this function but not the calling loop, so the remaining patterns are
// still compared. The size check has to come before the loop, which indexes both sides by the
// entries of a. The number k names the pattern in the messages.
void expect_same(const cached& a, const cached& b, std::size_t k) {
    ASSERT_EQ(a.extent, b.extent) << k;
    if (a.extent) {
        EXPECT_TRUE(same_rect(a.bounds, b.bounds)) << k;
    }
    ASSERT_EQ(a.edge_kinds, b.edge_kinds) << k;
    ASSERT_EQ(a.rects.size(), b.rects.size()) << k;
    for (std::size_t e = 0; e < a.rects.size(); ++e) {
        EXPECT_TRUE(same_rect(a.edge_hulls[e], b.edge_hulls[e])) << k << " " << e;
        EXPECT_TRUE(same_rect(a.rects[e], b.rects[e])) << k << " " << e;
    }
}

class pattern_caches : public database_fixture {
public:
    // Tracks, arcs and flashes with the board's pens and pen-less circles and outlines at
    // seeded places, on both layers; every tenth track deleted.
    void add_seeded(int count) {
        // The fixed seed repeats the engine's sequence from run to run. How it becomes coordinates
        // also depends on the standard library and on the order in which arguments are evaluated,
        // so the tests count patterns or compare two readings and expect no coordinates.
        std::mt19937_64 random(31);
        std::uniform_real_distribution<double> place(0.0, 60.0), step(0.2, 3.0), angle(0.0, 6.0);
        for (int i = 0; i < count; ++i) {
            // The layer goes by i % 2 and the figure by i % 5, so ten steps bring each of the five
            // figures once to each layer.
            const int layer_handle = i % 2 == 0 ? top : bottom;
            const double x = place(random), y = place(random);
            switch (i % 5) {
            case 0: {
                const long id = add(artwork, layer_handle,
                                    track(x, y, x + step(random), y - step(random)), round_pen);
                // Tracks come at i = 0, 5, 10 and so on, so this takes every second track, all on
                // the top layer: 600 of 6000 figures, which leaves 5400 live.
                if (i % 10 == 0)
                    erase(artwork, layer_handle, id);
                break;
            }
            case 1:
                add(artwork, layer_handle, flash(x, y, angle(random)), rectangle_pen);
                break;
            case 2: {
                const double a0 = angle(random);
                add(artwork, layer_handle, arc_track(1.0 + x / 3, a0, a0 + step(random)),
                    round_pen);
                break;
            }
            case 3:
                add(artwork, layer_handle, circle(x, y, step(random)));
                break;
            default:
                add(artwork, layer_handle,
                    corners({{x, y}, {x + 2, y}, {x + 2, y + step(random)}, {x, y + 1}}, true,
                            true));
            }
        }
    }

    // Top comes first, then bottom, each in the layer's own order, so an index means the same
    // pattern in two passes. The pointers lead to the layers' own patterns, so collect them after
    // the last figure is added.
    std::vector<const pattern*> live_patterns() {
        std::vector<const pattern*> out;
        for (const int handle : {top, bottom})
            for (const pattern& p : layer(artwork, handle).patterns())
                if (mware::is_live(p.prop()))
                    out.push_back(&p);
        return out;
    }
};

TEST_F(pattern_caches, HelpersRefreshEveryLivePatternAsReadingItAloneDoes) {
    add_seeded(6000);
    mware::RefreshStalePatternCaches(db.main_model, 5);
    const std::vector<const pattern*> live = live_patterns();
    ASSERT_GT(live.size(), 5000u);
    std::vector<cached> shared;
    for (const pattern* p : live) {
        // Asked before read, which could itself refresh a stale pattern and hide that the helpers
        // missed it.
        EXPECT_FALSE(p->stale());
        shared.push_back(read(*p));
    }
    // Made stale again and read one by one on this thread: the same caches, bit for bit.
    for (const int handle : {top, bottom})
        for (pattern& p : layer(artwork, handle).patterns())
            p.invalidate();
    for (std::size_t k = 0; k < live.size(); ++k)
        expect_same(shared[k], read(*live[k]), k);
}

TEST_F(pattern_caches, ADeletedPatternIsLeftAsItWas) {
    add_seeded(100);
    // With a count of 2 even 100 figures are refreshed; the next test passes no count and finds as
    // many figures left stale.
    mware::RefreshStalePatternCaches(db.main_model, 2);
    for (const int handle : {top, bottom})
        for (const pattern& p : layer(artwork, handle).patterns())
            EXPECT_EQ(p.stale(), !mware::is_live(p.prop()));
}

TEST_F(pattern_caches, LittleWorkIsLeftToThePatternsThemselves) {
    add_seeded(100);
    mware::RefreshStalePatternCaches(db.main_model);
    for (const pattern* p : live_patterns())
        EXPECT_TRUE(p->stale());
}

// Wavy regions of many corners: enough work for the snapshot's refresh to take helpers.
figure wavy_region(double x, double y, int corners_count) {
    std::vector<point> points;
    for (int k = 0; k < corners_count; ++k) {
        const double t = 6.283185307179586 * k / corners_count;
        // The radius swings between 2.8 and 3.2, so regions whose centres lie 8 apart do not
        // touch.
        const double r = 3.0 + 0.2 * std::sin(40 * t);
        points.emplace_back(x + r * std::cos(t), y + r * std::sin(t));
    }
    return corners(points, true, true);
}

TEST_F(pattern_caches, ManyPolygonCornersAreRefreshedAtOnceWhereHelpersCanRun) {
    // Ten polygons of 3 000 corners: the work the rule shares, counted by their corners.
    for (int k = 0; k < 10; ++k) {
        std::vector<point> points;
        for (int c = 0; c < 3000; ++c) {
            const double t = 6.283185307179586 * c / 3000;
            points.emplace_back(10.0 * k + 4 * std::cos(t), 4 * std::sin(t));
        }
        add(artwork, top,
            figure(figure::polygon_type(points.begin(), points.end(), true, true, false)));
    }
    mware::RefreshStalePatternCaches(db.main_model);
    // With one usable processor the work is not shared and the patterns stay stale, so the
    // expected state depends on the machine.
    const bool shared = platform::cpu_usable_count() > 1;
    for (const pattern* p : live_patterns())
        EXPECT_EQ(p->stale(), !shared);
}

TEST_F(pattern_caches, TheSnapshotCountsTheElementsOfLayersJustFilled) {
    for (int k = 0; k < 40; ++k)
        add(artwork, k % 2 == 0 ? top : bottom, wavy_region(8.0 * (k % 8), 8.0 * (k / 8), 2500));
    add_seeded(3000);
    db.CollectProps(props);
    // A copy, because the second CollectProps fills props again and alone refers into it; a
    // reference here would compare the later snapshot with itself.
    const std::vector<mware::Prop_Layer> shared = props.boards.front().layer_props;
    // The same patterns made stale again and counted one by one.
    for (const int handle : {top, bottom})
        for (pattern& p : layer(artwork, handle).patterns())
            p.invalidate();
    mware::RefreshStalePatternCaches(db.main_model, 0);
    db.CollectProps(props);
    const std::vector<mware::Prop_Layer>& alone = props.boards.front().layer_props;
    ASSERT_EQ(shared.size(), alone.size());
    for (std::size_t k = 0; k < shared.size(); ++k) {
        EXPECT_EQ(shared[k].live_pattern_count, alone[k].live_pattern_count) << k;
        EXPECT_EQ(shared[k].element_count, alone[k].element_count) << k;
    }
    // Twenty of the forty regions lie on the top layer, and 20 x 2500 corners make 50000 elements;
    // the seeded figures push the count above that.
    EXPECT_GT(shared[0].element_count, 50000);
}

} // namespace
