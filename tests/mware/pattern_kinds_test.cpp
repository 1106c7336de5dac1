// Kinds written into the patterns' state words: flashes without pen are kind 3 whatever they
// were, the others get their figure's kind only when they have none.

#include "database_fixture.h"

namespace {

using namespace db_test;
constexpr int artwork = 1, top = 1, bottom = 2, drill = 2, holes = 1;

class pattern_kinds : public database_fixture {
public:
    // Adds the figure unclassified (kind 0), or with the kind given.
    void add_raw(int board, int layer_handle, const figure& f, int pen, std::uint32_t kind = 0) {
        mware::Prop_Pattern prop;
        prop.SetKind(kind);
        layer(board, layer_handle).prop().AssignPatternId(prop);
        layer(board, layer_handle)
            .patterns()
            .push_back(pen < 0 ? pattern(f, prop)
                               : pattern(f, static_cast<std::uint32_t>(pen), prop));
    }

    std::vector<int> kinds(int board, int layer_handle) {
        std::vector<int> out;
        for (const pattern& p : layer(board, layer_handle).patterns())
            out.push_back(p.prop().Kind());
        return out;
    }

    void fill() {
        add_raw(artwork, top, flash(0, 0), 0);
        add_raw(artwork, top, flash(1, 0), -1, mware::psKindFlash); // no pen, wrongly kind 2
        add_raw(artwork, top, circle(2, 0, 1), 0);
        add_raw(artwork, top, corners({{0, 0}, {1, 1}}, false, false), -1);
        add_raw(artwork, top, text(3, 3, "T"), 0);
        add_raw(artwork, top, circle(5, 0, 1), 0, mware::psKindChain); // classified already
        add_raw(artwork, bottom, flash(0, 0), -1);
        add_raw(drill, holes, flash(0, 0), 0);
    }
};

TEST_F(pattern_kinds, TheWholeModelIsClassified) {
    fill();
    db.UpdatePatternKinds();
    // The chain without pen keeps no kind: only flashes are classified without a pen.
    EXPECT_EQ(kinds(artwork, top), (std::vector<int>{2, 3, 1, 0, 7, 4}));
    EXPECT_EQ(kinds(artwork, bottom), std::vector<int>{3});
    EXPECT_EQ(kinds(drill, holes), std::vector<int>{2});
}

TEST_F(pattern_kinds, OneBoardOrOneLayerClassifiesOnlyWhatHasNoKind) {
    const struct {
        const char* name;
        int board, layer;
        std::vector<int> top, bottom, holes;
    } cases[] = {
        {"one layer", artwork, top, {2, 2, 1, 4, 7, 4}, {0}, {0}},
        {"a whole board", artwork, 0, {2, 2, 1, 4, 7, 4}, {3}, {0}},
        {"everything", 0, 0, {2, 3, 1, 0, 7, 4}, {3}, {2}},
    };
    for (const auto& c : cases) {
        restart();
        fill();
        db.UpdatePatternKindsOf(c.board, c.layer);
        EXPECT_EQ(kinds(artwork, top), c.top) << c.name;
        EXPECT_EQ(kinds(artwork, bottom), c.bottom) << c.name;
        EXPECT_EQ(kinds(drill, holes), c.holes) << c.name;
    }
}

} // namespace
