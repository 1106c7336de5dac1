// The phases of the isolation-contour conversion on small documents: settings with their
// defaults, the grid classes and pass distances, the negative range's frame, the side entries,
// the result loader's polarity and outer-only handling, and the ends of a run (cancel, engine
// failure) that leave the contour layers as they were.

#include "mware/contora_contoure.h"
#include "mware/contora_run_folder.h"
#include "mware/contour_engine_phases.h"
#include "mware/contour_settings.h"
#include "mware/contour_sources.h"
#include "mware/isolation_contour_run.h"
#include "mware/layer_appending.h"
#include "mware/layer_walk.h"
#include "mware/negative_range_frame.h"
#include "mware/result_gerber_loading.h"
#include "mware/story_deletion.h"
#include "platform/ini_file.h"
#include "platform/processor_count.h"
#include "platform/system_info.h"
#include "usrcl/geometric2/chain_area.h"

#include "contora_fixture.h"
#include "support/file_contents.h"
#include "support/gerber_document.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <thread>

namespace {

// Checks the isolation-contour conversion from single functions (settings, pass distances, frame
// paths) up to whole runs on documents in temporary folders. The run tests follow one path: copper
// is loaded as a new board, the sides and the engine bridge are prepared, the passes run, and the
// live patterns of the CAM board's contour layers are read back. Several tests run with and
// without overlapped imports and expect the same outcome. Scripted user services stand in for the
// user, to cancel at a chosen moment and to record messages and progress.
std::string write_text(const std::string& folder, const std::string& name,
                       const std::string& text) {
    const std::string path = folder + "/" + name;
    // The stream is a temporary, so the file is written and closed at the end of this statement,
    // before a reader gets the path. Binary mode keeps the line ends as given.
    std::ofstream(path, std::ios::binary) << text;
    return path;
}

// --- Settings -------------------------------------------------------------------------------

TEST(ContourSettings, DefaultsStandForMissingAndUnreadableValues) {
    testing_support::TempDir dir;
    const std::string path = write_text(dir.path(), "qxpath.ini",
                                        "[ContourInfo]\n"
                                        "tool_index_0=7\n"
                                        "tool_index_01=4\n"
                                        "REPEAT_NUMBER=two\n"
                                        "OVERWRAP_VALUE=40.5\n"
                                        "[Study]\n"
                                        "CONTOUR_DO_ADVANCED_PROCESS1=2\n"
                                        "CONTOUR_DO_ADVANCED_PROCESS2=1\n"
                                        "CONTOUR_DO_SMOOTH_PROCESS=0\n");
    const mware::TContourSettings s = mware::ReadContourSettings(TMemIniFile(path));
    // "tool_index_0" is not the key of the first tool: that is tool_index_00.
    EXPECT_EQ(s.tool_indexes[0], 0);
    EXPECT_EQ(s.tool_indexes[1], 4);
    // The text "two" is no number, so the value falls back to the default of 1 instead of 0 or an
    // error.
    EXPECT_EQ(s.repeat_number, 1);
    EXPECT_DOUBLE_EQ(s.overlap_percent, 40.5);
    // Nothing in the file sets this value, nor clearance_limit below: both show their defaults.
    EXPECT_DOUBLE_EQ(s.smoothing_size, 0.001);
    // CONTOUR_DO_ADVANCED_PROCESS1 feeds post_narrow and CONTOUR_DO_ADVANCED_PROCESS2 feeds
    // pre_narrow. Swapping the two keys in the reader would turn both expectations round.
    EXPECT_FALSE(s.post_narrow) << "a bool reads only 1 or 0";
    EXPECT_TRUE(s.pre_narrow);
    EXPECT_FALSE(s.smooth_process);
    EXPECT_TRUE(s.offset_only);
    EXPECT_DOUBLE_EQ(s.clearance_limit, 0.0001);
}

TEST(ContourSettings, OnlyTheTextZeroTurnsTheOffsetOnlyModeOff) {
    testing_support::TempDir dir;
    // The value is compared as text, not as a number: "00" is zero as an integer but leaves the
    // mode on, and so do an empty value and a missing key.
    const struct {
        const char* line;
        bool offset_only;
    } cases[] = {{"CONTOURE_DO_ONLY_OFFSET=0\n", false},
                 {"CONTOURE_DO_ONLY_OFFSET=00\n", true},
                 {"CONTOURE_DO_ONLY_OFFSET=1\n", true},
                 {"CONTOURE_DO_ONLY_OFFSET=\n", true},
                 {"", true}};
    for (const auto& c : cases) {
        const std::string path =
            write_text(dir.path(), "qxpath.ini", std::string("[ContourInfo]\n") + c.line);
        EXPECT_EQ(mware::ReadContourSettings(TMemIniFile(path)).offset_only, c.offset_only)
            << c.line;
    }
}

TEST(ContourSettings, ToolIndexesAreWrittenUnderTwoDigitKeys) {
    testing_support::TempDir dir;
    TMemIniFile ini(dir.path() + "/qxpath.ini");
    // Three of the ten entries are given and the other seven are zero. The check of index 9 shows
    // that zeros are written too, so an old value in the file cannot survive.
    std::array<int, 10> tools{3, 7, 9};
    mware::WriteToolIndexes(ini, tools);
    EXPECT_EQ(ini.ReadString("ContourInfo", "tool_index_00", ""), "3");
    EXPECT_EQ(ini.ReadString("ContourInfo", "tool_index_02", ""), "9");
    EXPECT_EQ(ini.ReadString("ContourInfo", "tool_index_09", ""), "0");
    // The reader does not take the one-digit key for the first tool, so a value written there
    // would be lost.
    EXPECT_FALSE(ini.ValueExists("ContourInfo", "tool_index_0"));
}

TEST(ContourSettings, GridClassIsTheFirstThresholdTheSideStaysBelow) {
    mware::TContourEngineSettings s;
    // A count equal to a threshold already belongs to the next class: 1499 gives 0 and 1500 gives
    // 1. From 40000 on no threshold is left, which gives class 3.
    const struct {
        double count;
        int grid_class;
    } defaults[] = {{0, 0}, {1499, 0}, {1500, 1}, {9999, 1}, {10000, 2}, {39999, 2}, {40000, 3}};
    for (const auto& c : defaults)
        EXPECT_EQ(mware::ContourGridClass(c.count, s), c.grid_class) << c.count;
    // Threshold 1 below threshold 0: class 1 is never chosen.
    s.grid_thresholds = {1500, 1000, 40000};
    // 1200 is below 1500, so the search ends at class 0 before it looks at 1000. 1500 is below
    // neither 1500 nor 1000, but it is below 40000, hence class 2.
    EXPECT_EQ(mware::ContourGridClass(1200, s), 0);
    EXPECT_EQ(mware::ContourGridClass(1500, s), 2);
}

// --- Pass distances and labels -----------------------------------------------------------------

TEST(ContourPasses, AnAdjustLargerThanTheRadiusKeepsTheRadius) {
    // Each radius is decided by itself: 0.1 - 0.004 = 0.096 and 0.2 - 0.004 = 0.196, while 0.003 -
    // 0.004 would be negative, so 0.003 stays as it is.
    const std::vector<double> offsets = mware::ContourPassOffsets({0.1, 0.003, 0.2}, 0.004);
    ASSERT_EQ(offsets.size(), 3u);
    EXPECT_DOUBLE_EQ(offsets[0], 0.096);
    EXPECT_DOUBLE_EQ(offsets[1], 0.003);
    EXPECT_DOUBLE_EQ(offsets[2], 0.196);
}

TEST(ContourPasses, LaterPassesAddTheEarlierBandsLessTheirOverlap) {
    const std::vector<double> r = {0.1, 0.2, 0.3};
    // The share of a band that the next pass overlaps. A pass of radius r covers a band of width
    // 2r and moves the later passes out by 2r * (1 - f): 0.15 for radius 0.1 and 0.3 for radius
    // 0.2. The third pass therefore lies at its own radius plus both, 0.3 + 0.15 + 0.3 = 0.75.
    const double f = 0.25;
    EXPECT_DOUBLE_EQ(mware::ContourStep2Distance(r, 0, f, false), 0.1);
    EXPECT_DOUBLE_EQ(mware::ContourStep2Distance(r, 2, f, false), 0.3 + 0.15 + 0.3);
    // With the post-narrow option the first pass's band does not count.
    EXPECT_DOUBLE_EQ(mware::ContourStep2Distance(r, 1, f, true), 0.2);
    // The 0.15 of the first pass drops out, while the second pass still adds its 0.3, which gives
    // 0.6 instead of 0.75.
    EXPECT_DOUBLE_EQ(mware::ContourStep2Distance(r, 2, f, true), 0.3 + 0.3);
    // This distance takes no post-narrow flag: the first band counts, and the result equals that
    // of step 2 without the option.
    EXPECT_DOUBLE_EQ(mware::ContourStep3Distance(r, 2, f), 0.3 + 0.15 + 0.3);
    // Number and text are joined without a space. The cancel tests further down compare whole
    // labels, so a space added here would keep them from ever cancelling.
    EXPECT_EQ(mware::ContourPassLabel(2, "End / Processing..."), "Phase 2End / Processing...");
    EXPECT_EQ(mware::ContourPassLabel(3, "-1(only around rand)"), "Phase 3-1(only around rand)");
}

// --- Negative range frame ----------------------------------------------------------------------

std::vector<std::pair<double, double>> points_of(const cutils::TutilsPath& path) {
    // Takes just x and y of each vertex, so the radius and angles of an arc play no part in
    // comparisons made through this list.
    std::vector<std::pair<double, double>> out;
    for (const auto& v : path.vertices)
        out.emplace_back(v.x, v.y);
    return out;
}

TEST(NegativeRangeFrame, TheRectangleRunsAsItsCornersWerePicked) {
    using P = std::vector<std::pair<double, double>>;
    // The path leaves the first corner along y and repeats that corner at the end. Picked from (0,
    // 0) to (10, 20) it runs clockwise; picked from (10, 0) to (0, 20) it runs counter-clockwise.
    // The next test relies on both directions.
    const cutils::TutilsPath up = mware::RectangleFramePath(0, 0, 10, 20);
    EXPECT_TRUE(up.closed);
    EXPECT_FALSE(up.filled);
    EXPECT_EQ(points_of(up), (P{{0, 0}, {0, 20}, {10, 20}, {10, 0}, {0, 0}}));
    EXPECT_EQ(points_of(mware::RectangleFramePath(10, 0, 0, 20)),
              (P{{10, 0}, {10, 20}, {0, 20}, {0, 0}, {10, 0}}));
}

TEST(NegativeRangeFrame, AClockwiseOutlineIsTurnedAndArcsKeepTheirSweep) {
    cutils::TutilsPath clockwise = mware::RectangleFramePath(0, 0, 10, 20);
    cutils::TutilsVertex arc;
    arc.arc = true;
    // For an arc vertex x and y are the centre, not a point on the path: with radius 5 the ends
    // lie at 5 - 5 = 0 and 5 + 5 = 10.
    arc.x = 5;
    arc.y = 0;
    arc.radius = 5;
    arc.start_angle = M_PI; // clockwise from (0, 0) over the top to (10, 0)
    arc.end_angle = 0;
    clockwise.vertices.insert(clockwise.vertices.begin() + 3, arc);
    // Set so that the check for an unfilled frame means something: the rectangle starts out
    // unfilled.
    clockwise.filled = true;
    const cutils::TutilsPath counter = mware::RectangleFramePath(10, 0, 0, 20);

    const std::vector<cutils::TutilsPath> frame = mware::OutlineFramePaths({clockwise, counter});
    ASSERT_EQ(frame.size(), 2u);
    EXPECT_FALSE(frame[0].filled);
    EXPECT_EQ(points_of(frame[1]), points_of(counter)) << "a counter-clockwise loop stays";
    ASSERT_EQ(frame[0].vertices.size(), clockwise.vertices.size());
    EXPECT_EQ(frame[0].vertices.front().x, clockwise.vertices.back().x);
    // The arc went in at index 3 of six vertices, so in the turned path it is found at 5 - 3 = 2.
    const cutils::TutilsVertex& turned = frame[0].vertices[2];
    ASSERT_TRUE(turned.arc);
    EXPECT_GT(turned.start_angle, turned.end_angle) << "still clockwise";
    // Cosines are compared instead of angles, so a start or end that differs by whole turns still
    // passes. The check before this one fixes the direction, which a cosine cannot show.
    EXPECT_NEAR(std::cos(turned.start_angle), -1.0, 1e-12);
    EXPECT_NEAR(std::cos(turned.end_angle), 1.0, 1e-12);
}

// --- Documents ---------------------------------------------------------------------------------

const char* kTrackAndPad = "%FSLAX34Y34*%\n%MOMM*%\n%ADD10C,0.5*%\n%ADD11C,1.6*%\n"
                           "D10*\nX0Y0D02*\nX100000Y0D01*\nD11*\nX50000Y50000D03*\nM02*\n";

// Adds to the fixture the steps that the document tests repeat: loading copper, a whole conversion
// and a count of what it left on a contour layer. The log of the latest conversion stays in
// run_log and is replaced by the next one.
class ContourDocument : public contora_testing::ContourDocumentFixture {
protected:
    // Writes the gerber text to a file, loads it as a new board and sets the kind of the board's
    // layers, which decides the side that the copper belongs to. Returns the handle of the board.
    int AddCopper(const std::string& gerber, mware::TCadLayerType kind) {
        // Static, so the number keeps rising from call to call and a test that adds two boards
        // does not overwrite its first file.
        static int serial = 0;
        const std::string path =
            write_text(documents.path(), "copper" + std::to_string(++serial) + ".gbr", gerber);
        const int board = testing_support::add_gerber_board(db, props, path);
        testing_support::set_board_layer_kinds(db, props, board, kind);
        return board;
    }

