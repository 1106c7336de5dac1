// The board outline conversion through the engine: a drawn outline with a cut-out gives the
// outer routing line (first tool, story 0) outside the board and the cut-out's line (second
// tool, story 1) inside the cut-out; the drawing is left as the user made it; holding gaps cut
// every long line into pieces with the gap width plus the tool between them; an oversized or
// empty outline and a cancel leave the document as it was.

#include "mware/board_outline_run.h"
#include "mware/contora_contoure.h"
#include "mware/layer_appending.h"
#include "mware/layer_walk.h"

#include "contora_fixture.h"

#include <gtest/gtest.h>

#include <boost/variant.hpp>

#include <algorithm>
#include <cmath>
#include <sstream>

namespace {

using usrcl::geometric::dpoint2;
using chain = mware::db_cad2::figure_type::polyarc_type;
constexpr mware::TCadBoardType tbRouting = 3;

// SetUp builds two boards of one layer each: a routing board that receives the lines and a drawing
// board that holds the outline. A test goes through DrawOutline, Prepare and Run in that order,
// because Prepare reads the drawn layer and Run works from the sources Prepare filled. Lines then
// reads either layer back in a form that is easy to compare.
class BoardOutline : public contora_testing::ContoraFixture {
protected:
    mware::mware_basis db;
    mware::TProp_Cad props;
    int routing_board = 0, routing_layer = 0, art_board = 0, outline_layer = 0;

    void SetUp() override {
        std::vector<mware::TCadFolder> templates;
        db.InitDatabase(props, templates, platform::LANG_ENGLISH);
        // The sizes are diameters. Run takes its pass radii from them by hand, 1.0 for the 2.0
        // tool and 0.5 for the 1.0 tool, so a change here has to be made there too.
        std::vector<cutils::TAperture> tools(2);
        tools[0].kind = tools[1].kind = cutils::apCircle;
        tools[0].size1 = 2.0;
        tools[1].size1 = 1.0;
        cutils::TGerber274Param param;
        param.inch = false;
        db.AddArtworkBoard(tools, param, cutils::macro_table(), "Routing", tbRouting, props,
                           routing_board);
        db.AddLayerToBoard(routing_board, "Routing", routing_layer, props);
        db.AddArtworkBoard({}, param, cutils::macro_table(), "Drawing", mware::tbSystem, props,
                           art_board);
        db.AddLayerToBoard(art_board, "Edge", outline_layer, props);
        // The layer kinds are set in props alone, so they have to go through ApplyProps before
        // Prepare and Run can find them in the document.
        for (mware::Prop_Board& b : props.boards)
            for (mware::Prop_Layer& l : b.layer_props) {
                if (b.handle == routing_board && l.handle == routing_layer)
                    l.SetLayerType(mware::tcRouting);
                if (b.handle == art_board && l.handle == outline_layer)
                    l.SetLayerType(mware::tcOutlineSource);
            }
        db.ApplyProps(props);
        db.CollectProps(props);
    }

