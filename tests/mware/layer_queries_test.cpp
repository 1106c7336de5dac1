// Layer counts, extents and content queries: which patterns each query hands out, with which
// codes and counts, and what a handle that names nothing gives.

#include "database_fixture.h"

#include "mware/arc_loop_crossing.h"

#include "mware/text_object.h"

#include "usrcl/geometric2/aux2.h"

#include <cmath>
#include <random>

namespace {

using namespace db_test;

// Fills small layers through the fixture and checks what the queries read from them: paths with
// kind codes, copies of patterns, pointers to them, counts, extents and pen-drawn segments. Many
// tests start from fill_top(), whose order of patterns fixes the expected positions, handles and
// sums, so a pattern added there shifts figures in several tests. Most list queries also give an
// element total through a reference argument, which is checked next to the list. The last group
// looks for closed arc loops on one layer that copper of another layer crosses, and compares that
// search with a plain one over whole layers.
constexpr int artwork = 1, top = 1, bottom = 2;

class layer_queries : public database_fixture {
public:
    // Top holds one pattern of every kind (pens: 0 round 0.4, 1 rectangle 1.0 x 0.5).
    void fill_top() {
        add(artwork, top, corners({{0, 0}, {4, 0}, {4, 3}, {0, 3}}, true, true)); // 12
        add(artwork, top, corners({{0, 0}, {1, 1}}, false, false), 0);            // 20
        add(artwork, top, corners({{0, 0}, {2, 0}, {2, 2}}, true, true, true));   // 15
        add(artwork, top, flash(10, 10), 1);                                      // 2
        add(artwork, top, text(5, 5, "U1"));                                      // 18
        add(artwork, top, circle(20, 20, 1));                                     // never
        add(artwork, top, figure(figure::aux_type(boost::any(1), point(30, 30))));
        // This pattern goes straight into the layer's list, past add(), so it keeps kind 0 and
        // needs a handle set by hand.
        pattern unclassified(corners({{-5, -5}, {-4, -4}}, false, false), mware::Prop_Pattern());
        unclassified.prop().SetId(99);
        layer(artwork, top).patterns().push_back(unclassified); // kind 0
        // An erased pattern keeps its place in the layer, so the queries have to pass over it:
        // nine entries, eight of them live.
        const long gone = add(artwork, top, flash(50, 50), 0);
        erase(artwork, top, gone);
        db.CollectProps(props);
    }

