// The process model of a machining run: the live copy of the design model with the layer's
// machining paths and times, its elements as the run asks for them (hits, lines, arcs), the
// remaining time per tool, the highlight of what is still to be machined and the way back to
// the design model.

#include "database_fixture.h"

#include "mware/tool_paths.h"

#include <cmath>

namespace {

using namespace db_test;

constexpr int artwork = 1, top = 1;

// A layer with five patterns, four of them live, drawn with two tools. The numbers beside the adds
// are positions in the process model, where the deleted flash is gone; in the design model each
// stands one higher.
class process_model : public database_fixture {
public:
    // In the design model: a deleted flash first, so that the copy's indexes differ.
    void SetUp() override {
        // The base creates the database that the adds below write to, so it has to run first.
        database_fixture::SetUp();
        erase(artwork, top, add(artwork, top, flash(1, 1), 0));
        add(artwork, top, corners({{0, 0}, {10, 0}, {10, 5}}, false, false), 1); // 0: 2 lines
        chain::arcs_type arc;
        // acos(0) is half of pi, so this is a quarter circle about the origin from (5, 0) to (0,
        // 5).
        arc.push_back(geo::arc2<double>(point(0, 0), 5.0, 0.0, std::acos(0.0)));
        add(artwork, top, figure(chain(arc, false, false, false)), 1); // 1: an arc
        add(artwork, top, flash(20, 20), 0);                           // 2: a hit
        add(artwork, top, text(7, 7, "U1"), 0);                        // 3: no path
        db.CollectProps(props);
    }
    // Filled by ComputeProcessModel, one record per tool with its paths and times. A refused call
    // leaves the earlier content in place.
    std::vector<mware::TToolPInfo> records;
};

TEST_F(process_model, CopiesTheLiveDesignAndListsThePathsOfItsLayer) {
    EXPECT_FALSE(db.IsProcessModelCurrent());
    ASSERT_TRUE(db.ComputeProcessModel(artwork, top, false, records, 1));
    EXPECT_TRUE(db.IsProcessModelCurrent());
    EXPECT_EQ(db.current_model, 1);
    // Tool 1 comes first with the two lines and the arc, then tool 0 with the flash. The text has
    // no path and appears in neither.
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0].tool, 1);
    ASSERT_EQ(records[0].paths.size(), 2u);
    EXPECT_EQ(records[0].paths[0].object_index, 0) << "indexes of the copy, not the design";
    EXPECT_EQ(records[0].paths[0].elements, 2);
    EXPECT_EQ(records[0].paths[1].object_index, 1);
    EXPECT_EQ(records[1].tool, 0);
    EXPECT_EQ(records[1].paths[0].object_index, 2);
    EXPECT_GT(mware::TotalProcessTime(records), 0);
    // The design model is untouched, the deleted flash still in it.
    EXPECT_EQ(layer(artwork, top).patterns().size(), 5u);

    db.CloseProcessModel();
    EXPECT_FALSE(db.IsProcessModelCurrent());
    EXPECT_FALSE(db.ComputeProcessModel(artwork, 77, false, records, 1));
    EXPECT_FALSE(db.IsProcessModelCurrent()) << "no layer: the design model stays current";
    EXPECT_EQ(records.size(), 2u);
}

TEST_F(process_model, ElementsAreHitsLinesAndArcsAndNothingPastTheEnd) {
    ASSERT_TRUE(db.ComputeProcessModel(artwork, top, false, records, 1));
    // The code is 0 for a hit, 1 for a line, 2 for an arc and -1 for nothing. A line comes as two
    // vertices, a hit or an arc as one. For an arc that vertex is the centre, hence (0, 0) for
    // object 1 and not its start (5, 0).
    struct Case {
        int object, element, code;
        std::size_t vertices;
        double x, y; // the first vertex
    } const cases[] = {
        {0, 0, 1, 2, 0, 0},   {0, 1, 1, 2, 10, 0},  {0, 2, -1, 0, 0, 0}, {1, 0, 2, 1, 0, 0},
        {2, 0, 0, 1, 20, 20}, {2, 1, -1, 0, 0, 0},  {3, 0, -1, 0, 0, 0}, {9, 0, -1, 0, 0, 0},
        {-1, 0, -1, 0, 0, 0}, {0, -1, -1, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.object) + " " + std::to_string(c.element));
        // Made anew for each case because the call appends to the list.
        std::vector<cutils::TutilsPath> out;
        EXPECT_EQ(db.GetProcessElement(artwork, top, c.object, c.element, out), c.code);
        ASSERT_EQ(out.size(), c.code < 0 ? 0u : 1u);
        if (c.code < 0)
            continue;
        ASSERT_EQ(out[0].vertices.size(), c.vertices);
        EXPECT_NEAR(out[0].vertices[0].x, c.x, 1e-9);
        EXPECT_NEAR(out[0].vertices[0].y, c.y, 1e-9);
        EXPECT_EQ(out[0].vertices[0].arc, c.code == 2);
    }
    std::vector<cutils::TutilsPath> arc;
    db.GetProcessElement(artwork, top, 1, 0, arc);
    EXPECT_EQ(arc[0].vertices[0].radius, 5.0);
    EXPECT_NEAR(arc[0].vertices[0].end_angle, std::acos(0.0), 1e-12);
}