    // A closed filled rectangle, dark counter-clockwise or clear clockwise.
    static mware::db_cad2::pattern_type rectangle(double x0, double y0, double x1, double y1,
                                                  bool clear) {
        std::vector<dpoint2> p = {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
        if (clear)
            std::reverse(p.begin(), p.end());
        chain::arcs_type vertices;
        for (const dpoint2& q : p)
            vertices.push_back(usrcl::geometric::corner(q));
        mware::Prop_Pattern prop;
        prop.SetKind(mware::psKindChain);
        prop.state |= mware::psClosed | mware::psFilled;
        // The positive flag is only ever removed here, so a dark rectangle relies on prop already
        // having it.
        if (clear)
            prop.state &= ~mware::psPositive;
        return mware::db_cad2::pattern_type(
            mware::db_cad2::figure_type(chain(vertices, true, true, clear)), prop);
    }

    // The board's lower left corner is at the origin. The cut-out has a fixed place, x 40 to 60
    // and y 20 to 40, so a board drawn with it must be wider than 60 and higher than 40 to
    // surround it.
    void DrawOutline(double width, double height, bool cut_out) {
        mware::patterns_type drawing;
        drawing.push_back(rectangle(0, 0, width, height, false));
        if (cut_out)
            drawing.push_back(rectangle(40, 20, 60, 40, true));
        ASSERT_TRUE(mware::AppendLayerPatterns(db, art_board, outline_layer, drawing, props));
    }

    // No repair function is passed, as the drawn rectangles are already closed loops. The 0 and 1
    // are the tool indexes for the first and the second pass.
    mware::OutlineStatus Prepare(mware::TOutlineSources& sources) {
        return mware::PrepareOutlineSources(db, props, {}, cutils::TGerber274Param(), 0, 1,
                                            sources);
    }

    mware::OutlineStatus Run(const mware::TOutlineSources& sources) {
        mware::ContoraContoure bridge;
        // ASSERT macros need a function returning void, so a bridge that is not ready is reported
        // here and the run still goes on.
        EXPECT_TRUE(bridge.Ready()) << bridge.LoadError();
        for (auto& set : bridge.params)
            set.loop = false;
        bridge.params[1].offset = true;
        mware::TOutlineJob job;
        job.pass_radius[0] = 1.0 - 0.001;
        job.pass_radius[1] = 0.5 - 0.001;
        const std::string folder = documents.path();
        // Each pass has its own pair of files, so the second does not overwrite what the first
        // wrote.
        job.gerber_in_1 = folder + "/gb_in_1.gbr";
        job.gerber_out_1 = folder + "/gb_out_1.gbr";
        job.gerber_in_2 = folder + "/gb_in_2.gbr";
        job.gerber_out_2 = folder + "/gb_out_2.gbr";
        job.caption = "Board outline";
        std::ostringstream log;
        return mware::RunOutlineEntries(db, props, bridge, log, sources, job);
    }

    // One live pattern of a layer, reduced to what the tests compare. Every vertex adds two
    // points, so a straight open piece with two vertices has four.
    struct line {
        int pen;
        int story;
        std::vector<dpoint2> points; // vertex start and end points
        bool closed;
    };
    std::vector<line> Lines(int board, int layer) const {
        std::vector<line> out;
        // The board and layer must be handles that exist in the document, such as those from
        // SetUp.
        const auto found = mware::find_layer(db.main_model, board, layer);
        for (const auto& p : found.layer->patterns()) {
            if (!mware::is_live(p.prop()))
                continue;
            // The reference form of boost::get throws when the figure is not a chain, so a figure
            // of another kind fails the test instead of being passed over.
            const auto& c = boost::get<chain>(p.figure().variant);
            line l{static_cast<int>(p.pen_index()), p.story(), {}, c.closed};
            for (const auto& v : c.arcs) {
                l.points.push_back(v.point0());
                l.points.push_back(v.point1());
            }
            out.push_back(l);
        }
        return out;
    }
};

// Starts inside out, so the first point added sets all four sides.
struct box {
    double x0 = 1e9, y0 = 1e9, x1 = -1e9, y1 = -1e9;
    void add(const dpoint2& p) {
        x0 = std::min(x0, p.x());
        y0 = std::min(y0, p.y());
        x1 = std::max(x1, p.x());
        y1 = std::max(y1, p.y());
    }
};

TEST_F(BoardOutline, OuterLineOutsideAndCutOutLineInsideWithGaps) {
    DrawOutline(100, 60, true);
    mware::TOutlineSources sources;
    ASSERT_EQ(Prepare(sources), mware::OutlineStatus::Done);
    ASSERT_EQ(sources.size(), 2u);
    EXPECT_EQ(sources.entries[0].first, 1);
    EXPECT_EQ(sources.entries[1].first, 2);
    EXPECT_EQ(sources.tools, (std::vector<int>{0, 1}));
    EXPECT_EQ(mware::OutlineGrid(sources.element_counts[0]), "0.001");
    // The drawing is the user's again.
    EXPECT_EQ(Lines(art_board, outline_layer).size(), 2u);

    ASSERT_EQ(Run(sources), mware::OutlineStatus::Done);
    const std::vector<line> lines = Lines(routing_board, routing_layer);
    box outer, inner;
    int outer_count = 0, inner_count = 0;
    for (const line& l : lines) {
        EXPECT_TRUE(l.closed);
        // Vertex ends are enough for the extents, even with rounded corners, because the straight
        // sides between the corners lie on the extremes.
        for (const dpoint2& p : l.points)
            (l.story == 0 ? outer : inner).add(p);
        if (l.story == 0) {
            EXPECT_EQ(l.pen, 0);
            ++outer_count;
        } else {
            EXPECT_EQ(l.story, 1);
            EXPECT_EQ(l.pen, 1);
            ++inner_count;
        }
    }
    ASSERT_EQ(outer_count, 1);
    ASSERT_EQ(inner_count, 1);
    // The outer line gives 0 - 0.999 and 60 + 0.999. The cut-out's line moves the other way, into
    // the opening: 40 + 0.499 and 40 - 0.499.
    EXPECT_NEAR(outer.x0, -0.999, 0.01);
    EXPECT_NEAR(outer.y1, 60.999, 0.01);
    EXPECT_NEAR(inner.x0, 40.499, 0.01);
    EXPECT_NEAR(inner.y1, 39.501, 0.01);

    // The cut replaces the closed lines in the same layer, so the pieces are read from there
    // again. Each keeps the story and pen of its line.
    ASSERT_EQ(mware::CutRoutingGaps(db, props, 200.0, 0.5), mware::OutlineStatus::Done);
    const std::vector<line> pieces = Lines(routing_board, routing_layer);
    int outer_pieces = 0, inner_pieces = 0;
    for (const line& l : pieces) {
        EXPECT_FALSE(l.closed);
        (l.story == 0 ? outer_pieces : inner_pieces)++;
        EXPECT_EQ(l.pen, l.story == 0 ? 0 : 1);
    }
    // Four long sides in two pieces each, the four corner arcs whole; the cut-out's four sides
    // in two pieces each.
    EXPECT_EQ(outer_pieces, 12);
    EXPECT_EQ(inner_pieces, 8);
    // Along the bottom side the cut stops (gap + tool) / 2 = 1.25 before its middle.
    std::vector<double> bottom_ends;
    // Picks the straight pieces of the outer line's bottom side. Both ends must lie at y = -0.999,
    // which rules out the corner arcs, as they have only one end there.
    for (const line& l : pieces)
        if (l.story == 0 && l.points.size() == 4 &&
            std::fabs(l.points.front().y() + 0.999) < 0.01 &&
            std::fabs(l.points.back().y() + 0.999) < 0.01)
            for (const dpoint2& p : l.points)
                bottom_ends.push_back(p.x());
    std::sort(bottom_ends.begin(), bottom_ends.end());
    // Two pieces with four points each. Sorted, the left piece fills indexes 0 to 3 and the right
    // one 4 to 7, so 3 and 4 are the two ends facing the gap, at 48.75 and 51.25.
    ASSERT_EQ(bottom_ends.size(), 8u);
    EXPECT_NEAR(bottom_ends[3], 50 - 1.25, 0.01);
    EXPECT_NEAR(bottom_ends[4], 50 + 1.25, 0.01);
}

TEST_F(BoardOutline, TooLargeOrEmptyOutlineLeavesTheDocument) {
    mware::TOutlineSources sources;
    // The empty case has to come first, while nothing has been drawn on the outline layer.
    ASSERT_EQ(Prepare(sources), mware::OutlineStatus::EmptyLayer);
    ASSERT_EQ(user.messages().size(), 1u);
    EXPECT_NE(user.messages().back().text.find("1073"), std::string::npos);

    DrawOutline(4300, 60, false);
    int undo = 0, redo = 0;
    db.GetUndoRedoPositions(undo, redo);
    ASSERT_EQ(Prepare(sources), mware::OutlineStatus::TooLarge);
    EXPECT_NE(user.messages().back().text.find("1072"), std::string::npos);
    EXPECT_TRUE(sources.entries.empty());
    // The refused outline is still there as the one rectangle drawn, and nothing has reached the
    // routing layer.
    EXPECT_EQ(Lines(art_board, outline_layer).size(), 1u);
    EXPECT_TRUE(Lines(routing_board, routing_layer).empty());
}

TEST_F(BoardOutline, CancelKeepsWhatWasImportedAndNoGapsWithoutLines) {
    EXPECT_EQ(mware::CutRoutingGaps(db, props, 200.0, 0.5), mware::OutlineStatus::NothingToGap);
    DrawOutline(100, 60, true);
    mware::TOutlineSources sources;
    ASSERT_EQ(Prepare(sources), mware::OutlineStatus::Done);
    // The cancel is set up only after Prepare has succeeded, so it is Run that meets it. Nothing
    // has been imported by then, which is why the routing layer stays empty.
    user.cancel_at(0);
    EXPECT_EQ(Run(sources), mware::OutlineStatus::Cancelled);
    EXPECT_TRUE(Lines(routing_board, routing_layer).empty());
}

// Checks both sides of each step: the coarser grid starts at exactly 10000 and 100000 elements,
// and the count just below still gets the finer one.
TEST(OutlineGrid, ByElementCount) {
    EXPECT_EQ(mware::OutlineGrid(9999), "0.001");
    EXPECT_EQ(mware::OutlineGrid(10000), "0.003");
    EXPECT_EQ(mware::OutlineGrid(99999), "0.003");
    EXPECT_EQ(mware::OutlineGrid(100000), "0.005");
}

} // namespace