    std::vector<int> codes_of(int filter) {
        std::vector<cutils::TGeomStructure1> out;
        int elements = 0;
        // A negative filter stands for the query without a filter argument. It is not the same as
        // filter 0, which leaves out the unclassified pattern.
        if (filter < 0)
            db.GetLayerPatterns(artwork, top, out, elements);
        else
            db.GetLayerPatternsEx(artwork, top, filter, out, elements);
        std::vector<int> codes;
        for (const auto& s : out)
            codes.push_back(s.third.kind);
        return codes;
    }
};

TEST_F(layer_queries, PathQueriesChooseByKindAndFilter) {
    fill_top();
    struct filter_case {
        int filter; // -1 the plain query
        std::vector<int> codes;
    };
    // Codes come in layer order. Filters 1 and 4 both take the closed regions 12 and 15 but not
    // the open stroke 20, filter 2 takes flashes and filter 8 texts. Bits combine: 2 | 8 gives
    // both. The circle and the auxiliary mark appear in no list.
    const filter_case cases[] = {
        {-1, {12, 20, 15, 2, 18, 20}}, // the unclassified pattern comes as an open chain
        {0, {12, 20, 15, 2, 18}},
        {1, {12, 15}},
        {4, {12, 15}},
        {2, {2}},
        {8, {18}},
        {2 | 8, {2, 18}},
    };
    for (const filter_case& c : cases)
        EXPECT_EQ(codes_of(c.filter), c.codes) << "filter " << c.filter;
}

TEST_F(layer_queries, PathsCarryThePatternsFields) {
    fill_top();
    mware::mware_basis::object_list out;
    int elements = 0;
    ASSERT_TRUE(db.GetLayerObjects(artwork, top, out, elements));
    ASSERT_EQ(out.size(), 5u);
    EXPECT_EQ(elements, 4 + 1 + 3 + 1 + 1); // the three chains' edges, flash and text one each
    const cutils::TutilsPath& flash_path = out[3].second;
    // The first member of an entry is the pen index, repeated in the path itself. The handle is 4
    // because the flash was the fourth pattern added, at position 3.
    EXPECT_EQ(out[3].first, 1);
    EXPECT_EQ(flash_path.pen_index, 1);
    EXPECT_EQ(flash_path.pattern_handle, 4);
    EXPECT_EQ(flash_path.board_handle, artwork);
    EXPECT_EQ(flash_path.layer_handle, top);
    EXPECT_TRUE(flash_path.option); // the window mark of a new pattern
    EXPECT_EQ(flash_path.text_object.GetText(), "");
    const cutils::TutilsPath& text_path = out[4].second;
    EXPECT_EQ(text_path.text_object.GetText(), "U1");
    EXPECT_EQ(text_path.text_object.angle, 30.0);
    EXPECT_EQ(out[0].first, -1); // drawn without pen
    // Entry 2 is the triangle added as negative, so its path is not positive.
    EXPECT_FALSE(out[2].second.positive);
}

TEST_F(layer_queries, OutputIsAppendedToAndHandlesNamingNothingGiveFalse) {
    fill_top();
    // The list starts with one entry and the total with 7, to tell apart what a failing query
    // leaves alone and what it resets: the entry stays, the total becomes 0.
    std::vector<cutils::TGeomStructure1> out(1);
    int elements = 7;
    EXPECT_FALSE(db.GetLayerPatterns(artwork, 9, out, elements));
    EXPECT_EQ(out.size(), 1u);
    EXPECT_EQ(elements, 0);
    EXPECT_FALSE(db.GetLayerPatterns(9, top, out, elements));
    // An empty layer adds nothing, but the caller's entry makes the answer true.
    EXPECT_TRUE(db.GetLayerPatterns(artwork, bottom, out, elements));
    EXPECT_EQ(out.size(), 1u);
    mware::patterns_type copies;
    EXPECT_FALSE(db.CopyLayerPatterns(artwork, 9, copies, elements));
    EXPECT_FALSE(db.LayerHasPatterns(artwork, 9));
    EXPECT_FALSE(db.LayerHasPatterns(artwork, bottom));
    EXPECT_TRUE(db.LayerHasPatterns(artwork, top));
    // A value that no count can have shows that GetLayerObjectNum leaves its argument untouched on
    // failure, where the queries above write 0.
    int count = -5;
    EXPECT_FALSE(db.GetLayerObjectNum(3, 1, count));
    EXPECT_EQ(count, -5);
}

TEST_F(layer_queries, CopiesTakeLivePatternsAndExpandRotatedFlashes) {
    fill_top();
    mware::patterns_type copies;
    int elements = 0;
    ASSERT_TRUE(db.CopyLayerPatterns(artwork, top, copies, elements));
    EXPECT_EQ(copies.size(), 8u); // every live pattern
    // A pattern adds its number of edges, and at least one: 4, 1 and 3 for the chains, then one
    // each for flash, text, circle, mark and the unclassified line, 13 in all.
    EXPECT_EQ(elements, 4 + 1 + 3 + 1 + 1 + 1 + 1 + 1);

    add(artwork, bottom, flash(5, 5, 0), 1);        // unrotated: copied as it is
    add(artwork, bottom, flash(6, 6, M_PI / 2), 0); // round pen: copied as it is
    add(artwork, bottom, flash(7, 7, M_PI / 2), 1); // turned rectangle: its outline
    mware::patterns_type expanded;
    ASSERT_TRUE(db.CopyLayerPatternsExpandingFlashes(artwork, bottom, expanded, elements));
    ASSERT_EQ(expanded.size(), 3u);
    // The total starts afresh from the 13 of the earlier call, and the flash that became an
    // outline still counts as one.
    EXPECT_EQ(elements, 3);
    EXPECT_EQ(expanded[0].prop().Kind(), 2);
    EXPECT_EQ(expanded[1].prop().Kind(), 2);
    const pattern& outline = expanded[2];
    // The outline already has the size of the pen's figure, so it must carry no pen, which would
    // widen it again.
    EXPECT_TRUE(outline.without_pen());
    EXPECT_EQ(outline.prop().state, mware::psPositive | mware::psMarked);
    geo::rect2<double> box;
    ASSERT_TRUE(outline.get_rect_hull(box));
    // The 1.0 x 0.5 rectangle turned by 90 degrees about (7, 7) stands 0.5 wide and 1.0 high.
    EXPECT_NEAR(box.corners[0].x(), 6.75, 1e-9);
    EXPECT_NEAR(box.corners[1].x(), 7.25, 1e-9);
    EXPECT_NEAR(box.corners[0].y(), 6.5, 1e-9);
    EXPECT_NEAR(box.corners[1].y(), 7.5, 1e-9);

    mware::patterns_type flashes;
    ASSERT_TRUE(db.CopyLayerFlashes(artwork, top, flashes, elements));
    EXPECT_EQ(flashes.size(), 1u);
    EXPECT_EQ(elements, 4); // the flash, the text, the circle and the mark have no edges
}

TEST_F(layer_queries, CountsOfPathsAndPatterns) {
    fill_top();
    add(artwork, bottom, flash(1, 1), 0);
    add(artwork, bottom, flash(2, 1), 0);
    add(artwork, bottom, flash(3, 1), 0);
    add(artwork, bottom, text(0, 0, "T"));
    EXPECT_EQ(db.CountLayerPaths(artwork, bottom, 2), 3);
    EXPECT_EQ(db.CountLayerPaths(artwork, bottom, 8), 1);
    EXPECT_EQ(db.CountLayerPaths(artwork, top, 1), 2);
    EXPECT_EQ(db.CountLayerPaths(artwork, top, 0), 5);
    // Handles 0 and 0 take in the whole drawing: one flash on the top layer and three on the
    // bottom.
    EXPECT_EQ(db.CountLayerPaths(0, 0, 2), 4);
    EXPECT_EQ(db.CountLayerPaths(artwork, 9, 0), 0);
    // CountPatterns goes by the board's position from 0, not by its handle, and includes deleted
    // patterns: nine from fill_top() and four here. The second board is empty and gives 0; a
    // position past the end gives -1.
    EXPECT_EQ(db.CountPatterns(0), 9 + 4);
    EXPECT_EQ(db.CountPatterns(1), 0);
    EXPECT_EQ(db.CountPatterns(2), -1);

    std::vector<const pattern*> refs;
    int elements = 0;
    ASSERT_TRUE(db.CollectLayerPatternRefs(artwork, bottom, refs, elements));
    EXPECT_EQ(refs.size(), 4u);
    EXPECT_EQ(elements, 4);
}

TEST_F(layer_queries, ALayerOfDeletedPatternsHoldsNothing) {
    const long gone = add(artwork, top, flash(1, 1), 0);
    erase(artwork, top, gone);
    db.CollectProps(props);
    EXPECT_EQ(db.CountLayerPaths(artwork, top, 0), 0);
    // The ones make sure that the zeros below were written by the failing call and were not there
    // before.
    double x0 = 1, y0 = 1, x1 = 1, y1 = 1;
    EXPECT_FALSE(db.GetLayerExtents(x0, y0, x1, y1, artwork, top, false));
    EXPECT_EQ(x0 + y0 + x1 + y1, 0);
    std::vector<const pattern*> refs;
    int elements = 3;
    EXPECT_FALSE(db.CollectLayerPatternRefs(artwork, top, refs, elements));
    EXPECT_EQ(elements, 0);
    EXPECT_FALSE(db.LayerHasPatterns(artwork, top));
    mware::mware_basis::object_list out;
    EXPECT_FALSE(db.GetLayerObjects(artwork, top, out, elements));
}

TEST(text_object, CopyKeepsTheDestinationTextWhenTheSourceHasNone) {
    mware::TTextObject source;
    source.x = 1;
    source.angle = 90;
    cutils::TTextObjectL target;
    target.SetText("kept");
    source.CopyTo(target);
    // An empty source text does not wipe the target's text, while the angle is copied in either
    // case.
    EXPECT_EQ(target.GetText(), "kept");
    EXPECT_EQ(target.angle, 90);
    source.text = "new";
    source.CopyTo(target);
    EXPECT_EQ(target.GetText(), "new");
    mware::TTextObject untouched;
    untouched.x = 5;
    // A flash has no text object: the answer is false and the caller's object keeps its values.
    EXPECT_FALSE(mware::GetTextObject(flash(0, 0), untouched));
    EXPECT_EQ(untouched.x, 5);
}

TEST_F(layer_queries, ExtentsOfLayersAndTheDrawing) {
    double x0 = 1, y0 = 1, x1 = 1, y1 = 1;
    EXPECT_FALSE(db.GetLayerExtents(x0, y0, x1, y1, artwork, top, false));
    EXPECT_EQ(x0 + y0 + x1 + y1, 0);
    ASSERT_TRUE(db.GetDrawingExtents(x0, y0, x1, y1, 0, false));
    EXPECT_EQ(x1, 148); // an empty drawing fits the paper
    EXPECT_EQ(y1, 105);

    add(artwork, top, circle(10, 10, 1));
    add(artwork, top, flash(20, 5), 0); // round pen of radius 0.2
    // The erased circle would pull the bottom layer's extents down to -51 if deleted patterns
    // counted.
    const long gone = add(artwork, bottom, circle(-50, -50, 1));
    erase(artwork, bottom, gone);
    ASSERT_TRUE(db.GetLayerExtents(x0, y0, x1, y1, artwork, top, false));
    // The circle reaches from 10 - 1 to 10 + 1 and the flash from 20 - 0.2 to 20 + 0.2 and down to
    // 5 - 0.2, so x0 and y1 come from the circle, y0 and x1 from the flash.
    EXPECT_DOUBLE_EQ(x0, 9);
    EXPECT_DOUBLE_EQ(y0, 4.8);
    EXPECT_DOUBLE_EQ(x1, 20.2);
    EXPECT_DOUBLE_EQ(y1, 11);
    ASSERT_TRUE(db.GetLayerExtents(x0, y0, x1, y1, artwork, top, true));
    // With the last argument true the circle drops out and the flash alone sets the left edge, 20
    // - 0.2.
    EXPECT_DOUBLE_EQ(x0, 19.8);
    EXPECT_FALSE(db.GetLayerExtents(x0, y0, x1, y1, artwork, bottom, false));

    // A flash without a pen has no width but still extends the drawing to its point.
    add(2, 1, flash(100, 100), -1);
    ASSERT_TRUE(db.GetDrawingExtents(x0, y0, x1, y1, 0, false));
    EXPECT_DOUBLE_EQ(x0, 9);
    EXPECT_DOUBLE_EQ(x1, 100);
    layer(2, 1).prop().visible = false;
    // The last argument true leaves the hidden layer out, so the right edge falls back from 100 to
    // 20.2. The next call passes false and names board 2, and the hidden layer counts again.
    ASSERT_TRUE(db.GetDrawingExtents(x0, y0, x1, y1, 0, true));
    EXPECT_DOUBLE_EQ(x1, 20.2);
    ASSERT_TRUE(db.GetDrawingExtents(x0, y0, x1, y1, 2, false));
    EXPECT_DOUBLE_EQ(x0, 100);
}

TEST_F(layer_queries, PolygonSegmentsOfPenDrawnChains) {
    add(artwork, top, corners({{0, 0}, {1, 0}, {1, 1}, {2, 1}}, false, false), 0);
    chain::arcs_type vertices;
    vertices.push_back(geo::arc2<double>(point(0, 0), 0.0, 0.0, 0.0));
    vertices.push_back(geo::arc2<double>(point(3, 0), 1.0, M_PI, 0.0)); // from (2, 0) to (4, 0)
    add(artwork, top, figure(chain(vertices, false, false, false)), 0);
    add(artwork, top, corners({{0, 0}, {5, 0}, {5, 5}}, true, true)); // region without pen
    add(artwork, top, flash(1, 1), 0);
    mware::mware_basis::object_list out;
    int elements = 0;
    ASSERT_TRUE(db.GetLayerPolygonSegments(artwork, top, out, elements));
    // The filled region without a pen and the flash are passed over; the two open chains drawn
    // with a pen remain.
    ASSERT_EQ(out.size(), 2u);
    EXPECT_EQ(elements, 3 + 2);
    const auto& track = out[0].second.vertices;
    // A straight edge gives both its ends, so inner corners come twice: x runs 0, 1, 1, 1, 1, 2
    // for three edges.
    ASSERT_EQ(track.size(), 6u);
    EXPECT_EQ(track[1].x, 1);
    EXPECT_EQ(track[2].x, 1);
    EXPECT_EQ(track[5].x, 2);
    EXPECT_EQ(out[0].second.kind, 20);
    const auto& mixed = out[1].second.vertices;
    // The line gives two vertices and the arc one, which holds the centre and radius in place of
    // end points.
    ASSERT_EQ(mixed.size(), 3u);
    EXPECT_TRUE(mixed[2].arc);
    EXPECT_EQ(mixed[2].x, 3);
    EXPECT_EQ(mixed[2].radius, 1);
    mware::mware_basis::object_list none;
    EXPECT_FALSE(db.GetLayerPolygonSegments(artwork, bottom, none, elements));
    EXPECT_EQ(elements, 0);
}

} // namespace

