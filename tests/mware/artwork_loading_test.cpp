// Artwork entering the database: boards from aperture tables, layers from figure lists, group
// numbers of regions, progress and cancel, undo.

#include "database_fixture.h"

#include "mware/layer_loading.h"
#include "mware/region_numbering.h"

namespace {

using cutils::TComposite2Prim;
using cutils::TComposite2Triple;
using cutils::TGeometricDatasComposite;
using db_test::point;
namespace geo = usrcl::geometric;

geo::dpolyarc2 square(double x, double y, double size, bool negative = false) {
    geo::dpolyarc2::arcs_type vertices;
    for (const point& p :
         {point(x, y), point(x + size, y), point(x + size, y + size), point(x, y + size)})
        vertices.push_back(geo::arc2<double>(p, 0.0, 0.0, 0.0));
    return geo::dpolyarc2(vertices, true, true, negative);
}

TComposite2Triple region(double x, double y, double size, int code, bool clear) {
    TComposite2Prim prim(square(x, y, size, clear));
    prim.set_number(code);
    return TComposite2Triple(-1, clear, prim);
}

TComposite2Triple flash_item(double x, double y, int pen) {
    return TComposite2Triple(pen, false,
                             TComposite2Prim(TComposite2Prim::flash_type(point(x, y), 0.0, false)));
}

TGeometricDatasComposite flashes(const std::string& name, int count) {
    TGeometricDatasComposite list(name);
    for (int i = 0; i < count; ++i)
        list.figures.push_back(flash_item(i, 0, 0));
    return list;
}

class ArtworkLoading : public db_test::database_fixture {
public:
    int add_board(const std::string& name = "board.gbr") {
        std::vector<cutils::TAperture> apertures(3);
        apertures[0].kind = cutils::apCircle;
        apertures[0].size1 = 0.5;
        apertures[1].kind = cutils::apRectangle;
        apertures[1].size1 = 1.0;
        apertures[1].size2 = 2.0;
        int handle = 0;
        EXPECT_TRUE(
            db.AddArtworkBoard(apertures, cutils::TGerber274Param(), {}, name, 7, props, handle));
        return handle;
    }

    bool load(const std::vector<TGeometricDatasComposite>& lists, int board,
              const std::vector<std::pair<int, int>>& pairs = {},
              const mware::load_progress_callback& progress = nullptr) {
        return db.LoadArtworkLayers(lists, pairs, board, props, progress);
    }

    std::vector<std::string> layer_names(int board) {
        std::vector<std::string> names;
        for (const auto& b : db.main_model.boards())
            if (b.prop().handle == board)
                for (const auto& l : b.layers())
                    if (mware::is_live(l.prop()))
                        names.push_back(l.prop().name);
        return names;
    }

