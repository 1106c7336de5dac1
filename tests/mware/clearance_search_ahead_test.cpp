// The clearance search begun ahead of a run: the gaps, extents and windows the search of one
// layer after the other gives, on several processors and on one; the layers as they were when
// it began, whatever the document does meanwhile; the same gaps when finished again; nothing
// shown when it is given up.

#include "database_fixture.h"
#include "support/one_processor.h"

#include "mware/clearance_search_ahead.h"
#include "platform/user_services.h"

#include <string>

namespace {

using namespace db_test;
using Event = platform::ScriptedUserServices::ProgressEvent;

constexpr int artwork = 1, top = 1, bottom = 2, no_such_layer = 99;
constexpr double lower = 0.1, upper = 0.5, display_ratio = 10.0;

figure track(double x0, double y0, double x1, double y1) {
    return corners({{x0, y0}, {x1, y1}}, false, false);
}

// The windows and labelled steps in their order. The plain ticks between them are left out:
// a relayed job folds consecutive ones into their last.
std::string labelled(const std::vector<Event>& events) {
    std::string out;
    for (const Event& e : events) {
        if (e.kind == Event::Begin)
            out += "begin " + e.text + "; ";
        else if (e.kind == Event::End)
            out += "end; ";
        else if (!e.text.empty())
            out += "step " + std::to_string(e.value) + " " + e.text + "; ";
    }
    return out;
}

std::string describe(const mware::TClearanceResults& r) {
    std::string out = std::to_string(r.layers_with_gaps) + " layers with gaps, extents";
    for (double e : r.extents)
        out += " " + std::to_string(e);
    for (const cutils::TNarrowInfomation& g : r.records)
        out += "; " + std::to_string(g.board_handle) + "/" + std::to_string(g.layer_handle) + " " +
               std::to_string(g.gap_width) + " (" + std::to_string(g.gap_segment[0].x) + ", " +
               std::to_string(g.gap_segment[0].y) + ")-(" + std::to_string(g.gap_segment[1].x) +
               ", " + std::to_string(g.gap_segment[1].y) + ") " + std::to_string(g.side_a_handle) +
               ":" + std::to_string(g.side_a_index) + " " + std::to_string(g.side_b_handle) + ":" +
               std::to_string(g.side_b_index);
    return out;
}

class clearance_search_ahead : public database_fixture {
public:
    // Two copper layers with gaps of 0.2 and 0.15 mm, three tracks each; a pair without board
    // and a layer that does not exist are passed over.
    void add_copper() {
        add(artwork, top, track(0, 0, 10, 0), 0);
        add(artwork, top, track(0, 0.6, 10, 0.6), 0);
        add(artwork, top, track(0, 1.5, 10, 1.5), 0);
        add(artwork, bottom, track(0, 0, 10, 0), 0);
        add(artwork, bottom, track(0, 0.55, 10, 0.55), 0);
        add(artwork, bottom, track(0, 2, 10, 2), 0);
    }
    const std::vector<std::pair<int, int>> layers{
        {artwork, top}, {0, bottom}, {artwork, no_such_layer}, {artwork, bottom}};