namespace {

using namespace db_test;

class crossing_arc_loops : public database_fixture {
public:
    // A pad as one closed arc loop about (x, y).
    long pad(int l, double x, double y, double r, bool clear = false) {
        return add(
            1, l,
            figure(chain(geo::arc2<double>(point(x, y), r, 0.0, 2 * M_PI), true, true, clear)));
    }
};

TEST_F(crossing_arc_loops, PadsCutByCopperOfTheOtherLayer) {
    // The track along y = 0 enters this circle at x = -0.5 and leaves it at 0.5.
    const long cut = pad(1, 0, 0, 0.5);
    pad(1, 0, 10, 0.5);        // away from everything
    // The pad spans 19.5 to 20.5 and the region 15 to 25, so the two boundaries do not meet. Lying
    // inside copper is no crossing.
    pad(1, 20, 20, 0.5);       // inside a region, its boundary untouched
    // It lies across the track like the first pad, yet must not be listed.
    pad(1, 0.2, 0, 0.5, true); // a clear pad runs clockwise
    add(1, 1, corners({{-1, -1}, {1, -1}, {1, 1}, {-1, 1}}, true, true)); // square: never
    add(1, 2, corners({{-2, 0}, {2, 0}}, false, false), 0);               // the track
    add(1, 2, corners({{15, 15}, {25, 15}, {25, 25}, {15, 25}}, true, true));
    // The stale 99 must vanish: the search replaces the list.
    std::list<long> ids{99};
    db.FindCrossingArcLoops(1, 1, 1, 2, ids);
    EXPECT_EQ(ids, (std::list<long>{cut}));
}

// A chain of the arcs, closed and filled or open.
figure arc_chain(const std::vector<geo::arc2<double>>& arcs, bool closed) {
    chain::arcs_type vertices;
    for (const geo::arc2<double>& a : arcs)
        vertices.push_back(a);
    return figure(chain(vertices, closed, closed, false));
}

// The search over both layers whole, every pattern converted: what the search that converts
// only the patterns that can take part must find.
std::list<long> found_over_whole_layers(const mware::mware_basis& db) {
    std::vector<cutils::TGeomStructure1> loops, copper;
    int elements = 0;
    std::list<long> found;
    // If either layer gives nothing the result stays empty. The search returns positions in loops,
    // which are turned into pattern handles here.
    if (db.GetLayerPatterns(1, 1, loops, elements) && db.GetLayerPatterns(1, 2, copper, elements))
        for (const std::size_t k : mware::crossing_arc_loops(loops, copper))
            found.push_back(loops[k].third.pattern_handle);
    return found;
}

TEST_F(crossing_arc_loops, SeededPadsAndCopperAsTheWholeLayersGiveThem) {
    // Round pads, oval pads (two arcs), long loops and circles on the first layer; tracks,
    // arcs, a pour of many corners, circles and flashes on the second, at seeded places.
    std::mt19937 random(31);
    std::uniform_real_distribution<double> place(0.0, 30.0), size(0.2, 1.2), angle(0.0, 6.2);
    for (int k = 0; k < 160; ++k) {
        const double x = place(random), y = place(random), r = size(random);
        switch (k % 5) {
        case 0:
        case 1:
            pad(1, x, y, r);
            break;
        case 2: // an oval: two half circles, their sides left to the joins
            // With x = y = 0 and r = 1 the first half circle runs from (1, -0.5) to (1, 0.5) and
            // the second from (-1, 0.5) to (-1, -0.5); the join and the closing edge form the two
            // straight sides.
            add(1, 1,
                arc_chain({geo::arc2<double>(point(x + r, y), r / 2, -M_PI / 2, M_PI / 2),
                           geo::arc2<double>(point(x - r, y), r / 2, M_PI / 2, 3 * M_PI / 2)},
                          true));
            break;
        case 3:
            add(1, 1, corners({{x, y}, {x + r, y}, {x + r, y + r}, {x, y + r}}, true, true));
            break;
        default:
            add(1, 1, circle(x, y, r));
        }
    }
    for (int k = 0; k < 60; ++k) {
        const double x = place(random), y = place(random), r = size(random);
        switch (k % 4) {
        case 0:
            add(1, 2, corners({{x, y}, {x + 3 * r, y + r}, {x + 4 * r, y - 2 * r}}, false, false),
                0);
            break;
        // The braces confine a0, since a jump to a later label may not pass an initialised
        // variable of the same scope.
        case 1: {
            const double a0 = angle(random);
            add(1, 2, arc_chain({geo::arc2<double>(point(x, y), 2 * r, a0, a0 + 1.5)}, false), 0);
            break;
        }
        case 2:
            add(1, 2, circle(x, y, r));
            break;
        default:
            add(1, 2, flash(x, y));
        }
    }
    // The corners stand 0.9 degrees apart on a circle of radius 9 about (15, 15), so the pour
    // spans 6 to 24 and its edge crosses the field of pads.
    std::vector<point> pour;
    for (int v = 0; v < 400; ++v)
        pour.push_back(
            point(15 + 9 * std::cos(v * 2 * M_PI / 400), 15 + 9 * std::sin(v * 2 * M_PI / 400)));
    add(1, 2, corners(pour, true, true));
    const std::list<long> expected = found_over_whole_layers(db);
    std::list<long> ids{99};
    db.FindCrossingArcLoops(1, 1, 1, 2, ids);
    // Lists compare in order, so the handles must also come in the sequence that the plain search
    // gives.
    EXPECT_EQ(ids, expected);
    // Pads were found and pads were passed by.
    EXPECT_GT(expected.size(), 10u);
    EXPECT_LT(expected.size(), 100u);
}

TEST_F(crossing_arc_loops, UnreadableLayersGiveAnEmptyList) {
    pad(1, 0, 0, 0.5);
    std::list<long> ids{1, 2};
    db.FindCrossingArcLoops(1, 1, 1, 2, ids); // the second layer is empty
    EXPECT_TRUE(ids.empty());
    ids = {3};
    // A layer that does not exist ends like an empty one: the old entries are gone and nothing is
    // added.
    db.FindCrossingArcLoops(1, 9, 1, 1, ids);
    EXPECT_TRUE(ids.empty());
}

} // namespace
