// Adding geometry to the main model: exchange paths, texts, flashes, polylines, arcs and point
// marks become patterns with the right kind, bits, pen and ids; each add is one undo unit whose
// undo gives back the saved document byte for byte.

#include "database_fixture.h"

#include <cmath>
#include <functional>

namespace {

using namespace db_test;
using cutils::TutilsPath;
using cutils::TutilsVertex;

// Board 1 "Artwork" (two apertures): layers 1 "Top" and 2 "Bottom"; board 2 "Drill": 1 "Holes".
constexpr int artwork = 1, drill = 2, top = 1, bottom = 2, holes = 1;
constexpr double two_pi = 6.283185307179586;

TutilsPath path_of(std::vector<TutilsVertex> vertices, int kind = 5, bool closed = false,
                   bool filled = false, bool positive = true) {
    TutilsPath path(positive, closed, filled, vertices);
    path.kind = kind;
    path.story = 7;
    return path;
}

class adding : public database_fixture {
public:
    const pattern& last(int board, int layer_handle) {
        return layer(board, layer_handle).patterns().back();
    }
    std::size_t count(int board, int layer_handle) {
        return layer(board, layer_handle).patterns().size();
    }
};

TEST_F(adding, PathsBecomePatternsOfTheirKind) {
    // A one-vertex arc path is a circle chain; a two-vertex path with a valid pen a chain with
    // pen and story; a flash with pen 0 keeps its angle; a text has no pen.
    TutilsPath text_path = path_of({TutilsVertex(3, 4)}, 18);
    text_path.text_object.SetText("U1");
    text_path.text_object.height = 2;
    const mware::mware_basis::object_list paths{
        {-1, path_of({TutilsVertex(0, 0, 1.0, 0.0, two_pi)}, 17, true, true)},
        {1, path_of({TutilsVertex(0, 0), TutilsVertex(5, 0)})},
        {0,
         [] {
             TutilsVertex v(2, 2);
             v.start_angle = 0.5;
             return path_of({v}, 2);
         }()},
        {1, text_path},
    };
    ASSERT_TRUE(db.AddPathsToLayer(paths, artwork, top, props));
    const auto& ps = layer(artwork, top).patterns();
    ASSERT_EQ(ps.size(), 4u);
    EXPECT_EQ(ps[0].prop().state & mware::psKindMask, mware::psKindChain);
    EXPECT_TRUE(ps[0].without_pen());
    EXPECT_EQ(ps[0].prop().state & (mware::psClosed | mware::psFilled),
              mware::psClosed | mware::psFilled);
    EXPECT_NE(ps[0].prop().GroupNo(), 0); // numbered by registration, then by region
    EXPECT_EQ(ps[1].pen_index(), 1u);
    EXPECT_EQ(ps[1].story(), 7);
    EXPECT_EQ(ps[2].prop().state & mware::psKindMask, mware::psKindFlash);
    EXPECT_EQ(boost::get<figure::flush_type>(ps[2].figure().variant).angle, 0.5);
    EXPECT_EQ(ps[3].prop().state & mware::psKindMask, mware::psKindText);
    EXPECT_TRUE(ps[3].without_pen());
    EXPECT_EQ(boost::get<figure::text_type>(ps[3].figure().variant).text(), "U1");
    for (std::size_t i = 0; i < ps.size(); ++i)
        EXPECT_EQ(ps[i].prop().Id(), i + 1);
    EXPECT_EQ(db.registered_geoms.size(), 4u);
    EXPECT_EQ(props.boards[0].layer_props[0].live_pattern_count, 4);
}

TEST_F(adding, PathsThatCannotBePatternsAreLeftOutAndTheOthersAdded) {
    struct bad_case {
        const char* name;
        int pen;
        TutilsPath path;
    };
    const bad_case cases[] = {
        {"no vertex", -1, path_of({})},
        {"pen beyond the apertures", 2, path_of({TutilsVertex(0, 0), TutilsVertex(1, 0)})},
        {"one vertex of a circle code", -1, path_of({TutilsVertex(0, 0)}, 17)},
        {"one vertex of a chain code", 0, path_of({TutilsVertex(0, 0)}, 5)},
        {"negative pen other than -1", -3, path_of({TutilsVertex(0, 0), TutilsVertex(1, 0)})},
    };
    for (const bad_case& c : cases) {
        const std::size_t before = count(artwork, top);
        ASSERT_TRUE(db.AddPathsToLayer(
            {{c.pen, c.path}, {-1, path_of({TutilsVertex(0, 0), TutilsVertex(1, 1)})}}, artwork,
            top, props))
            << c.name;
        EXPECT_EQ(count(artwork, top), before + 1) << c.name;
    }
}

TEST_F(adding, MissingLayerAddsNothingAndLeavesTheSnapshot) {
    props.undo_position = 99;
    EXPECT_FALSE(db.AddPathsToLayer({{-1, path_of({TutilsVertex(0, 0), TutilsVertex(1, 0)})}},
                                    artwork, 9, props));
    EXPECT_EQ(props.undo_position, 99);
    EXPECT_FALSE(db.AddPathsWithGroups({}, {}, artwork, top, props));
    EXPECT_TRUE(db.AddPathsToLayer({}, artwork, top, props));
    EXPECT_EQ(count(artwork, top), 0u);
}

TEST_F(adding, PathsToTheirLayersRegisterEachRunAndFlashesLoseTheirAngle) {
    auto on = [](int board, int layer_handle, double x) {
        TutilsVertex v(x, 0);
        v.start_angle = 1.0;
        TutilsPath p = path_of({v}, 2);
        p.board_handle = board;
        p.layer_handle = layer_handle;
        return std::make_pair(0, p);
    };
    ASSERT_TRUE(
        db.AddPathsToTheirLayers({on(artwork, top, 1), on(artwork, top, 2), on(artwork, 9, 3),
                                  on(artwork, bottom, 4), on(artwork, top, 5)},
                                 props));
    EXPECT_EQ(count(artwork, top), 3u);
    EXPECT_EQ(count(artwork, bottom), 1u);
    EXPECT_EQ(boost::get<figure::flush_type>(last(artwork, top).figure().variant).angle, 0.0);
    // The registered list holds the last run only: the third flash of Top.
    ASSERT_EQ(db.registered_geoms.size(), 1u);
    EXPECT_EQ(db.registered_geoms[0].pattern_handle, 3);
    EXPECT_EQ(db.registered_geoms[0].pattern, &last(artwork, top));
}

TEST_F(adding, GroupPairsNameTheGroupsOfFilledClosedPaths) {
    auto square = [](long id, bool positive) {
        TutilsPath p = path_of({TutilsVertex(0, 0), TutilsVertex(1, 0), TutilsVertex(1, 1)}, 12,
                               true, true, positive);
        p.pattern_handle = static_cast<std::int32_t>(id);
        return std::make_pair(-1, p);
    };
    ASSERT_TRUE(
        db.AddPathsWithGroups({square(5, true), square(6, false)}, {{5, 6}}, artwork, top, props));
    // Registration and the region numbering renumber chains; the pairs gave both 5 first.
    const auto& ps = layer(artwork, top).patterns();
    ASSERT_EQ(ps.size(), 2u);
    EXPECT_FALSE(ps[1].prop().IsPositive());
}

TEST_F(adding, FlashesGatherInTheRegisteredListAndTextsReplaceIt) {
    ASSERT_TRUE(db.AddFlash(artwork, top, 1, 1, false, 0, props));
    ASSERT_TRUE(db.AddFlash(artwork, top, 2, 2, true, 5, props)); // no pen 5: drawn without
    ASSERT_EQ(db.registered_geoms.size(), 2u);
    for (std::size_t i = 0; i < 2; ++i)
        EXPECT_EQ(db.registered_geoms[i].pattern, &layer(artwork, top).patterns()[i]);
    const pattern& second = last(artwork, top);
    EXPECT_EQ(second.prop().state & mware::psKindMask, mware::psKindOwnFlash);
    EXPECT_FALSE(second.prop().IsPositive());
    EXPECT_TRUE(second.without_pen());
    EXPECT_EQ(layer(artwork, top).patterns()[0].pen_index(), 0u);

    mware::TTextObject t;
    t.text = "A";
    t.height = 1;
    ASSERT_TRUE(db.AddTextObject(artwork, top, t, props));
    ASSERT_TRUE(db.AddTextObject(artwork, top, t, props));
    EXPECT_EQ(db.registered_geoms.size(), 1u);
    EXPECT_FALSE(db.AddTextObject(artwork, 9, t, props));
    EXPECT_FALSE(db.AddFlash(9, top, 0, 0, false, 0, props));
    EXPECT_EQ(count(artwork, top), 4u);
}

TEST_F(adding, PolylinesAndArcsGetTheirBitsAndGroups) {
    ASSERT_TRUE(db.AddOpenPolyline(artwork, top, {{0, 0}, {1, 0}}, 0, props));
    const pattern& open = last(artwork, top);
    EXPECT_EQ(open.prop().state & 0xFF, mware::psPositive | mware::psMarked);
    EXPECT_EQ(open.prop().state & mware::psKindMask, mware::psKindChain);

    ASSERT_TRUE(db.AddClosedPolyline(artwork, top, {{0, 0}, {1, 0}, {1, 1}}, -1, true, props));
    EXPECT_TRUE(last(artwork, top).prop().IsFilled());
    EXPECT_TRUE(last(artwork, top).prop().IsClosed());
    EXPECT_EQ(last(artwork, top).prop().GroupNo(), 0);

    ASSERT_TRUE(db.AddArc(artwork, top, 0, 0, 1, 0, two_pi, -1, props));
    EXPECT_TRUE(last(artwork, top).prop().IsClosed());
    EXPECT_EQ(last(artwork, top).prop().GroupNo(), 1);
    ASSERT_TRUE(db.AddArc(artwork, top, 0, 0, 1, 0, 6.28, -1, props));
    EXPECT_FALSE(last(artwork, top).prop().IsClosed());
    EXPECT_EQ(last(artwork, top).prop().GroupNo(), 0);

    // Clockwise from (1, 0) to (0, 1): start 0, end -3 pi / 2.
    ASSERT_TRUE(db.AddArcByPoints(artwork, top, 0, 0, true, 1, 1, 0, 0, 1, -1, props));
    const auto& chain = boost::get<figure::polyarc_type>(last(artwork, top).figure().variant);
    EXPECT_NEAR(chain.arcs[0].angle0(), 0, 1e-12);
    EXPECT_NEAR(chain.arcs[0].angle1(), -3 * M_PI / 2, 1e-12);
}

TEST_F(adding, BadPolylinesAndArcsAreRefusedWithNothingChanged) {
    const std::string before = saved();
    EXPECT_FALSE(db.AddOpenPolyline(artwork, top, {{0, 0}}, 0, props));
    EXPECT_FALSE(db.AddClosedPolyline(artwork, top, {{0, 0}, {1, 1}}, 0, false, props));
    EXPECT_FALSE(db.AddArc(artwork, 9, 0, 0, 1, 0, 1, -1, props));
    EXPECT_THROW(db.AddArcByPoints(artwork, top, 0, 0, false, 1, 0, 0, 1, 1, -1, props),
                 std::runtime_error);
    EXPECT_THROW(db.AddArcByPoints(artwork, top, 0, 0, false, 1, 1, 0, 0, 0, -1, props),
                 std::runtime_error);
    EXPECT_EQ(saved(), before);
}

TEST_F(adding, PointMarksBecomeAuxiliaryFiguresHoldingTheMark) {
    const Usrgeoms2::TPointMark<double> mark(point(3, 4), 5, 2, 0xFF);
    db.AddPointMarks(artwork, top, {mark, mark}, props);
    ASSERT_EQ(count(artwork, top), 2u);
    const auto& aux = boost::get<figure::aux_type>(last(artwork, top).figure().variant);
    ASSERT_NE(aux.payload_as<Usrgeoms2::TPointMark<double>>(), nullptr);
    EXPECT_EQ(aux.payload_as<Usrgeoms2::TPointMark<double>>()->size, 5);
    EXPECT_EQ(aux.point(), point(3, 4));
    EXPECT_EQ(last(artwork, top).prop().state & mware::psKindMask, mware::psKindAux);
}

TEST_F(adding, NewLayersTakeTheNextHandleAndTheirColoursAndKind) {
    int handle = 0;
    ASSERT_TRUE(db.AddNewLayer(artwork, "Extra", 0x123456, 7, handle, props));
    EXPECT_EQ(handle, 3);
    const mware::Prop_Layer& p = layer(artwork, 3).prop();
    EXPECT_EQ(p.line_color, 0x123456);
    EXPECT_EQ(p.clear_color, 0x123456);
    EXPECT_EQ(p.layer_type, 7);
    EXPECT_EQ(p.layer_type3, 7);
    handle = -5;
    EXPECT_FALSE(db.AddNewLayer(42, "None", 0, 0, handle, props));
    EXPECT_EQ(handle, -5);
}

// Every kind of add, each inside its own undo step: undo gives back the saved document.
struct add_case {
    const char* name;
    std::function<void(adding&)> add;
};

class add_undo_test : public adding, public ::testing::WithParamInterface<add_case> {};

TEST_P(add_undo_test, UndoOfTheAddGivesBackTheSavedBytes) {
    adding& t = *this;
    t.db.AddFlash(artwork, top, 9, 9, false, 0, t.props); // something there before
    t.db.CollectProps(t.props);
    const std::string before = t.saved();
    t.db.UndoStart();
    GetParam().add(t);
    t.db.UndoStop();
    t.db.CollectProps(t.props);
    const std::string after = t.saved();
    EXPECT_NE(after, before);
    ASSERT_TRUE(t.db.DoUndo(t.props));
    EXPECT_EQ(t.saved(), before);
    ASSERT_TRUE(t.db.DoRedo(t.props));
    EXPECT_EQ(t.saved(), after);
    EXPECT_EQ(t.db.UndoBuffer().steps.size(), 1u);
}

const add_case add_cases[] = {
    {"Paths",
     [](adding& t) {
         t.db.AddPathsToLayer({{0, path_of({TutilsVertex(0, 0), TutilsVertex(4, 0)})},
                               {-1, path_of({TutilsVertex(1, 1, 0.5, 0, two_pi)}, 17, true, true)}},
                              artwork, top, t.props);
     }},
    {"PathsToTheirLayers",
     [](adding& t) {
         TutilsPath a = path_of({TutilsVertex(0, 0), TutilsVertex(4, 0)});
         a.board_handle = artwork;
         a.layer_handle = bottom;
         TutilsPath b = path_of({TutilsVertex(5, 5)}, 2);
         b.board_handle = drill;
         b.layer_handle = holes;
         t.db.AddPathsToTheirLayers({{-1, a}, {-1, b}}, t.props);
     }},
    {"Text",
     [](adding& t) {
         mware::TTextObject text;
         text.text = "R7";
         text.height = 1.5;
         t.db.AddTextObject(artwork, top, text, t.props);
     }},
    {"Flashes",
     [](adding& t) {
         t.db.AddFlash(artwork, top, 1, 1, false, 1, t.props);
         t.db.AddFlash(artwork, bottom, 2, 2, true, -1, t.props);
     }},
    {"OpenPolyline",
     [](adding& t) {
         t.db.AddOpenPolyline(artwork, top, {{0, 0}, {1, 0}, {1, 1}}, 0, t.props);
     }},
    {"ClosedPolyline",
     [](adding& t) {
         t.db.AddClosedPolyline(artwork, top, {{0, 0}, {1, 0}, {1, 1}}, -1, true, t.props);
     }},
    {"Circle", [](adding& t) { t.db.AddArc(artwork, top, 0, 0, 2, 0, two_pi, 0, t.props); }},
    {"ArcByPoints",
     [](adding& t) { t.db.AddArcByPoints(artwork, top, 0, 0, false, 1, 1, 0, 0, 1, -1, t.props); }},
    {"PointMarks",
     [](adding& t) {
         t.db.AddPointMarks(artwork, top, {Usrgeoms2::TPointMark<double>(point(1, 2), 3, 2, 0)},
                            t.props);
     }},
    {"NewLayerWithAPattern",
     [](adding& t) {
         int handle = 0;
         t.db.AddNewLayer(artwork, "end vertices", 0xFF, 0, handle, t.props);
         t.db.AddFlash(artwork, handle, 1, 1, false, 0, t.props);
     }},
};

INSTANTIATE_TEST_SUITE_P(Kinds, add_undo_test, ::testing::ValuesIn(add_cases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
