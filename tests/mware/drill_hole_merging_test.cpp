// Merging of the drill layer's hits in the document: the rules on a drill board built in code,
// the selection and the undo step the pass leaves, its refusals, and a corpus drill file loaded
// onto the drill board twice, which merges back to the holes of one load.

#include "mware/drill_hole_merging.h"
#include "mware/layer_walk.h"
#include "mware/mware_basis.h"

#include "platform/system_info.h"
#include "support/metric_drill_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <list>
#include <tuple>
#include <vector>

namespace {

namespace fs = std::filesystem;
namespace geo = usrcl::geometric;
using figure = mware::db_cad2::figure_type;

cutils::TAperture aperture(cutils::TApertureKind kind, double size1, double size2 = 0) {
    cutils::TAperture a;
    a.kind = kind;
    a.size1 = size1;
    a.size2 = size2;
    a.vertices = 6;
    return a;
}

// Pens of the drill board used by the cases.
enum Pen : int { r05, r03, r1, r02, r025, rect, oblong, polygon, macro };

// The order must match Pen, because a hit's pen is used as an index into this table. The sizes of
// the circles are diameters while their pen names give radii: r05 is the 1.0 circle with radius
// 0.5, r025 the 0.5 circle with radius 0.25.
const std::vector<cutils::TAperture> kTable = {
    aperture(cutils::apCircle, 1.0),         aperture(cutils::apCircle, 0.6),
    aperture(cutils::apCircle, 2.0),         aperture(cutils::apCircle, 0.4),
    aperture(cutils::apCircle, 0.5),         aperture(cutils::apRectangle, 1.0, 1.0),
    aperture(cutils::apOblong, 1.0, 0.5),    aperture(cutils::apPolygon, 1.0),
    aperture(cutils::apMacro, 1.0, 1.0),
};

// Equality compares the doubles exactly, so a hit read back from the layer matches only if its
// position came through the document unchanged.
struct Hit {
    double x, y;
    int pen;
    bool operator==(const Hit& o) const {
        return std::tie(x, y, pen) == std::tie(o.x, o.y, o.pen);
    }
};

// GoogleTest finds this operator through the type's namespace and prints readable hits when a
// comparison of vectors fails.
std::ostream& operator<<(std::ostream& out, const Hit& h) {
    return out << "(" << h.x << ", " << h.y << ", pen " << h.pen << ")";
}

// A document with a drawing board (layer "Pads") and a drill board whose second layer is the
// drill layer.
class DrillHoleMerging : public ::testing::Test {
protected:
    void SetUp() override {
        std::vector<mware::TCadFolder> templates;
        db.InitDatabase(props, templates, platform::LANG_ENGLISH);
    }
    // Needed by tests that run several cases in one body, since SetUp runs once per test. The
    // selection is dropped before the document it refers to is reset.
    void Reset() {
        db.ClearSelectedGeoms();
        db.ResetDocument(props);
    }
    // Fills the handle members that the other helpers and the cases pass on. The artwork board
    // always takes kTable; only the drill board takes the given table, so a corpus file can bring
    // its own tools.
    void Build(const std::vector<cutils::TAperture>& table, bool with_drill_layer = true) {
        db.AddArtworkBoard(kTable, cutils::TGerber274Param(), {}, "Artwork", mware::tbGerberArtwork,
                           props, artwork);
        db.AddLayerToBoard(artwork, "Pads", pads, props);
        db.AddArtworkBoard(table, cutils::TGerber274Param(), {}, "Drill", mware::tbDrill, props,
                           drill);
        db.AddLayerToBoard(drill, "Old", old_holes, props);
        db.AddLayerToBoard(drill, "Holes", holes, props);
        if (!with_drill_layer)
            return;
        // The drill type is set in the props first and reaches the document through ApplyProps.
        // Only "Holes" gets it; "Old" lies on the same board without it, which lets a case check
        // that the board alone does not make a layer mergeable.
        for (mware::Prop_Board& b : props.boards)
            for (mware::Prop_Layer& l : b.layer_props)
                if (b.handle == drill && l.handle == holes)
                    l.layer_type = mware::tcDrill;
        db.ApplyProps(props);
    }
    void Add(int board, int layer, const std::vector<Hit>& hits) {
        std::list<mware::db_cad2::pattern_type> patterns;
        for (const Hit& h : hits) {
            mware::Prop_Pattern prop;
            prop.SetKind(mware::psKindFlash);
            patterns.emplace_back(figure(figure::flush_type(geo::dpoint2(h.x, h.y), 0.0, false)),
                                  static_cast<std::uint32_t>(h.pen), prop);
        }
        // A fatal assertion in a helper leaves only the helper, so after a failure here the
        // calling test still runs on.
        ASSERT_TRUE(db.RegisterLayerPatterns(board, layer, patterns, false));
    }
    // Deleted patterns stay in the layer's list and are told apart by their state, hence the
    // is_live test. The board and layer must exist, as the found layer is used unchecked, and each
    // live figure must be a flash, or boost::get throws.
    std::vector<Hit> Live(int board, int layer) const {
        std::vector<Hit> out;
        const auto found = mware::find_layer(db.main_model, board, layer);
        for (const auto& p : found.layer->patterns()) {
            if (!mware::is_live(p.prop()))
                continue;
            const auto& flash = boost::get<figure::flush_type>(p.figure().variant);
            out.push_back({flash.point.x(), flash.point.y(), static_cast<int>(p.pen_index())});
        }
        return out;
    }
    // The cases expect -1 while no undo step is recorded; the redo position is read only because
    // the call delivers both.
    int UndoPosition() const {
        int undo = 0, redo = 0;
        db.GetUndoRedoPositions(undo, redo);
        return undo;
    }