    int LivePatterns(int layer) const {
        int count = 0;
        // Filters by is_live instead of taking the size of the list, because a test may have
        // deleted patterns of the layer before it counts.
        for (const auto& p : mware::find_layer(db.main_model, cam.board, layer).layer->patterns())
            count += mware::is_live(p.prop()) ? 1 : 0;
        return count;
    }

    // Goes through a conversion in the order it needs: plan, sides, bridge, run. Pass p uses tool
    // p and radius 0.1 + 0.05 * p, so three passes have the radii 0.1, 0.15 and 0.2. The status of
    // the run is returned for the test to judge, since some tests expect a cancel or a failure.
    mware::IsolationContourStatus Convert(int passes, bool overlap_imports = true,
                                          std::function<void()> beside_first_load = {}) {
        mware::TIsolationContourJob job;
        job.options.overlap_imports = overlap_imports;
        job.beside_first_load = std::move(beside_first_load);
        job.plan.repeat_number = passes;
        for (int p = 0; p < passes; ++p) {
            job.plan.pass_tools.push_back(p);
            job.plan.pass_radii.push_back(0.1 + 0.05 * p);
        }
        mware::TContourSides sides;
        // An ASSERT macro returns without a value and cannot be used in this function. A
        // preparation that is not Ready is therefore recorded as a test failure, and the run still
        // goes on.
        EXPECT_EQ(mware::PrepareContourSides(db, props, false, sides),
                  mware::ContourSourceStatus::Ready);
        mware::ContoraContoure bridge;
        mware::PrepareContourBridge(bridge, 0.1, true, true);
        std::ostringstream log;
        const auto status = mware::RunIsolationContours(db, props, bridge, log, sides, job);
        run_log = log.str();
        return status;
    }

