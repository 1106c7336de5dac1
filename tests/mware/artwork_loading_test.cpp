// Artwork entering the database: boards from aperture tables, layers from figure lists, group
// numbers of regions, progress and cancel, undo.

#include "database_fixture.h"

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

} // namespace