    mware::mware_basis db;
    mware::TProp_Cad props;
    int artwork = 0, pads = 0, drill = 0, old_holes = 0, holes = 0;
};

TEST_F(DrillHoleMerging, EachRuleOnTheDrillLayer) {
    struct Case {
        const char* what;
        std::vector<Hit> hits;
        std::vector<std::size_t> kept; // indexes into hits, in layer order
    };
    // A hole goes when its distance from a larger one plus its own radius stays within the larger
    // radius. With radii 0.5 and 0.3, 0.2 + 0.3 = 0.5 still lies inside, while 0.21 + 0.3 = 0.51
    // reaches out. For equal radii only a tiny offset counts as the same place: 0.0005 merges,
    // 0.002 does not. In the case of the large hole, (-0.5, 0.2) is about 0.54 from the centre,
    // and 0.54 + 0.25 is below 1.
    const Case cases[] = {
        {"equal holes at one place: the second in layer order goes",
         {{1, 1, r05}, {1, 1, r05}},
         {0}},
        {"a smaller hole 0.2 from a larger one lies inside it", {{0, 0, r05}, {0.2, 0, r03}}, {0}},
        {"the smaller hole first: still the smaller goes", {{0.2, 0, r03}, {0, 0, r05}}, {1}},
        {"0.21 apart the smaller hole reaches out: both stay",
         {{0, 0, r05}, {0.21, 0, r03}},
         {0, 1}},
        {"equal radii 0.0005 apart: the second goes", {{0, 0, r05}, {0.0005, 0, r05}}, {0}},
        {"equal radii 0.002 apart: both stay", {{0, 0, r05}, {0.002, 0, r05}}, {0, 1}},
        {"two holes inside a large one go, an equal large hole elsewhere stays",
         {{0, 0, r1}, {0.3, 0, r02}, {10, 0, r1}, {-0.5, 0.2, r025}},
         {0, 2}},
        {"flashes of other apertures are never deleted",
         {{0, 0, r1},
          {0, 0, rect},
          {0, 0, rect},
          {0, 0, oblong},
          {0, 0, polygon},
          {0, 0, macro},
          {0, 0, oblong}},
         {0, 1, 2, 3, 4, 5, 6}},
        {"one circular flash: nothing happens", {{0, 0, r05}, {0, 0, rect}}, {0, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Reset();
        Build(kTable);
        Add(drill, holes, c.hits);
        std::vector<Hit> expected;
        for (const std::size_t i : c.kept)
            expected.push_back(c.hits[i]);
        const int deleted = mware::MergeDrills(db, props);
        EXPECT_EQ(deleted, static_cast<int>(c.hits.size() - c.kept.size()));
        EXPECT_EQ(Live(drill, holes), expected);
        EXPECT_TRUE(db.selected_geoms.empty());
        EXPECT_EQ(UndoPosition(), deleted > 0 ? 1 : -1) << "one step, only when something went";
    }
}

// The selection, the layer's hits and the undo history are followed through one document, so each
// block below starts from the state the previous one left.
TEST_F(DrillHoleMerging, OneUndoStepAndTheSelectionBeforeIsNeverDeleted) {
    Build(kTable);
    const std::vector<Hit> hits = {{0, 0, r1}, {0, 0, r1}, {0.3, 0, r02}, {5, 5, r05}};
    Add(drill, holes, hits);
    Add(artwork, pads, {{0, 0, r1}});
    // Two equal hits that would lose one if the pass took in the whole drill board.
    Add(drill, old_holes, {{0, 0, r1}, {0, 0, r1}});
    // Selected before the pass: a pad of the artwork and a hit of the drill layer that stays.
    ASSERT_EQ(db.SelectPatternByHandles(artwork, pads, 1, false), 1);
    // The third argument is a pattern's handle, not a count: handle 1 is the layer's first hit,
    // the large hole that survives. The result is the number selected.
    ASSERT_EQ(db.SelectPatternByHandles(drill, holes, 1, false), 1);

    // hits[1] repeats hits[0], and hits[2] lies inside it because 0.3 + 0.2 is below 1. hits[3] is
    // far away and stays.
    ASSERT_EQ(mware::MergeDrills(db, props), 2);
    EXPECT_EQ(Live(drill, holes), (std::vector<Hit>{hits[0], hits[3]}));
    EXPECT_EQ(Live(artwork, pads).size(), 1u);
    EXPECT_EQ(Live(drill, old_holes).size(), 2u) << "only the drill layer is merged";
    EXPECT_TRUE(db.selected_geoms.empty());
    // This walks the deleted patterns too, so the picked flag must be gone from them as well as
    // from the survivors.
    for (const auto& p : mware::find_layer(db.main_model, drill, holes).layer->patterns())
        EXPECT_EQ(p.prop().state & mware::psPicked, 0u);

    ASSERT_TRUE(db.DoUndo(props));
    EXPECT_EQ(Live(drill, holes), hits);
    // This also shows that the hits added outside an open step left no undo step of their own.
    EXPECT_FALSE(db.DoUndo(props)) << "the merge was one step";
    ASSERT_TRUE(db.DoRedo(props));
    EXPECT_EQ(Live(drill, holes).size(), 2u);

    // Inside a step the caller opened, the deletion joins that step.
    Add(drill, holes, {{5, 5, r05}});
    db.UndoStart();
    Add(drill, holes, {{5, 5, r05}});
    // Two hits were live after the redo, one was added outside the step and one inside it, which
    // makes four. Three of them coincide at (5, 5), so two go.
    ASSERT_EQ(mware::MergeDrills(db, props), 2);
    EXPECT_TRUE(db.undo_recording) << "the caller's step stays open";
    db.UndoStop();
    ASSERT_TRUE(db.DoUndo(props));
    // Undoing the step brings back the two deleted hits and takes away the one added inside it: 2
    // + 2 - 1 = 3. Had the merge made a step of its own, four would be live here.
    EXPECT_EQ(Live(drill, holes).size(), 3u);
}

// Both documents hold a pair of equal hits that would merge on a drill layer. A refusal must leave
// the selection as it was, whereas a merge that runs clears it.
TEST_F(DrillHoleMerging, WithoutDrillLayerNothingIsTouched) {
    const struct {
        const char* what;
        bool drill_board, drill_layer;
    } cases[] = {{"no drill board", false, false}, {"a drill board without drill layer", true, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Reset();
        if (c.drill_board) {
            Build(kTable, c.drill_layer);
            Add(drill, holes, {{0, 0, r05}, {0, 0, r05}});
        } else {
            // Build always adds a drill board, so this case sets up the artwork board by hand.
            db.AddArtworkBoard(kTable, cutils::TGerber274Param(), {}, "Artwork",
                               mware::tbGerberArtwork, props, artwork);
            db.AddLayerToBoard(artwork, "Pads", pads, props);
            Add(artwork, pads, {{0, 0, r05}, {0, 0, r05}});
        }
        // Handle 2 picks the second of the equal hits, the one a merge would delete.
        ASSERT_EQ(db.SelectPatternByHandles(c.drill_board ? drill : artwork,
                                            c.drill_board ? holes : pads, 2, false),
                  1);
        EXPECT_EQ(mware::MergeDrills(db, props), mware::kNoDrillLayer);
        EXPECT_EQ(db.selected_geoms.size(), 1u);
        EXPECT_EQ(UndoPosition(), -1);
        if (c.drill_board)
            EXPECT_EQ(Live(drill, holes).size(), 2u);
        else
            EXPECT_EQ(Live(artwork, pads).size(), 2u);
    }
    // An unknown board and an unknown layer on a known board give the same refusal. The artwork
    // handle is the one left by the last round of the loop.
    EXPECT_EQ(mware::MergeLayerDrills(db, 9999, 1, props), mware::kNoDrillLayer);
    EXPECT_EQ(mware::MergeLayerDrills(db, artwork, 9999, props), mware::kNoDrillLayer);
}

// The hits of a decoded drill file in layer order.
std::vector<Hit> hits_of(const testing_support::decoded_drill_file& decoded) {
    // The tool index of each figure becomes the pen, which is valid only on a drill board built
    // with the tools of the same decoded file. The file must have given at least one list, and
    // only the first is read.
    std::vector<Hit> hits;
    for (const auto& f : decoded.lists.front().figures) {
        const auto point = f.third.flash().point;
        hits.push_back({point.x(), point.y(), f.first});
    }
    return hits;
}

TEST_F(DrillHoleMerging, ACorpusDrillFileLoadedTwiceMergesBackToOneLoad) {
    const fs::path corpus = fs::path(QX_CORPUS_DIR) / "kicad";
    if (!fs::is_directory(corpus))
        GTEST_SKIP() << "corpus folder kicad not found under " << QX_CORPUS_DIR;
    // Counts the files that were decoded, so that the test cannot pass without having merged
    // anything.
    std::size_t files = 0;
    for (const auto& board : fs::directory_iterator(corpus)) {
        const fs::path folder = board.path() / "drill_mm_decimal";
        if (!fs::is_directory(folder))
            continue;
        for (const auto& entry : fs::directory_iterator(folder)) {
            SCOPED_TRACE(entry.path().string());
            testing_support::decoded_drill_file decoded;
            if (!testing_support::decode_metric_drill_file(entry.path().string(), decoded))
                continue;
            const std::vector<cutils::TAperture>& tools = decoded.tools;
            const std::vector<Hit> hits = hits_of(decoded);
            ++files;
            // One load merged on its own: what a single copy of the file keeps.
            Reset();
            Build(tools);
            Add(drill, holes, hits);
            // A file may hold nested or repeated holes itself, so its own deletions are measured
            // first and enter the count expected for the double load.
            const int own = mware::MergeDrills(db, props);
            ASSERT_GE(own, 0);
            const std::vector<Hit> single = Live(drill, holes);

            Reset();
            Build(tools);
            Add(drill, holes, hits);
            Add(drill, holes, hits);
            // All hits of the second copy go, plus those one copy loses by itself. With 100 hits
            // of which 3 go alone, 200 hits lose 103 and the same 97 remain. They come from the
            // first copy, since of equal holes the earlier one stays, so the order matches too.
            EXPECT_EQ(mware::MergeDrills(db, props), static_cast<int>(hits.size()) + own);
            EXPECT_EQ(Live(drill, holes), single);
        }
    }
    EXPECT_GT(files, 0u);
}

} // namespace