TEST_F(process_model, ToolPathElementsFollowTheRecordsAndCountDownTheTime) {
    ASSERT_TRUE(db.ComputeProcessModel(artwork, top, false, records, 1));
    std::vector<cutils::TutilsPath> out;
    // The three numbers are positions in the records: record 0, its path 1, element 0, which is
    // the arc.
    EXPECT_EQ(db.GetToolPathElement(artwork, top, records, 0, 1, 0, out), 2);
    // The remaining time goes down by whole records. At the second path of record 0 it is still
    // the total, and at record 1 it is that record's cutting and moving time.
    EXPECT_NEAR(db.process_state.remaining_seconds, mware::TotalProcessTime(records), 1e-9);
    EXPECT_EQ(db.GetToolPathElement(artwork, top, records, 1, 0, 0, out), 0);
    EXPECT_NEAR(db.process_state.remaining_seconds, records[1].cut_time + records[1].move_time,
                1e-9);
    EXPECT_EQ(out.size(), 2u);
    // Record 2 and path 2 are each one past the end. Both return -1 and add nothing to the list.
    EXPECT_EQ(db.GetToolPathElement(artwork, top, records, 2, 0, 0, out), -1);
    EXPECT_EQ(db.GetToolPathElement(artwork, top, records, 0, 2, 0, out), -1);
    EXPECT_EQ(out.size(), 2u);
}

TEST_F(process_model, TheHighlightHoldsWhatRemainsOfTheToolAndLosesEachDrawnElement) {
    ASSERT_TRUE(db.ComputeProcessModel(artwork, top, false, records, 1));
    // Starting at element 1 of object 0 leaves out element 0, which counts as already machined.
    db.StartHighlight(artwork, top, 0, 1);
    // Element 1 of object 0 and the arc of object 1; the flash has another pen.
    ASSERT_EQ(db.selected_geoms.size(), 2u);
    // The list runs backwards, with the element that is machined next at its end.
    EXPECT_EQ(db.selected_geoms.back().position, 0);
    EXPECT_EQ(db.selected_geoms.back().element_index, 1);
    EXPECT_EQ(db.selected_geoms.front().position, 1);

    db.AddDrawnElement(artwork, top, 0, 1);
    // After this pair of calls the element has moved from the selected list to the unselected one,
    // and its object is entered among the drawn ones.
    db.RemoveDrawnElement(artwork, top, 0, 1);
    ASSERT_EQ(db.unselected_geoms.size(), 1u);
    EXPECT_EQ(db.unselected_geoms[0].element_index, 1);
    EXPECT_EQ(db.selected_geoms.size(), 1u);
    // The picked marks are read from the copy, since the highlight works on the process model.
    // Object 0 loses its mark with its last highlighted element, while object 1 keeps its own.
    const auto& copied = mware::find_layer(db.process_model, artwork, top).layer->patterns();
    EXPECT_EQ(copied[0].prop().state & mware::psPicked, 0u) << "nothing of it highlighted";
    EXPECT_NE(copied[1].prop().state & mware::psPicked, 0u);
    db.AddDrawnElement(artwork, top, 1, 0);
    db.RemoveDrawnElement(artwork, top, 1, 0);
    EXPECT_TRUE(db.selected_geoms.empty());
    EXPECT_EQ(db.unselected_geoms.size(), 1u) << "only the last element waits to be redrawn";
    // One entry per drawn object, each listing the drawn elements; for object 0 that is element 1
    // alone.
    ASSERT_EQ(db.process_state.drawn.size(), 2u);
    EXPECT_EQ(db.process_state.drawn[0], std::vector<int>{1});
    EXPECT_EQ(db.process_state.drawn_object, 1);

    db.ClearDrawnElements();
    EXPECT_TRUE(db.process_state.drawn.empty());
    // The hit belongs to tool 0, so the lines and the arc of tool 1 stay out of the highlight.
    db.StartHighlight(artwork, top, 2, 0);
    ASSERT_EQ(db.selected_geoms.size(), 1u);
    EXPECT_EQ(db.selected_geoms[0].element_index, -1) << "a hit is highlighted whole";
    // Closing also drops the element waiting to be redrawn and makes the design model, number 0,
    // current again.
    db.CloseProcessModel();
    EXPECT_TRUE(db.unselected_geoms.empty());
    EXPECT_EQ(db.current_model, 0);
}

} // namespace
