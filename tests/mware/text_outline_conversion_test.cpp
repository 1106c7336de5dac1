// A text turned into outline figures: one chain pattern per outline, holes grouped with their
// glyph's outline, and one undo step giving the text back.

#include "database_fixture.h"

namespace {

using namespace db_test;
constexpr int artwork = 1, top = 1;

// A closed, filled unit square from (x, 0) to (x + 1, 1). boost::get on the variant throws if
// corners ever yields something other than a chain, so a wrong figure stops the test at once.
chain square(double x, bool hole) {
    return boost::get<chain>(corners({{x, 0}, {x + 1, 0}, {x + 1, 1}, {x, 1}}, true, true, hole)
                                 .variant);
}

class text_outline_conversion : public database_fixture {
public:
    // What the outline service hands for any text.
    std::vector<chain> outlines;

    void SetUp() override {
        database_fixture::SetUp();
        db.text_outline_chains = [this](const mware::mware_basis&, const figure::text_type&,
                                        std::vector<chain>& out) { out = outlines; };
    }

    // The pointers lead into the layer's own patterns, so use them before anything is added to or
    // removed from that layer.
    std::vector<const pattern*> new_patterns(std::size_t first) {
        std::vector<const pattern*> out;
        const auto& patterns = layer(artwork, top).patterns();
        for (std::size_t i = first; i < patterns.size(); ++i)
            out.push_back(&patterns[i]);
        return out;
    }
};

TEST_F(text_outline_conversion, HolesJoinTheGroupOfTheirGlyph) {
    const struct {
        const char* name;
        std::vector<bool> holes;
        std::vector<int> glyph; // equal entries share a group number
    } cases[] = {{"outline, hole, outline, hole, hole",
                  {false, true, false, true, true},
                  {0, 0, 1, 1, 1}},
                 {"hole before the outline", {true, false}, {0, 0}},
                 {"two outlines without holes", {false, false}, {0, 1}}};
    for (const auto& c : cases) {
        restart();
        outlines.clear();
        // The squares lie at x = 0, 2, 4 and so on and never overlap. A hole therefore can't find
        // its outline by position; only the order in the list and the hole flag tell which glyph
        // it belongs to.
        for (std::size_t i = 0; i < c.holes.size(); ++i)
            outlines.push_back(square(2.0 * static_cast<double>(i), c.holes[i]));
        const long id = add(artwork, top, text(0, 0, "AB"));
        db.ConvertTextToOutline(artwork, top, id, props);
        // Index 0 is the text itself, which the conversion leaves in the layer; the outlines
        // follow it.
        const auto made = new_patterns(1);
        ASSERT_EQ(made.size(), c.holes.size()) << c.name;
        EXPECT_EQ(db.registered_geoms.size(), c.holes.size()) << c.name;
        for (std::size_t i = 0; i < made.size(); ++i) {
            const mware::Prop_Pattern& p = made[i]->prop();
            EXPECT_EQ(p.state & mware::psKindMask, mware::psKindChain) << c.name;
            EXPECT_TRUE(p.IsClosed()) << c.name;
            EXPECT_NE(p.state & mware::psFilled, 0u) << c.name;
            EXPECT_EQ(p.IsPositive(), !c.holes[i]) << c.name << " " << i;
            EXPECT_TRUE(made[i]->without_pen()) << c.name;
            EXPECT_NE(p.GroupNo(), 0) << c.name << " " << i;
            // Group numbers are free to choose, so only equality between pairs is checked. For
            // glyph {0, 0, 1, 1, 1}, patterns 1 and 2 must differ while 2 and 4 must match.
            for (std::size_t j = 0; j < i; ++j)
                EXPECT_EQ(p.GroupNo() == made[j]->prop().GroupNo(), c.glyph[i] == c.glyph[j])
                    << c.name << " " << j << "/" << i;
        }
    }
}

// The conversion only adds the chains. The text goes by a separate delete, and both calls must sit
// inside the same undo step for a single undo to reverse them together.
TEST_F(text_outline_conversion, OneUndoRemovesTheOutlinesAndGivesTheTextBack) {
    outlines = {square(0, false), square(0.25, true)};
    const long id = add(artwork, top, text(0, 0, "O"));
    const std::string before = saved();
    db.UndoStart();
    db.ConvertTextToOutline(artwork, top, id, props);
    ASSERT_TRUE(db.DeletePatternById(artwork, top, id, props));
    db.UndoStop();
    EXPECT_EQ(live_outlines(artwork, top).size(), 2u);
    const std::string after = saved();
    ASSERT_TRUE(db.DoUndo(props));
    EXPECT_EQ(saved(), before);
    ASSERT_TRUE(db.DoRedo(props));
    EXPECT_EQ(saved(), after);
}

TEST_F(text_outline_conversion, WhatIsNoTextWithOutlinesChangesNothing) {
    outlines = {square(0, false)};
    const long line = add(artwork, top, corners({{0, 0}, {5, 0}}, false, false));
    const long label = add(artwork, top, text(0, 0, "A"));
    const struct {
        const char* name;
        long id;
        bool service_gives_nothing;
    } cases[] = {{"a line", line, false},
                 {"no such pattern", 99, false},
                 {"a text without outlines", label, true}};
    // The case that clears outlines has to come last, since nothing refills them. The two before
    // it run with a service that does offer an outline, so it is the pattern or the id that stops
    // the conversion.
    for (const auto& c : cases) {
        if (c.service_gives_nothing)
            outlines.clear();
        const std::string before = saved();
        db.UndoStart();
        db.ConvertTextToOutline(artwork, top, c.id, props);
        db.UndoStop();
        EXPECT_EQ(saved(), before) << c.name;
        EXPECT_TRUE(db.registered_geoms.empty()) << c.name;
    }
    // Without an outline service no text has outlines.
    db.text_outline_chains = nullptr;
    const std::string before = saved();
    db.ConvertTextToOutline(artwork, top, label, props);
    EXPECT_EQ(saved(), before);
}

} // namespace