    std::string run_log;
};

TEST_F(ContourDocument, SideEntriesFollowTheLayersThatHoldCopper) {
    const int bottom = AddCopper(kTrackAndPad, mware::tcEtchBottom);
    // An empty top layer: a layer of kind "etch_top" without patterns.
    int top_layer = 0;
    // The call gives the handle of the new layer back through top_layer, and the loop below uses
    // it to find the layer's entry in props.
    db.AddLayerToBoard(bottom, "empty", top_layer, props);
    for (auto& board : props.boards)
        for (auto& layer : board.layer_props)
            if (board.handle == bottom && layer.handle == top_layer)
                layer.SetLayerType(mware::tcEtchTop);
    // The kind was changed in props alone. It has to be applied to the database before the sides
    // are prepared from it, or the new layer would not count as top copper.
    db.ApplyProps(props);
    db.CollectProps(props);

    mware::TContourSides sides;
    ASSERT_EQ(mware::PrepareContourSides(db, props, false, sides),
              mware::ContourSourceStatus::Ready);
    EXPECT_EQ(sides.layers_found, 2);
    EXPECT_EQ(sides.layers_with_patterns, 1);
    // Two layers are found but one holds patterns, so there is one entry. The entries are packed:
    // the bottom side sits at index 0 because the empty top layer takes no place, and the pairs,
    // counts and apertures use that same index.
    ASSERT_EQ(sides.size(), 1u);
    EXPECT_EQ(sides.sides[0].first, mware::side_bottom);
    EXPECT_EQ(sides.layer_pairs[0].first, bottom);
    // The two elements are the drawn track and the flashed pad; the two apertures are D10 and D11,
    // which they use.
    EXPECT_EQ(sides.element_counts[0], 2);
    EXPECT_EQ(sides.apertures[0].size(), 2u);
    EXPECT_FALSE(sides.top_converted);
    EXPECT_TRUE(sides.bottom_converted);
    EXPECT_TRUE(sides.lands.empty());
}

TEST_F(ContourDocument, ALayerBeyondTheEngineWindowStopsWithItsMessage) {
    // The format has four decimals, so X42010000 means 4201 mm. The distance between the two pads
    // makes the layer too large, not the number of its elements.
    AddCopper("%FSLAX34Y34*%\n%MOMM*%\n%ADD10C,0.5*%\nD10*\nX0Y0D03*\nX42010000Y0D03*\nM02*\n",
              mware::tcEtchTop);
    mware::TContourSides sides;
    EXPECT_EQ(mware::PrepareContourSides(db, props, false, sides),
              mware::ContourSourceStatus::TooLarge);
    // The user is told once, and the layer that was refused leaves no entry behind.
    ASSERT_EQ(user.messages().size(), 1u);
    EXPECT_EQ(sides.size(), 0u);
}

TEST_F(ContourDocument, TheRunLogTellsTheLoadAndEveryPass) {
    AddCopper(kTrackAndPad, mware::tcEtchTop);
    ASSERT_EQ(Convert(2), mware::IsolationContourStatus::Done);
    EXPECT_NE(run_log.find("Loading pattern data to plexam engine\n"), std::string::npos);
    EXPECT_NE(run_log.find(" Tool ADJUST VALUE = 0.001\n"), std::string::npos);
    // Two passes, each with its parameter dump of set 2.
    std::size_t generating = 0;
    // The search goes on one character after each hit; starting again at the hit itself would find
    // the same place without end.
    for (std::size_t at = run_log.find("Generating contour data"); at != std::string::npos;
         at = run_log.find("Generating contour data", at + 1))
        ++generating;
    EXPECT_EQ(generating, 2u);
    EXPECT_EQ(LivePatterns(cam.top_layer), 4) << "the track and the pad, twice";
    EXPECT_EQ(LivePatterns(cam.bottom_layer), 0);
}

TEST_F(ContourDocument, ACancelBeforeTheEngineLeavesTheContourLayersEmpty) {
    AddCopper(kTrackAndPad, mware::tcEtchTop);
    user.cancel_at(0);
    EXPECT_EQ(Convert(2), mware::IsolationContourStatus::Cancelled);
    EXPECT_EQ(LivePatterns(cam.top_layer), 0);
}

// Cancels when the second side's progress begins.
class CancelOnSecondSide : public platform::ScriptedUserServices {
public:
    void progress_begin(const std::string& caption, int maximum) override {
        ScriptedUserServices::progress_begin(caption, maximum);
        // The first begin belongs to the first side and the second to the next one. The count
        // never goes down, so once the answer is cancelled it stays so, however often the run
        // asks.
        cancelled = ++begun >= 2;
    }
    bool progress_cancelled() override { return cancelled; }
    int begun = 0;
    bool cancelled = false;
};

// Deletes every live pattern of the layer, as a fresh run finds it.
void clear_layer(mware::mware_basis& db, int board, int layer, mware::TProp_Cad& props) {
    // The ids are gathered first and deleted in one call afterwards, so the pattern list does not
    // change while the loop walks it.
    std::list<long> ids;
    for (const auto& p : mware::find_layer(db.main_model, board, layer).layer->patterns())
        if (mware::is_live(p.prop()))
            ids.push_back(static_cast<long>(p.prop().Id()));
    mware::DeleteLayerPatternsById(db, board, layer, ids, props);
}

TEST_F(ContourDocument, ACancelInTheSecondSideKeepsTheFirstSidesContours) {
    // A new board comes first: the bottom side is converted first.
    AddCopper(kTrackAndPad, mware::tcEtchTop);
    AddCopper(kTrackAndPad, mware::tcEtchBottom);
    // The first side's last import may run while the second side loads: it is kept all the
    // same, and nothing of the second side is.
    for (const int passes : {1, 2})
        for (const bool overlap : {false, true}) {
            const std::string what =
                std::to_string(passes) + " passes" + (overlap ? ", overlapped" : "");
            // Clearing the bottom layer is enough, since the top layer is expected to stay empty
            // in each round.
            clear_layer(db, cam.board, cam.bottom_layer, props);
            // A new object for each round, so that the count of begins starts at zero again.
            CancelOnSecondSide canceller;
            // Puts the canceller in the place of the user services until the end of the round. It
            // is declared after the canceller and therefore destroyed before it.
            const platform::ScopedUserServices scope(canceller);
            EXPECT_EQ(Convert(passes, overlap), mware::IsolationContourStatus::Cancelled) << what;
            // The track and the pad give one contour each in a pass: 2 patterns after one pass, 4
            // after two.
            EXPECT_EQ(LivePatterns(cam.bottom_layer), 2 * passes) << what;
            EXPECT_EQ(LivePatterns(cam.top_layer), 0) << what;
        }
}

// Cancels when a step shows the label.
class CancelAtLabel : public platform::ScriptedUserServices {
public:
    explicit CancelAtLabel(std::string label) : label_(std::move(label)) {}
    void progress_step(int position, const std::string& text) override {
        ScriptedUserServices::progress_step(position, text);
        // The whole text has to match. The old value is kept in the expression, so a later step
        // with another text cannot take the cancel back.
        cancelled_ = cancelled_ || text == label_;
    }
    bool progress_cancelled() override { return cancelled_; }

private:
    std::string label_;
    bool cancelled_ = false;
};

// The stories of a layer's live patterns, in their order.
std::vector<int> live_stories(const mware::mware_basis& db, int board, int layer) {
    std::vector<int> stories;
    for (const auto& p : mware::find_layer(db.main_model, board, layer).layer->patterns())
        if (mware::is_live(p.prop()))
            stories.push_back(p.story());
    return stories;
}

TEST_F(ContourDocument, ACancelDuringALaterPassKeepsThePassesBeforeIt) {
    // Later passes run beside the import of the one before where the process may use two
    // processors: a cancel must leave out the same passes either way.
    const struct {
        // A story is the number of the pass, counted from 1, and each pass leaves two patterns. A
        // cancel in pass 2 leaves {1, 1}, both at its "-1" label and at its end label: a pass that
        // has come that far still adds nothing. A cancel in pass 3 leaves {1, 1, 2, 2}.
        const char* label;
        std::vector<int> stories;
    } cases[] = {
        {"Phase 2-1", {1, 1}},
        {"Phase 2End / Processing...", {1, 1}},
        {"Phase 3-1", {1, 1, 2, 2}},
    };
    AddCopper(kTrackAndPad, mware::tcEtchTop);
    for (const auto& c : cases)
        for (const bool overlap : {false, true}) {
            const std::string what = std::string(c.label) + (overlap ? ", overlapped" : "");
            clear_layer(db, cam.board, cam.top_layer, props);
            CancelAtLabel canceller(c.label);
            const platform::ScopedUserServices scope(canceller);
            EXPECT_EQ(Convert(3, overlap), mware::IsolationContourStatus::Cancelled) << what;
            EXPECT_EQ(live_stories(db, cam.board, cam.top_layer), c.stories) << what;
            // A cancel is the user's own choice and brings up no message, unlike the engine
            // failure tested further down.
            EXPECT_TRUE(canceller.messages().empty()) << what;
        }
}

// A layer's live patterns as text: story, then each vertex of its chain to the last bit.
std::vector<std::string> live_figures(const mware::mware_basis& db, int board, int layer) {
    std::vector<std::string> out;
    for (const auto& p : mware::find_layer(db.main_model, board, layer).layer->patterns()) {
        if (!mware::is_live(p.prop()))
            continue;
        std::ostringstream text;
        // 17 significant digits tell any two different doubles apart, so equal text means equal
        // numbers and the comparison of two runs is exact.
        text.precision(17);
        text << p.story() << ":";
        // This form of boost::get throws when the figure holds another type, so a pattern that is
        // not a chain fails the test instead of being passed over.
        const auto& chain =
            boost::get<mware::db_cad2::figure_type::polyarc_type>(p.figure().variant);
        for (const auto& a : chain.arcs)
            text << " " << a.center.x() << "," << a.center.y() << "," << a.radius << ","
                 << a.angle0() << "," << a.angle1();
        out.push_back(text.str());
    }
    return out;
}

// The labelled steps, begins and ends the user was shown from `first` on.
std::vector<std::string> shown_labels(const platform::ScriptedUserServices& user,
                                      std::size_t first) {
    using Event = platform::ScriptedUserServices::ProgressEvent;
    std::vector<std::string> out;
    for (std::size_t k = first; k < user.progress().size(); ++k) {
        const Event& e = user.progress()[k];
        // Begins and ends are kept even without a text, while steps without one are left out.
        // Positions are not listed, so two runs match when their labels come in the same order.
        if (e.kind == Event::Begin)
            out.push_back("begin " + e.text);
        else if (e.kind == Event::End)
            out.push_back("end");
        else if (!e.text.empty())
            out.push_back(e.text);
    }
    return out;
}

TEST_F(ContourDocument, PassesBesideTheirImportsGiveTheSameContoursAndLabels) {
    AddCopper(kTrackAndPad, mware::tcEtchTop);
    AddCopper(kTrackAndPad, mware::tcEtchBottom);
    struct run {
        std::vector<std::string> top, bottom, labels;
    } runs[2];
    // The round without overlap fills runs[0] and serves as the reference; the overlapped round
    // fills runs[1].
    for (const bool overlap : {false, true}) {
        clear_layer(db, cam.board, cam.top_layer, props);
        clear_layer(db, cam.board, cam.bottom_layer, props);
        // The recorded events of both rounds pile up in one list, so the index at which this round
        // begins is needed to cut out its own labels.
        const std::size_t first_event = user.progress().size();
        ASSERT_EQ(Convert(3, overlap), mware::IsolationContourStatus::Done);
        run& r = runs[overlap ? 1 : 0];
        r.top = live_figures(db, cam.board, cam.top_layer);
        r.bottom = live_figures(db, cam.board, cam.bottom_layer);
        r.labels = shown_labels(user, first_event);
    }
    // Two patterns in each of three passes. Without this count the comparisons below would also
    // pass if both runs had produced nothing.
    EXPECT_EQ(runs[0].top.size(), 6u) << "the track and the pad, three times";
    EXPECT_EQ(runs[1].top, runs[0].top);
    EXPECT_EQ(runs[1].bottom, runs[0].bottom);
    EXPECT_EQ(runs[1].labels, runs[0].labels);
    EXPECT_TRUE(user.messages().empty());
}

// Work handed to the run for the first side's load is done once, by the calling thread, before
// the user sees anything of the first side, whether it runs beside the load or before it.
TEST_F(ContourDocument, WorkBesideTheFirstLoadIsDoneOnceBeforeTheFirstSideShows) {
    AddCopper(kTrackAndPad, mware::tcEtchTop);
    AddCopper(kTrackAndPad, mware::tcEtchBottom);
    for (const bool overlap : {false, true}) {
        clear_layer(db, cam.board, cam.top_layer, props);
        clear_layer(db, cam.board, cam.bottom_layer, props);
        const std::size_t first_event = user.progress().size();
        int done = 0;
        std::size_t events_then = 0;
        std::thread::id done_on;
        ASSERT_EQ(Convert(3, overlap,
                          [&] {
                              ++done;
                              // Notes how many events the user had seen when the work ran. If the
                              // number equals the one taken before the run, nothing of the first
                              // side had been shown yet.
                              events_then = user.progress().size();
                              done_on = std::this_thread::get_id();
                          }),
                  mware::IsolationContourStatus::Done);
        EXPECT_EQ(done, 1) << "overlap " << overlap;
        EXPECT_EQ(events_then, first_event) << "overlap " << overlap;
        // The ids match only if the run does the work on the thread that called it and not on one
        // that it started for the load.
        EXPECT_EQ(done_on, std::this_thread::get_id()) << "overlap " << overlap;
        EXPECT_EQ(live_figures(db, cam.board, cam.top_layer).size(), 6u);
    }
}

// Two sides of three passes, the passes beside their imports: each import reads a result saved
// before it and written by nothing while it reads, in pass order; the second side's first pass
// runs with its load, beside the first side's last import.
TEST_F(ContourDocument, EachImportReadsAFileNoSaveWritesMeanwhile) {
    AddCopper(kTrackAndPad, mware::tcEtchTop);
    AddCopper(kTrackAndPad, mware::tcEtchBottom);
    mware::TContourSides sides;
    ASSERT_EQ(mware::PrepareContourSides(db, props, false, sides),
              mware::ContourSourceStatus::Ready);
    ASSERT_EQ(sides.size(), 2u);
    mware::TIsolationContourJob job;
    job.plan.repeat_number = 3;
    // The tools and the radii need one entry for each pass, so both lists follow repeat_number.
    job.plan.pass_tools = {0, 1, 2};
    job.plan.pass_radii = {0.1, 0.15, 0.2};
    mware::ContoraContoure bridge;
    mware::PrepareContourBridge(bridge, 0.1, true, true);
    mware::ContoraRunFolder folder;
    ASSERT_TRUE(folder.Valid());
    // There are two names each for the engine's input and its output. While an import reads one
    // result, the next pass can save to the other.
    mware::TContourRunFiles files;
    files.gerber_in_1 = folder.GerberIn(1);
    files.gerber_in_2 = folder.GerberIn(2);
    files.gerber_out_1 = folder.GerberOut(1);
    files.gerber_out_2 = folder.GerberOut(2);
    std::ostringstream log;
    mware::ContourEngineRun run(bridge, log, files, job.engine, job.plan, job.options);

    struct read {
        std::size_t side;
        int pass;
        std::string path, text;
    };
    std::vector<read> reads;
    for (std::size_t i = 0; i < sides.size(); ++i) {
        ASSERT_EQ(run.LoadSide(sides, i, "side"), mware::ContourStepStatus::Done);
        // The index i is copied, because the last import of a side may run after the loop has
        // moved on; a reference would then record the wrong side. The list itself is shared by
        // reference and outlives the run.
        const auto import = [&reads, i](int p, const std::string& path) {
            reads.push_back({i, p, path, testing_support::file_contents(path)});
        };
        // The second argument tells the run whether another side follows: true for side 0 and
        // false for side 1.
        ASSERT_EQ(run.RunPasses(import, i + 1 < sides.size()), mware::ContourStepStatus::Done);
    }
    // The last import may still be running when the loop ends. The list of reads must not be
    // looked at before this call has returned.
    run.FinishImports();
    run.EndSide();

    ASSERT_EQ(reads.size(), 6u);
    for (std::size_t k = 0; k < reads.size(); ++k) {
        // Three reads belong to each side: read 4 is side 4 / 3 = 1 and pass 4 % 3 = 1. A swapped
        // or repeated import breaks this pattern.
        EXPECT_EQ(reads[k].side, k / 3);
        EXPECT_EQ(reads[k].pass, static_cast<int>(k % 3));
        // M02 is the command that ends a gerber file, so finding it shows that the result was
        // complete when it was read.
        EXPECT_NE(reads[k].text.find("M02*"), std::string::npos) << "a whole result: " << k;
        // The change of file is expected only where imports overlap by default and the process may
        // use more than one processor. Elsewhere a pass need not run beside an import, and the
        // test asks nothing about the names.
        if (k > 0 && mware::TContourRunOptions().overlap_imports &&
            platform::cpu_usable_count() > 1) {
            EXPECT_NE(reads[k].path, reads[k - 1].path) << "the next save's file is the other";
        }
    }
}

TEST_F(ContourDocument, AnEngineFailureIsReportedAndAddsNothing) {
    // A layer of only a pad of its own shape: the engine's file holds no copper.
    const int board = AddCopper(kTrackAndPad, mware::tcEtchTop);
    // The board that was just added stands at the front of the model, so its first layer is the
    // one that holds the copper.
    auto found = mware::find_layer(db.main_model, board,
                                   db.main_model.boards().front().layers().front().prop().handle);
    ASSERT_TRUE(found);
    for (auto& pattern : found.layer->patterns())
        pattern.prop().SetKind(mware::psKindOwnFlash);
    const auto status = Convert(1);
    // Either status will do: the test fixes that the run fails and reports it, not which step
    // notices first.
    EXPECT_TRUE(status == mware::IsolationContourStatus::StepFailed ||
                status == mware::IsolationContourStatus::LoadFailed);
    // An ASSERT, because front() below must not be called on an empty list.
    ASSERT_FALSE(user.messages().empty());
    EXPECT_EQ(user.messages().front().caption, "Error");
    EXPECT_EQ(LivePatterns(cam.top_layer), 0);
}

// A dark square with a clear square inside, as the engine writes a pass.
const char* kDarkAndClear = "%FSLAX46Y46*%\n%MOMM*%\n%LPD*%\nG36*\nX0Y0D02*\nX10000000Y0D01*\n"
                            "X10000000Y10000000D01*\nX0Y10000000D01*\nX0Y0D01*\nG37*\n%LPC*%\n"
                            "G36*\nX2000000Y2000000D02*\nX8000000Y2000000D01*\n"
                            "X8000000Y8000000D01*\nX2000000Y8000000D01*\nX2000000Y2000000D01*\n"
                            "G37*\n%LPD*%\nM02*\n";

// Positive for a loop that runs counter-clockwise and negative for one that runs clockwise; the
// next test reads the direction from the sign.
double signed_area(const mware::db_cad2::pattern_type& pattern) {
    const auto& chain =
        boost::get<mware::db_cad2::figure_type::polyarc_type>(pattern.figure().variant);
    return usrcl::geometric::area(chain);
}

TEST_F(ContourDocument, ResultLoopsTakePenStoryAndTheSidesDirection) {
    const std::string path = write_text(documents.path(), "gb_out_1.gbr", kDarkAndClear);
    const struct {
        // With true the clear loop is turned, giving +100 and -36; with false the dark loop is
        // turned, giving -100 and +36. Either way the two loops run in opposite directions.
        bool reverse_clear;
        double dark_sign;
        double clear_sign;
    } cases[] = {{true, 1, -1}, {false, -1, 1}}; // both squares run counter-clockwise in the file
    for (const auto& c : cases) {
        mware::TResultGerberLoad load;
        load.path = path;
        load.pen_index = 2;
        load.story = 3;
        load.reverse_clear = c.reverse_clear;
        load.shift_x = 100.0; // taken off: the loops lie at x = -100
        ASSERT_EQ(mware::LoadResultGerber(db, props, load), mware::ResultLoadStatus::Added);
    }
    const auto& patterns =
        mware::find_layer(db.main_model, cam.board, cam.top_layer).layer->patterns();
    // Both loads go to the same layer and the second adds to the first: two loads of two loops
    // each.
    ASSERT_EQ(patterns.size(), 4u);
    for (std::size_t i = 0; i < patterns.size(); ++i) {
        const auto& pattern = patterns[i];
        EXPECT_EQ(pattern.pen_index(), 2u);
        EXPECT_EQ(pattern.story(), 3);
        EXPECT_TRUE(pattern.prop().IsClosed());
        const double area = signed_area(pattern);
        // Loops 0 and 1 come from the first case, 2 and 3 from the second. An even index is the
        // dark square of 10 x 10 = 100, an odd one the clear square of 6 x 6 = 36.
        const auto& c = cases[i / 2];
        const double expected = i % 2 == 0 ? 100.0 * c.dark_sign : 36.0 * c.clear_sign;
        EXPECT_NEAR(std::fabs(area), std::fabs(expected), 1e-6);
        // The product is positive only when both signs agree, so this checks the direction, while
        // the line before it checks the size.
        EXPECT_GT(area * expected, 0) << "loop " << i;
    }
}

TEST_F(ContourDocument, APassToolWithoutAPenOfTheBoardGivesPatternsWithoutPen) {
    const std::string path = write_text(documents.path(), "gb_out_1.gbr", kDarkAndClear);
    mware::TResultGerberLoad load;
    load.path = path;
    load.pen_index = 7; // the CAM board has three pens
    load.story = 2;
    ASSERT_EQ(mware::LoadResultGerber(db, props, load), mware::ResultLoadStatus::Added);
    const auto& patterns =
        mware::find_layer(db.main_model, cam.board, cam.top_layer).layer->patterns();
    ASSERT_EQ(patterns.size(), 2u);
    for (const auto& pattern : patterns) {
        EXPECT_TRUE(pattern.without_pen());
        EXPECT_EQ(pattern.story(), 2);
    }
}

TEST_F(ContourDocument, OuterOnlyDropsTheClearBlocksAndKeepsAWorkingCopy) {
    const std::string path = write_text(documents.path(), "gb_out_1.gbr", kDarkAndClear);
    mware::TResultGerberLoad load;
    load.path = path;
    load.pen_index = 0;
    load.story = 1;
    load.outer_only = true;
    // Sends the loops to the bottom contour layer; the loads above, which leave the kind alone,
    // end up on the top one.
    load.target_kind = mware::result_cont_bottom;
    ASSERT_EQ(mware::LoadResultGerber(db, props, load), mware::ResultLoadStatus::Added);
    // The dark square alone is left, where the same file gives two patterns in the tests above.
    EXPECT_EQ(LivePatterns(cam.bottom_layer), 1);
    // The full text survives in the copy named with "Wk" at the end, while the file at path is
    // rewritten without its clear blocks. Loading path a second time would therefore not bring
    // them back.
    EXPECT_EQ(testing_support::file_contents(path + "Wk"), kDarkAndClear);
    EXPECT_EQ(testing_support::file_contents(path).find("%LPC*%"), std::string::npos);
}

TEST_F(ContourDocument, AnUnreadableResultOrAMissingLayerAddsNothing) {
    mware::TResultGerberLoad load;
    load.path = write_text(documents.path(), "gb_out_1.gbr", kDarkAndClear);
    // One fault at a time: first a readable file with a kind that has no layer in this document,
    // then a valid layer with a file that does not exist.
    load.target_kind = mware::result_routing;
    EXPECT_EQ(mware::LoadResultGerber(db, props, load), mware::ResultLoadStatus::NoTargetLayer);
    load.path = documents.path() + "/missing.gbr";
    load.target_kind = mware::result_cont_top;
    EXPECT_NE(mware::LoadResultGerber(db, props, load), mware::ResultLoadStatus::Added);
    EXPECT_EQ(LivePatterns(cam.top_layer), 0);
    // At least one message for each of the two loads that failed.
    EXPECT_GE(user.messages().size(), 2u);
}

TEST_F(ContourDocument, TheClearTypeDeletesByStory) {
    // Stories 2 (a contour), -1 (hatching) and 0 (drawn) on the top contour layer.
    const std::string path = write_text(documents.path(), "gb_out_1.gbr", kDarkAndClear);
    // Each load adds two loops, so the layer holds six patterns with the stories 2, 2, -1, -1, 0,
    // 0 in this order.
    for (int story : {2, -1, 0}) {
        mware::TResultGerberLoad load;
        load.path = path;
        load.pen_index = 0;
        load.story = story;
        ASSERT_EQ(mware::LoadResultGerber(db, props, load), mware::ResultLoadStatus::Added);
    }
    const struct {
        int kind;
        std::vector<int> kept;
    } cases[] = {{mware::clear_contours, {-1, 0}},
                 {mware::clear_hatching, {2, 0}},
                 {mware::clear_drawn, {2, -1}},
                 {mware::clear_all, {}}};
    for (const auto& c : cases) {
        // The start and stop enclose the deletion, so that the single DoUndo below brings all six
        // patterns back and the next kind starts from the same layer.
        db.UndoStart();
        EXPECT_TRUE(mware::DeletePatternsByStory(db, cam.board, cam.top_layer, props, c.kind));
        db.UndoStop();
        // A story is noted once for a run of neighbours that share it: 2, 2, -1, -1 becomes 2, -1.
        // The expected lists can then name each story once.
        std::vector<int> kept;
        for (const auto& p :
             mware::find_layer(db.main_model, cam.board, cam.top_layer).layer->patterns())
            if (mware::is_live(p.prop()) && (kept.empty() || kept.back() != p.story()))
                kept.push_back(p.story());
        EXPECT_EQ(kept, c.kept) << "kind " << c.kind;
        EXPECT_TRUE(db.DoUndo(props));
        EXPECT_EQ(LivePatterns(cam.top_layer), 6) << "undo brings them back";
    }
    // False is the answer when there is nothing to delete: the bottom contour layer is empty, and
    // 999 is not the handle of a layer on this board.
    EXPECT_FALSE(mware::DeletePatternsByStory(db, cam.board, cam.bottom_layer, props, 0));
    EXPECT_FALSE(mware::DeletePatternsByStory(db, cam.board, 999, props, 0));
}

} // namespace