    const mware::db_cad2::board_type& board(int handle) {
        for (const auto& b : db.main_model.boards())
            if (b.prop().handle == handle)
                return b;
        throw std::runtime_error("no board");
    }
};

TEST_F(ArtworkLoading, NewBoardComesFirstWithOnePenPerApertureAndAFreshHandle) {
    const int handle = add_board("a/b.gbr");
    EXPECT_EQ(handle, 3); // two template boards before it
    EXPECT_EQ(db.main_model.boards().front().prop().handle, handle);
    EXPECT_EQ(props.boards.front().handle, handle);
    EXPECT_EQ(props.boards.front().name, "a/b.gbr");
    EXPECT_EQ(props.boards.size(), 3u);
    EXPECT_EQ(board(handle).pens().size(), 3u);
    EXPECT_EQ(board(handle).prop().board_type, 7);
    EXPECT_EQ(board(handle).prop().apertures.size(), 3u);
}

TEST_F(ArtworkLoading, ADeletedBoardKeepsItsHandle) {
    delete_board(2);
    db.CollectProps(props); // the snapshot no longer lists board 2
    EXPECT_EQ(add_board(), 3);
}

TEST_F(ArtworkLoading, LayerNamesAvoidTheBoardsFormerNames) {
    struct Case {
        std::vector<std::string> existing;
        std::vector<std::string> lists;
        std::vector<std::string> expected_new;
        int sequence_after;
    };
    const Case cases[] = {
        {{}, {"top", "top"}, {"top", "top"}, 1},
        {{"top"}, {"top"}, {"top_1"}, 2},
        {{"top", "top"}, {"top"}, {"top_2"}, 3},
        {{"top"}, {"bottom"}, {"bottom"}, 1},
    };
    for (const Case& c : cases) {
        db.ResetDocument(props);
        const int b = add_board();
        for (const std::string& name : c.existing)
            add_layer(b, name);
        std::vector<TGeometricDatasComposite> lists;
        for (const std::string& name : c.lists)
            lists.push_back(flashes(name, 2));
        ASSERT_TRUE(load(lists, b));
        std::vector<std::string> expected = c.existing;
        expected.insert(expected.end(), c.expected_new.begin(), c.expected_new.end());
        EXPECT_EQ(layer_names(b), expected);
        EXPECT_EQ(db.name_sequence, c.sequence_after);
    }
}

TEST_F(ArtworkLoading, FiguresBecomePatternsWithIdsPensAndStateBits) {
    const int b = add_board();
    TGeometricDatasComposite list("f");
    list.figures.push_back(flash_item(1, 2, 1));
    list.figures.push_back(TComposite2Triple(
        0, true, TComposite2Prim(TComposite2Prim::circle_type(point(0, 0), 1.0, true, true))));
    TComposite2Prim::text_type own_font(point(0, 0), "A", 1, 1, -1, 0, 0, 0, 0, point(0, 0), 0);
    TComposite2Prim::text_type font_two(point(0, 0), "B", 1, 1, 2, 0, 0, 0, 0, point(0, 0), 0);
    list.figures.push_back(TComposite2Triple(1, false, TComposite2Prim(own_font)));
    list.figures.push_back(TComposite2Triple(1, false, TComposite2Prim(font_two)));
    list.figures.push_back(flash_item(3, 3, -1));
    db.text_font_number = 5;
    ASSERT_TRUE(load({list, TGeometricDatasComposite("empty")}, b));
    ASSERT_EQ(layer_names(b), std::vector<std::string>{"f"}); // the empty list makes no layer
    const auto& pats = board(b).layers()[0].patterns();
    ASSERT_EQ(pats.size(), 5u);
    for (std::size_t i = 0; i < pats.size(); ++i)
        EXPECT_EQ(pats[i].prop().Id(), i + 1);
    EXPECT_EQ(pats[0].prop().Kind(), 2);
    EXPECT_EQ(pats[0].pen_index(), 1u);
    EXPECT_TRUE(pats[0].prop().IsPositive());
    EXPECT_EQ(pats[1].prop().Kind(), 1);
    EXPECT_FALSE(pats[1].prop().IsPositive());
    EXPECT_TRUE(pats[2].without_pen());
    EXPECT_EQ(boost::get<TComposite2Prim::text_type>(pats[2].figure().variant).style(), 5);
    EXPECT_FALSE(pats[3].without_pen());
    EXPECT_EQ(boost::get<TComposite2Prim::text_type>(pats[3].figure().variant).style(), 2);
    EXPECT_TRUE(pats[4].without_pen()); // pen index -1 draws without pen, never pen 0xFFFFFFFF
    EXPECT_EQ(props.boards.front().layer_props.front().pattern_count, 5);
}

TEST_F(ArtworkLoading, ClearRegionsTakeTheNumberOfTheDarkRegionAroundThem) {
    const int b = add_board();
    // Two dark squares with a clear square in each; codes 11, 12 dark; 21, 22 clear.
    TGeometricDatasComposite list("copper");
    list.figures = {region(0, 0, 10, 11, false), region(2, 2, 2, 21, true),
                    region(20, 0, 10, 12, false), region(22, 2, 2, 22, true),
                    region(40, 0, 1, 23, true)};
    const std::vector<std::pair<int, int>> pairs = {{21, 11}, {22, 99}, {22, 12}};
    ASSERT_TRUE(load({list, list}, b, pairs));
    const auto& layers = board(b).layers();
    ASSERT_EQ(layers.size(), 2u);
    // The second layer keeps the numbers of the codes and pairs (the last pair of a code wins);
    // a clear region without a pair gets 0.
    std::vector<int> second;
    for (const auto& p : layers[1].patterns())
        second.push_back(p.prop().GroupNo());
    EXPECT_EQ(second, (std::vector<int>{11, 11, 12, 12, 0}));
    // The first layer is numbered by containment from its next group number (1); the clear
    // square outside everything keeps its number from the pairs (0).
    std::vector<int> first;
    for (const auto& p : layers[0].patterns())
        first.push_back(p.prop().GroupNo());
    EXPECT_EQ(first, (std::vector<int>{1, 1, 2, 2, 0}));
    EXPECT_EQ(layers[0].prop().next_group_no, 3);
}

TEST(RegionNumbering, NestedRegionsTakeTheInnermostEnclosingNumber) {
    mware::patterns_type pats;
    auto add = [&](const geo::dpolyarc2& chain) {
        mware::Prop_Pattern prop;
        prop.SetKind(mware::psKindChain);
        if (chain.negative)
            prop.state &= ~mware::psPositive;
        pats.push_back(mware::db_cad2::pattern_type(mware::db_cad2::figure_type(chain), prop));
    };
    add(square(0, 0, 100));        // dark, 7
    add(square(10, 10, 50, true)); // clear inside 7
    add(square(20, 20, 10));       // dark island inside the hole, 8
    add(square(22, 22, 2, true));  // clear inside the island: 8, not 7
    add(square(200, 0, 10));       // dark, 9
    EXPECT_EQ(mware::number_filled_regions(pats, 7), 3);
    std::vector<int> numbers;
    for (const auto& p : pats)
        numbers.push_back(p.prop().GroupNo());
    EXPECT_EQ(numbers, (std::vector<int>{7, 7, 8, 8, 9}));
}

TEST_F(ArtworkLoading, ProgressIsCalledOncePerWholePercentAtMost) {
    const int b = add_board();
    for (const auto& [items, calls] : {std::pair<int, int>{150, 99}, {3, 3}, {1, 1}}) {
        std::vector<int> percents;
        std::vector<std::string> texts;
        const mware::load_progress_callback progress = [&](const std::string& text, int percent,
                                                           bool*) {
            if (text.empty())
                percents.push_back(percent);
            else
                texts.push_back(text);
        };
        ASSERT_TRUE(load({flashes("p", items)}, b, {}, progress));
        EXPECT_EQ(static_cast<int>(percents.size()), calls) << items;
        EXPECT_EQ(percents.back(), 100);
        EXPECT_EQ(texts, (std::vector<std::string>{"Loading data to the DB", "Loading end!"}));
    }
}

TEST_F(ArtworkLoading, FailedLoadsLeaveNoLayerBehind) {
    const int b = add_board();
    add_layer(b, "kept");
    db.CollectProps(props);
    const auto before = layer_names(b);
    int calls = 0;
    const mware::load_progress_callback cancel_late = [&](const std::string&, int, bool* cancel) {
        *cancel = ++calls == 40;
    };
    TGeometricDatasComposite bad("bad");
    bad.figures = {flash_item(0, 0, 0), TComposite2Triple(0, false, TComposite2Prim())};
    struct Case {
        std::vector<TGeometricDatasComposite> lists;
        int board;
        mware::load_progress_callback progress;
    };
    const Case cases[] = {{{flashes("a", 10)}, 99, nullptr},
                          {{flashes("a", 10), flashes("b", 200)}, b, cancel_late},
                          {{flashes("a", 10), bad}, b, nullptr}};
    for (const Case& c : cases) {
        EXPECT_FALSE(load(c.lists, c.board, {}, c.progress));
        EXPECT_EQ(layer_names(b), before);
        EXPECT_EQ(props.boards.front().layer_props.size(), 1u);
    }
}

TEST_F(ArtworkLoading, UndoOfTheLoadStepRemovesBoardAndLayers) {
    db.CollectProps(props);
    const std::size_t boards_before = props.boards.size();
    db.UndoStart();
    const int b = add_board();
    ASSERT_TRUE(load({flashes("x", 4), flashes("y", 4)}, b));
    db.UndoStop();
    ASSERT_TRUE(db.DoUndo(props));
    EXPECT_EQ(props.boards.size(), boards_before);
    ASSERT_TRUE(db.DoRedo(props));
    ASSERT_EQ(props.boards.front().handle, b);
    ASSERT_EQ(props.boards.front().layer_props.size(), 2u);
    EXPECT_EQ(props.boards.front().layer_props[1].pattern_count, 4);
}

// Loads into a layer that already exists: artwork figures (drill data, a plug-in's Gerber file)
// and machining paths (the engine's results).
class LayerLoading : public ArtworkLoading {
public:
    int b = 0;
    int target = 0;