    // The search of one layer after the other, and what the user saw of it.
    std::pair<std::string, std::string> searched_in_turn() {
        platform::ScriptedUserServices user;
        const platform::ScopedUserServices installed(user);
        mware::TClearanceResults results;
        mware::CollectClearanceResults(db, layers, lower, upper, display_ratio, results);
        return {describe(results), labelled(user.progress())};
    }
    std::pair<std::string, std::string> searched_ahead() {
        platform::ScriptedUserServices user;
        const platform::ScopedUserServices installed(user);
        mware::TClearanceSearchAhead ahead(db, layers, lower, upper);
        const mware::TClearanceResults results = ahead.Finish(display_ratio);
        return {describe(results), labelled(user.progress())};
    }
};

TEST_F(clearance_search_ahead, GivesWhatTheSearchOfOneLayerAfterTheOtherGives) {
    add_copper();
    const auto in_turn = searched_in_turn();
    EXPECT_NE(in_turn.first.find("2 layers with gaps"), std::string::npos) << in_turn.first;
    EXPECT_NE(in_turn.second.find("begin Analyzing Layer Data...; step 50 Finding Narrow path..."),
              std::string::npos)
        << in_turn.second;
    const auto ahead = searched_ahead();
    EXPECT_EQ(ahead.first, in_turn.first);
    EXPECT_EQ(ahead.second, in_turn.second);

    std::pair<std::string, std::string> alone;
    ASSERT_TRUE(testing_support::run_on_one_processor([&] { alone = searched_ahead(); }));
    EXPECT_EQ(alone.first, in_turn.first);
    EXPECT_EQ(alone.second, in_turn.second);
}

TEST_F(clearance_search_ahead, SearchesTheLayersAsTheyWereWhenItBegan) {
    add_copper();
    const auto in_turn = searched_in_turn();
    platform::ScriptedUserServices user;
    const platform::ScopedUserServices installed(user);
    mware::TClearanceSearchAhead ahead(db, layers, lower, upper);
    // The document changes while the search runs; the search reads none of it.
    const int contours = add_layer(artwork, "contours");
    for (int k = 0; k < 200; ++k)
        add(artwork, contours, track(0, k, 10, k), 0);
    for (const pattern& p : layer(artwork, top).patterns())
        erase(artwork, top, static_cast<long>(p.prop().Id()));
    EXPECT_EQ(describe(ahead.Finish(display_ratio)), in_turn.first);
}

TEST_F(clearance_search_ahead, FinishedAgainItGivesTheSameGapsWithoutSearching) {
    add_copper();
    platform::ScriptedUserServices user;
    const platform::ScopedUserServices installed(user);
    mware::TClearanceSearchAhead ahead(db, layers, lower, upper);
    const mware::TClearanceResults first = ahead.Finish(display_ratio);
    const std::size_t events = user.progress().size();
    // The document changes after the search; the layers searched stay as they were.
    add(artwork, top, track(0, 0.3, 10, 0.3), 0);
    const mware::TClearanceResults again = ahead.Finish(1.0);
    EXPECT_EQ(user.progress().size(), events) << "nothing is searched again";
    ASSERT_EQ(again.records.size(), first.records.size());
    ASSERT_GE(again.records.size(), 2u);
    for (std::size_t k = 0; k < again.records.size(); ++k) {
        EXPECT_DOUBLE_EQ(again.records[k].gap_width * display_ratio, first.records[k].gap_width);
        EXPECT_EQ(again.records[k].layer_handle, first.records[k].layer_handle);
    }
    EXPECT_EQ(describe(ahead.Finish(display_ratio)), describe(first));
}

TEST_F(clearance_search_ahead, KnowsItsLayersAndBounds) {
    add_copper();
    platform::ScriptedUserServices user;
    const platform::ScopedUserServices installed(user);
    mware::TClearanceSearchAhead ahead(db, layers, lower, upper);
    EXPECT_TRUE(ahead.Searches(layers, lower, upper));
    EXPECT_FALSE(ahead.Searches(layers, lower, 0.4));
    EXPECT_FALSE(ahead.Searches(layers, 0.05, upper));
    EXPECT_FALSE(ahead.Searches({{artwork, top}}, lower, upper));
}

TEST_F(clearance_search_ahead, GivenUpUnfinishedItShowsNothing) {
    add_copper();
    for (int k = 0; k < 400; ++k) // enough for the search to be under way when it is given up
        add(artwork, top, track(0, 3 + k * 0.3, 10, 3 + k * 0.3), 0);
    platform::ScriptedUserServices user;
    const platform::ScopedUserServices installed(user);
    { mware::TClearanceSearchAhead ahead(db, layers, lower, upper); }
    EXPECT_TRUE(user.progress().empty()) << labelled(user.progress());
    EXPECT_TRUE(user.messages().empty());
}

} // namespace