    void SetUp() override {
        ArtworkLoading::SetUp();
        b = add_board();
        db.AddLayerToBoard(b, "target", target, props);
        // One pattern already on the layer, and in the registered list.
        std::list<mware::db_cad2::pattern_type> first{
            mware::db_cad2::pattern_type(db_test::flash(9, 9), 0, mware::Prop_Pattern())};
        db.RegisterLayerPatterns(b, target, first, false);
        db.CollectProps(props);
    }

    const mware::patterns_type& patterns() { return layer(b, target).patterns(); }

    bool figures(const TGeometricDatasComposite& list,
                 const mware::load_progress_callback& progress = nullptr, int layer_handle = 0) {
        return db.LoadFiguresIntoLayer(list, {}, b, layer_handle ? layer_handle : target, props,
                                       progress);
    }

    bool paths(const TGeometricDatasComposite& list, int polarity, bool dark_forward,
               bool keep = true, const mware::load_progress_callback& progress = nullptr,
               int layer_handle = 0) {
        return db.LoadPathsIntoLayer(list, {}, b, layer_handle ? layer_handle : target, 1, polarity,
                                     3, dark_forward, props, progress, keep);
    }
};

TComposite2Triple open_chain(int pen, bool clear, double y = 0) {
    geo::dpolyarc2::arcs_type v;
    for (const point& p : {point(0, y), point(1, y), point(1, y + 1)})
        v.push_back(geo::arc2<double>(p, 0.0, 0.0, 0.0));
    return TComposite2Triple(pen, clear, TComposite2Prim(geo::dpolyarc2(v, false, false, clear)));
}

TEST_F(LayerLoading, FiguresJoinTheLayerWithIdsPensAndRegistration) {
    TGeometricDatasComposite list("drill layer");
    list.figures = {flash_item(1, 2, 1), open_chain(0, false), region(0, 0, 4, 5, false),
                    region(1, 1, 1, 6, true)};
    ASSERT_TRUE(figures(list));
    const auto& pats = patterns();
    ASSERT_EQ(pats.size(), 5u);
    for (std::size_t i = 0; i < pats.size(); ++i)
        EXPECT_EQ(pats[i].prop().Id(), i + 1);
    EXPECT_EQ(pats[1].prop().Kind(), 2);
    EXPECT_EQ(pats[1].pen_index(), 1u);
    EXPECT_EQ(pats[2].prop().Kind(), 4);
    EXPECT_EQ(pats[2].pen_index(), 0u);
    EXPECT_FALSE(pats[2].prop().IsClosed());
    EXPECT_TRUE(pats[3].without_pen());
    EXPECT_TRUE(pats[3].prop().IsClosed() && pats[3].prop().IsFilled());
    EXPECT_TRUE(pats[3].prop().IsPositive());
    EXPECT_FALSE(pats[4].prop().IsPositive());
    // The clear square inside the dark one is numbered with it.
    EXPECT_NE(pats[3].prop().GroupNo(), 0);
    EXPECT_EQ(pats[4].prop().GroupNo(), pats[3].prop().GroupNo());
    // The registered list keeps what it held and lists the new patterns after it.
    ASSERT_EQ(db.registered_geoms.size(), 5u);
    EXPECT_EQ(db.registered_geoms.back().pattern_handle, 5);
    EXPECT_EQ(db.registered_geoms.back().pattern, &pats[4]);
    EXPECT_EQ(props.boards.front().layer_props.back().live_pattern_count, 5);
}

TEST_F(LayerLoading, PathsTakeThePolarityAskedAndRunOppositeWays) {
    TGeometricDatasComposite list("outline");
    list.figures = {open_chain(0, false), open_chain(0, true, 5)};
    struct Case {
        int polarity;
        bool dark_forward;
        std::vector<point> starts; // first vertex of each loaded path, in list order
    };
    const Case cases[] = {{mware::dark_paths_only, true, {point(0, 0)}},
                          {mware::dark_paths_only, false, {point(1, 1)}},
                          {mware::clear_paths_only, true, {point(1, 6)}},
                          {mware::clear_paths_only, false, {point(0, 5)}},
                          {mware::both_polarities, true, {point(0, 0), point(1, 6)}},
                          {7, false, {point(1, 1), point(0, 5)}}};
    for (const Case& c : cases) {
        restart();
        ASSERT_TRUE(paths(list, c.polarity, c.dark_forward)) << c.polarity;
        const auto& pats = patterns();
        ASSERT_EQ(pats.size(), 1 + c.starts.size()) << c.polarity;
        for (std::size_t i = 0; i < c.starts.size(); ++i) {
            const mware::db_cad2::pattern_type& p = pats[1 + i];
            const auto& path = boost::get<geo::dpolyarc2>(p.figure().variant);
            EXPECT_EQ(path.arcs.front().center.x(), c.starts[i].x()) << c.polarity << " " << i;
            EXPECT_EQ(path.arcs.front().center.y(), c.starts[i].y()) << c.polarity << " " << i;
            EXPECT_FALSE(path.filled || path.negative || path.closed);
            EXPECT_TRUE(p.prop().IsPositive());
            EXPECT_EQ(p.prop().Kind(), 4);
            EXPECT_EQ(p.pen_index(), 1u);
            EXPECT_EQ(p.story(), 3);
        }
    }
}

TEST_F(LayerLoading, PathsKeepOrReplaceTheRegisteredList) {
    TGeometricDatasComposite list("outline");
    list.figures = {open_chain(0, false)};
    ASSERT_TRUE(paths(list, mware::both_polarities, true, true));
    EXPECT_EQ(db.registered_geoms.size(), 2u);
    ASSERT_TRUE(paths(list, mware::both_polarities, true, false));
    ASSERT_EQ(db.registered_geoms.size(), 1u);
    EXPECT_EQ(db.registered_geoms.front().pattern_handle, 3);
    // A polarity that takes nothing registers nothing, and still replaces the list.
    ASSERT_TRUE(paths(list, mware::clear_paths_only, true, false));
    EXPECT_TRUE(db.registered_geoms.empty());
    EXPECT_EQ(patterns().size(), 3u);
}

TEST_F(LayerLoading, RefusedLoadsLeaveTheLayerAsItWas) {
    int deleted = 0;
    db.AddLayerToBoard(b, "deleted", deleted, props);
    layer(b, deleted).prop().deleted = true;
    int calls = 0;
    const mware::load_progress_callback cancel_at_start = [](const std::string&, int, bool* c) {
        *c = true;
    };
    const mware::load_progress_callback cancel_late = [&](const std::string&, int, bool* c) {
        *c = ++calls == 30;
    };
    const mware::load_progress_callback cancel_while_constructing =
        [](const std::string& text, int, bool* c) { *c = text == "Constructing the DB"; };
    TGeometricDatasComposite chains("c");
    for (int i = 0; i < 100; ++i)
        chains.figures.push_back(open_chain(0, false, i));
    TGeometricDatasComposite penless_flash("f");
    penless_flash.figures = {flash_item(0, 0, 0), flash_item(1, 0, -1)};
    TGeometricDatasComposite with_circle("c");
    with_circle.figures = {open_chain(0, false), TComposite2Triple(0, false, TComposite2Prim())};
    TGeometricDatasComposite with_flash("p");
    with_flash.figures = {open_chain(0, false), flash_item(1, 0, 0)};
    struct Case {
        const char* name;
        bool as_paths;
        TGeometricDatasComposite list;
        mware::load_progress_callback progress;
        int layer_handle;
    };
    const Case cases[] = {
        {"no such layer", false, chains, nullptr, 99},
        {"deleted layer", false, chains, nullptr, deleted},
        {"empty list", false, TGeometricDatasComposite("e"), nullptr, 0},
        {"flash without pen", false, penless_flash, nullptr, 0},
        {"figure of another kind", false, with_circle, nullptr, 0},
        {"cancel at the start", false, chains, cancel_at_start, 0},
        {"cancel during the list", false, chains, cancel_late, 0},
        {"cancel while constructing", false, chains, cancel_while_constructing, 0},
        {"paths: no such layer", true, chains, nullptr, 99},
        {"paths: empty list", true, TGeometricDatasComposite("e"), nullptr, 0},
        {"paths: a flash", true, with_flash, nullptr, 0},
        {"paths: cancel during the list", true, chains, cancel_late, 0},
    };
    for (const Case& c : cases) {
        calls = 0;
        const bool loaded = c.as_paths ? paths(c.list, 2, true, false, c.progress, c.layer_handle)
                                       : figures(c.list, c.progress, c.layer_handle);
        EXPECT_FALSE(loaded) << c.name;
        EXPECT_EQ(patterns().size(), 1u) << c.name;
        EXPECT_EQ(db.registered_geoms.size(), 1u) << c.name;
        EXPECT_TRUE(layer(b, deleted).patterns().empty()) << c.name;
    }
    // A board that names nothing.
    EXPECT_FALSE(db.LoadFiguresIntoLayer(chains, {}, 99, target, props, nullptr));
}

TEST_F(LayerLoading, ProgressTextsFramePercentagesOfTheList) {
    TGeometricDatasComposite list("f");
    for (int i = 0; i < 150; ++i)
        list.figures.push_back(flash_item(i, 0, 0));
    std::vector<std::string> texts;
    std::vector<int> percents;
    ASSERT_TRUE(figures(list, [&](const std::string& text, int percent, bool*) {
        if (text.empty())
            percents.push_back(percent);
        else
            texts.push_back(text);
    }));
    EXPECT_EQ(texts, (std::vector<std::string>{"Loading data to the DB", "Constructing the DB",
                                               "Loading end!"}));
    ASSERT_EQ(percents.size(), 99u);
    EXPECT_EQ(percents.front(), 2);
    EXPECT_EQ(percents.back(), 100);
}

TEST_F(LayerLoading, ALoadIsOneUndoStep) {
    TGeometricDatasComposite list("f");
    list.figures = {flash_item(1, 2, 1), region(0, 0, 4, 5, false)};
    db.UndoStart();
    ASSERT_TRUE(figures(list));
    db.UndoStop();
    ASSERT_TRUE(db.DoUndo(props));
    EXPECT_EQ(props.boards.front().layer_props.back().live_pattern_count, 1);
    ASSERT_TRUE(db.DoRedo(props));
    EXPECT_EQ(props.boards.front().layer_props.back().live_pattern_count, 3);
    // An undone load is purged by the next one, which then follows the first pattern.
    ASSERT_TRUE(db.DoUndo(props));
    db.UndoStart();
    ASSERT_TRUE(figures(list));
    db.UndoStop();
    EXPECT_EQ(patterns().size(), 3u);
    EXPECT_EQ(props.boards.front().layer_props.back().live_pattern_count, 3);
}

} // namespace
