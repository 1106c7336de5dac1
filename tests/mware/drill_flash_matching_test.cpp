// NC drill hits against the flashes of a layer: the score of a drill data set, the offset that
// lands its hits on the pads, the flash cache, and the corpus boards' drill files in their
// own and in wrong number formats.

#include "database_fixture.h"

#include "mware/drill_flash_matching.h"
#include "mware/drill_format_search.h"

#include "Utils/inch_factor.h"
#include "platform/user_services.h"
#include "support/gerber_document.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

using namespace db_test;
namespace fs = std::filesystem;

constexpr int artwork = 1, top = 1, bottom = 2;

// Drill text through a file, as the load command reads it, with its positions computed.
cutils::TNCDrill load_drill(const std::string& path, const std::string& text = {}) {
    if (!text.empty())
        std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
    platform::ScriptedUserServices services;
    platform::ScopedUserServices scoped(services);
    cutils::TNCDrill drill;
    std::string ignored;
    EXPECT_TRUE(drill.LoadFromFile(path, ignored)) << path;
    drill.ConvertCoordinates();
    return drill;
}

// Decimal drill text with one tool per group of points.
std::string drill_text(const std::vector<std::vector<point>>& tools, bool inch = false) {
    std::string text = inch ? "M48\nINCH\n" : "M48\nMETRIC\n";
    for (std::size_t t = 0; t < tools.size(); ++t)
        text += "T" + std::to_string(t + 1) + "C0.8\n";
    text += "%\n";
    for (std::size_t t = 0; t < tools.size(); ++t) {
        text += "T" + std::to_string(t + 1) + "\n";
        for (const point& p : tools[t])
            text += "X" + std::to_string(p.x()) + "Y" + std::to_string(p.y()) + "\n";
    }
    return text + "M30\n";
}

class DrillFlashMatching : public database_fixture {
public:
    mware::TDrillFlashMatching matching{db};

    cutils::TNCDrill drill(const std::vector<std::vector<point>>& tools) {
        return load_drill(dir.file("holes.drl"), drill_text(tools));
    }
    double score(const cutils::TNCDrill& d, int layer_handle = top) {
        double result = -1;
        EXPECT_EQ(matching.ScoreDrillAgainstFlashes(artwork, layer_handle, d, result),
                  mware::kDrillMatchDone);
        return result;
    }
};

TEST_F(DrillFlashMatching, TheScoreIsTheShareOfPadsThatAHitMeets) {
    add(artwork, top, flash(0, 0), 0);
    add(artwork, top, flash(10, 0), 0);
    add(artwork, top, flash(10, 10), 1);
    add(artwork, top, flash(0, 10), 1);
    add(artwork, top, corners({{0, 0}, {10, 0}}, false, false), 0); // a draw is no pad
    struct Case {
        const char* name;
        std::vector<std::vector<point>> hits;
        double score;
    };
    const Case cases[] = {
        {"every pad", {{{0, 0}, {10, 0}}, {{10, 10}, {0, 10}}}, 1.0},
        {"within the tolerance", {{{0.009, -0.009}, {10, 0}, {10, 10}, {0, 10}}}, 1.0},
        {"just outside it", {{{0.011, 0}, {10, 0.0101}, {10, 10}, {0, 10}}}, 0.5},
        {"extra hits", {{{0, 0}, {10, 0}, {10, 10}, {0, 10}, {5, 5}, {50, 50}}}, 1.0},
        {"one pad drilled three times", {{{0, 0}, {0, 0.005}, {0.005, 0}}}, 0.25},
        {"half of them", {{{0, 0}}, {{10, 10}}}, 0.5},
        {"none", {{{5, 5}}}, 0.0},
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(score(drill(c.hits)), c.score) << c.name;
}

TEST_F(DrillFlashMatching, ALayerWithoutFlashesGivesNoScoreAndNoOffset) {
    add(artwork, top, corners({{0, 0}, {10, 0}}, false, false), 0);
    const cutils::TNCDrill d = drill({{{0, 0}}});
    double score = -1, x = -1, y = -1;
    EXPECT_EQ(matching.ScoreDrillAgainstFlashes(artwork, top, d, score),
              mware::kDrillMatchNoFlashes);
    EXPECT_EQ(matching.FindDrillOffset(artwork, top, d, x, y, score), mware::kDrillMatchNoFlashes);
    EXPECT_EQ(matching.ScoreDrillAgainstFlashes(artwork, 99, d, score),
              mware::kDrillMatchNoFlashes);
    EXPECT_EQ(score, -1);
    EXPECT_EQ(x, -1);
    EXPECT_EQ(y, -1);
}

TEST_F(DrillFlashMatching, TheFlashesOfTheFirstLayerAreKeptUntilTheCacheIsCleared) {
    add(artwork, top, flash(0, 0), 0);
    add(artwork, bottom, flash(20, 20), 0);
    const cutils::TNCDrill on_bottom = drill({{{20, 20}}});
    EXPECT_DOUBLE_EQ(score(on_bottom, top), 0.0);
    EXPECT_DOUBLE_EQ(score(on_bottom, bottom), 0.0); // still the top layer's pads
    matching.ClearFlashCache();
    EXPECT_DOUBLE_EQ(score(on_bottom, bottom), 1.0);
}

TEST_F(DrillFlashMatching, TheOffsetFoundLandsEveryHitOnItsPad) {
    // Pads of two apertures; the hits are the same pattern moved by (-31.5, 12.25) mm.
    const std::vector<point> pads0 = {{0, 0}, {2.54, 0}, {5.08, 0}};
    const std::vector<point> pads1 = {{20, 15}, {20, 25}, {30, 25}};
    for (const point& p : pads0)
        add(artwork, top, flash(p.x(), p.y()), 0);
    for (const point& p : pads1)
        add(artwork, top, flash(p.x(), p.y()), 1);
    struct Case {
        const char* name;
        double start_x, start_y; // the offset the drill data have already, in drill units
        bool mirror_x;
        bool inch;
    };
    const Case cases[] = {
        {"no offset", 0, 0, false, false},
        {"an offset already", 3, -4, false, false},
        {"mirrored in x", 1, 0, true, false},
        {"inch data", 0.5, 0, false, true},
    };
    for (const Case& c : cases) {
        const double scale = cutils::MillimetreFactor(c.inch);
        const double mirror = c.mirror_x ? -1 : 1;
        // The file's numbers that the format, its offset included, turns into the moved pads.
        auto numbers = [&](std::vector<point> points) {
            for (point& p : points)
                p = point((p.x() - 31.5) * mirror / scale - c.start_x,
                          (p.y() + 12.25) / scale - c.start_y);
            return points;
        };
        cutils::TNCDrill d =
            load_drill(dir.file("holes.drl"), drill_text({numbers(pads1), numbers(pads0)}, c.inch));
        cutils::TDrillParam param;
        d.GetParam(param);
        param.offset_x = c.start_x;
        param.offset_y = c.start_y;
        param.mirror_x = c.mirror_x;
        d.SetParam(param);
        EXPECT_DOUBLE_EQ(score(d), 0.0) << c.name;

        double x = 0, y = 0, best = 0;
        ASSERT_EQ(matching.FindDrillOffset(artwork, top, d, x, y, best), mware::kDrillMatchDone)
            << c.name;
        EXPECT_DOUBLE_EQ(best, 1.0) << c.name;
        EXPECT_NEAR(x, c.start_x + mirror * 31.5 / scale, 1e-6) << c.name;
        EXPECT_NEAR(y, c.start_y - 12.25 / scale, 1e-6) << c.name;
        param.offset_x = x;
        param.offset_y = y;
        d.SetParam(param);
        EXPECT_DOUBLE_EQ(score(d), 1.0) << c.name;
    }
}

TEST_F(DrillFlashMatching, AmongEqualScoresTheLastCandidateWins) {
    // Three runs of flashes (pen 0 comes back: a run of its own), one hit: every candidate
    // puts the hit on one pad of three.
    add(artwork, top, flash(0, 0), 0);
    add(artwork, top, flash(5, 0), 1);
    add(artwork, top, flash(10, 0), 0);
    double x = 0, y = 0, best = 0;
    cutils::TNCDrill one_hit = drill({{{50, 50}}});
    ASSERT_EQ(matching.FindDrillOffset(artwork, top, one_hit, x, y, best), mware::kDrillMatchDone);
    EXPECT_DOUBLE_EQ(best, 1.0 / 3);
    EXPECT_DOUBLE_EQ(x, -40);
    EXPECT_DOUBLE_EQ(y, -50);

    // Within a run of flashes, the later run of hits.
    cutils::TNCDrill two_tools = drill({{{50, 50}}, {{70, 80}}});
    ASSERT_EQ(matching.FindDrillOffset(artwork, top, two_tools, x, y, best),
              mware::kDrillMatchDone);
    EXPECT_DOUBLE_EQ(x, 10 - 70);
    EXPECT_DOUBLE_EQ(y, 0 - 80);
}

TEST(KeepNearerValue, TheCandidateWinsTiesAndNearerValues) {
    struct Case {
        double candidate, target, kept;
        bool taken;
    };
    const Case cases[] = {
        {2.0, 0.0, 3.0, true}, {-2.0, 0.0, 2.0, true}, {3.0, 0.0, 2.0, false},
        {1.0, 1.0, 1.0, true}, {5.0, 4.0, 2.0, true},
    };
    for (const Case& c : cases) {
        double kept = c.kept;
        EXPECT_EQ(mware::KeepNearerValue(c.candidate, c.target, kept), c.taken) << c.candidate;
        EXPECT_EQ(kept, c.taken ? c.candidate : c.kept);
    }
}

TEST(MatchCoordinates, EachPointOfTheSecondListCountsForTheFirstPointItMeets) {
    using P = cutils::TMatchPoint;
    EXPECT_DOUBLE_EQ(cutils::match_coodinates({P(0, 0), P(1, 1)}, {P(0.005, 0)}), 0.5);
    // The hit meets both pads; the first takes it.
    EXPECT_DOUBLE_EQ(cutils::match_coodinates({P(0, 0), P(0.008, 0)}, {P(0.004, 0)}), 0.5);
    EXPECT_DOUBLE_EQ(cutils::match_coodinates({P(1e12, -1e12)}, {P(1e12, -1e12)}), 1.0);
    EXPECT_DOUBLE_EQ(cutils::match_coodinates({}, {P(0, 0)}), 0.0);
}

// Drill text of numbers without a decimal point: millimetres, 3 decimals, leading zeros
// suppressed.
std::string metric_digits_drill(const std::vector<point>& hits) {
    std::string text = "M48\nMETRIC,TZ\nT1C0.8\n%\nT1\n";
    for (const point& p : hits)
        text += "X" + std::to_string(std::lround(p.x() * 1000)) + "Y" +
                std::to_string(std::lround(p.y() * 1000)) + "\n";
    return text + "M30\n";
}

TEST_F(DrillFlashMatching, AFormatThatLandsNoHitIsProposedByItsExtentAndItsOffsetFound) {
    const std::vector<point> pads = {{0, 0}, {2.54, 0}, {5.08, 0}, {20, 15}, {20, 25}, {30, 25}};
    for (const point& p : pads)
        add(artwork, top, flash(p.x(), p.y()), 0);
    std::vector<point> hits;
    for (const point& p : pads)
        hits.emplace_back(p.x() + 100, p.y() + 50); // far from every pad
    cutils::TNCDrill d = load_drill(dir.file("far.drl"), metric_digits_drill(hits));

    mware::TDrillFormatSearch search(db, matching);
    struct Log : cutils::TDetectionLog {
        void Write(const std::string& text) override { lines.push_back(text); }
        std::vector<std::string> lines;
    } log;
    const mware::TDrillFormatChoice choice = search.FindFormat(artwork, top, d, &log);
    ASSERT_EQ(choice.outcome, mware::TDrillFormatChoice::kNearestExtent);
    EXPECT_EQ(choice.candidates.size(), 160u);
    // The flashes' extent, pads included (pen 0: a circle of 0.4).
    EXPECT_DOUBLE_EQ(choice.layer_width, 30.4);
    EXPECT_DOUBLE_EQ(choice.layer_height, 25.4);
    ASSERT_TRUE(choice.proposal && choice.leading_nearest && choice.trailing_nearest);
    // Read as 3 decimals the hits span the pads' 30 mm exactly.
    EXPECT_EQ(choice.leading_nearest->decimal_digits, 3);
    EXPECT_DOUBLE_EQ(choice.proposal->width, 30);
    ASSERT_EQ(log.lines.size(), 161u);
    EXPECT_EQ(log.lines[0], " SRC Area = 772.16 / SRC Width = 30.4 / SRC Height = 25.4");
    EXPECT_EQ(log.lines[1].rfind("1.2 mm  LZ  Abso  / match = 0.000 / area = ", 0), 0u)
        << log.lines[1];
    EXPECT_EQ(log.lines[81].rfind("1.2 mm  TZ  Abso match = 0.000", 0), 0u) << log.lines[81];

    const auto offset = search.FindOffset(artwork, top, d, choice);
    ASSERT_TRUE(offset);
    EXPECT_DOUBLE_EQ(offset->score, 1.0);
    cutils::TDrillParam found = offset->format.TrialBlock();
    found.offset_x = offset->offset_x;
    found.offset_y = offset->offset_y;
    d.SetParam(found);
    EXPECT_DOUBLE_EQ(score(d), 1.0);
}

TEST_F(DrillFlashMatching, AFormatSearchWithoutFlashesProposesNothing) {
    add(artwork, top, corners({{0, 0}, {10, 0}}, false, false), 0);
    cutils::TNCDrill d = load_drill(dir.file("any.drl"), metric_digits_drill({{1, 1}}));
    mware::TDrillFormatSearch search(db, matching);
    const mware::TDrillFormatChoice choice = search.FindFormat(artwork, top, d);
    EXPECT_EQ(choice.outcome, mware::TDrillFormatChoice::kNoProposal);
    EXPECT_TRUE(choice.candidates.empty());
    EXPECT_FALSE(search.FindOffset(artwork, top, d, choice));
}

} // namespace

namespace {

// The plated-hole drill files of the corpus's KiCad boards in each number form, with the bottom
// copper layer (pads and vias of through-hole parts) loaded into a document.
class DrillFlashCorpus : public ::testing::Test {
protected:
    mware::mware_basis db;
    mware::TProp_Cad props;
    platform::ScriptedUserServices services;

    void SetUp() override {
        std::vector<mware::TCadFolder> templates;
        db.InitDatabase(props, templates, platform::LANG_ENGLISH);
    }

    // Loads the copper layer as a board of its own; false when it cannot be read.
    bool load_copper(const fs::path& file, int& board_handle, int& layer_handle) {
        board_handle = testing_support::add_gerber_board(db, props, file.string());
        if (board_handle == 0)
            return false;
        db.CollectProps(props);
        for (const mware::Prop_Board& entry : props.boards)
            if (entry.handle == board_handle && !entry.layer_props.empty()) {
                layer_handle = entry.layer_props.front().handle;
                return true;
            }
        return false;
    }
};

// The file of the folder whose name ends with the suffix; empty when there is none.
fs::path file_ending(const fs::path& folder, const std::string& suffix) {
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(folder, error)) {
        const std::string name = entry.path().filename().string();
        if (name.size() >= suffix.size() &&
            name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0)
            return entry.path();
    }
    return {};
}

std::vector<cutils::TMatchPoint> flash_points(const mware::mware_basis& db, int board, int layer) {
    mware::mware_basis::object_list flashes;
    int elements = 0;
    db.GetLayerObjectsEx(board, layer, 2, flashes, elements);
    std::vector<cutils::TMatchPoint> points;
    for (const auto& flash : flashes)
        for (const auto& v : flash.second.vertices)
            points.emplace_back(v.x, v.y);
    return points;
}

struct NumberForm {
    const char* folder;
    int integer_digits, decimal_digits;
    int zero_omission; // 0: decimal numbers
};

const NumberForm kForms[] = {
    {"drill_mm_decimal", 3, 3, 0},
    {"drill_mm_suppress_leading", 3, 3, 1},
    {"drill_inch_suppress_trailing", 2, 4, 2},
    {"drill_inch_keep_zeros", 2, 4, 1},
};

// Formats that misread the file's numbers: the other unit, and for numbers without a decimal
// point the other zero omission and other digit counts.
std::vector<std::pair<std::string, cutils::TDrillParam>>
wrong_formats(const cutils::TDrillParam& right, bool decimal_numbers, bool zeros_stated) {
    std::vector<std::pair<std::string, cutils::TDrillParam>> wrong;
    cutils::TDrillParam unit = right;
    unit.inch = !right.inch;
    wrong.emplace_back("unit", unit);
    if (decimal_numbers)
        return wrong;
    if (zeros_stated) {
        cutils::TDrillParam zeros = right;
        zeros.zero_omission = right.zero_omission == 1 ? 2 : 1;
        wrong.emplace_back("zero omission", zeros);
    }
    for (int shift : {-1, 1}) {
        cutils::TDrillParam digits = right;
        digits.x_int_digits += shift;
        digits.y_int_digits += shift;
        digits.x_dec_digits -= shift;
        digits.y_dec_digits -= shift;
        wrong.emplace_back("digits " + std::to_string(shift), digits);
    }
    return wrong;
}

TEST_F(DrillFlashCorpus, TheFileFormatScoresBestAndPutsTheHolesOnPadCentres) {
    const fs::path root = fs::path(QX_CORPUS_DIR) / "kicad";
    if (!fs::is_directory(root))
        GTEST_SKIP() << "corpus not found at " << root;
    platform::ScopedUserServices scoped(services);
    int boards = 0;
    std::size_t holes = 0, on_pads = 0;
    for (const auto& board : fs::directory_iterator(root)) {
        // The drill files are matched against the bottom copper, where the pads of the
        // through-hole parts and the vias are (the top copper of a board without bottom
        // copper); every hole lies on a flash of either side.
        SCOPED_TRACE(board.path().string());
        db.ResetDocument(props);
        int board_handle = 0, layer_handle = 0, top_board = 0, top_layer = 0;
        const fs::path artwork = board.path() / "rs274x";
        ASSERT_TRUE(load_copper(file_ending(artwork, "-F_Cu.gbr"), top_board, top_layer));
        if (!load_copper(file_ending(artwork, "-B_Cu.gbr"), board_handle, layer_handle)) {
            board_handle = top_board;
            layer_handle = top_layer;
        }
        ++boards;
        mware::TDrillFlashMatching matching(db);
        std::vector<cutils::TMatchPoint> pads = flash_points(db, board_handle, layer_handle);
        if (board_handle != top_board) {
            const auto top_pads = flash_points(db, top_board, top_layer);
            pads.insert(pads.end(), top_pads.begin(), top_pads.end());
        }
        for (const NumberForm& form : kForms) {
            const fs::path file = file_ending(board.path() / form.folder, "-PTH.drl");
            SCOPED_TRACE(file.string());
            cutils::TNCDrill drill = load_drill(file.string());
            // The digit counts KiCad names in a comment only; its "keep zeros" form states no
            // zero omission, and either reads its full-width numbers.
            cutils::TDrillParam format = drill.Param();
            const bool zeros_stated = format.zero_omission != 0;
            format.x_int_digits = format.y_int_digits = form.integer_digits;
            format.x_dec_digits = format.y_dec_digits = form.decimal_digits;
            if (format.zero_omission == 0)
                format.zero_omission = form.zero_omission;
            drill.SetParam(format);
            std::vector<cutils::TDrillPoint> hits;
            drill.GetHitPositions(cutils::MillimetreFactor(drill.Param().inch), hits);
            double right = 0;
            if (hits.empty()) { // a board without plated holes
                EXPECT_EQ(
                    matching.ScoreDrillAgainstFlashes(board_handle, layer_handle, drill, right),
                    mware::kDrillMatchNoDrillPositions);
                continue;
            }
            ASSERT_EQ(matching.ScoreDrillAgainstFlashes(board_handle, layer_handle, drill, right),
                      mware::kDrillMatchDone);
            const double share = cutils::match_coodinates(hits, pads);
            holes += hits.size();
            on_pads += static_cast<std::size_t>(std::lround(share * hits.size()));
            EXPECT_GT(right, 0.5);

            for (const auto& [name, wrong] :
                 wrong_formats(format, form.zero_omission == 0, zeros_stated)) {
                cutils::TNCDrill misread = drill;
                misread.SetParam(wrong);
                double score = 0;
                ASSERT_EQ(
                    matching.ScoreDrillAgainstFlashes(board_handle, layer_handle, misread, score),
                    mware::kDrillMatchDone);
                EXPECT_LT(score, right) << name;
            }
        }
    }
    EXPECT_GE(boards, 9);
    EXPECT_GT(holes, 7000u);
    // Every hole on a pad centre but the 27 holes of one board that KiCad offsets inside their
    // pads (they lie inside them: NCDrillGerberCorpus), in each of the four forms.
    EXPECT_GE(on_pads, holes - 4 * 27) << on_pads << " of " << holes;
}

TEST_F(DrillFlashCorpus, TheFormatSearchFindsAFormatThatPutsTheHolesOnPadCentres) {
    const fs::path root = fs::path(QX_CORPUS_DIR) / "kicad";
    if (!fs::is_directory(root))
        GTEST_SKIP() << "corpus not found at " << root;
    platform::ScopedUserServices scoped(services);
    std::size_t holes = 0, on_pads = 0;
    for (const auto& board : fs::directory_iterator(root)) {
        SCOPED_TRACE(board.path().string());
        db.ResetDocument(props);
        int board_handle = 0, layer_handle = 0, top_board = 0, top_layer = 0;
        const fs::path artwork = board.path() / "rs274x";
        ASSERT_TRUE(load_copper(file_ending(artwork, "-F_Cu.gbr"), top_board, top_layer));
        if (!load_copper(file_ending(artwork, "-B_Cu.gbr"), board_handle, layer_handle)) {
            board_handle = top_board;
            layer_handle = top_layer;
        }
        std::vector<cutils::TMatchPoint> pads = flash_points(db, board_handle, layer_handle);
        if (board_handle != top_board) {
            const auto top_pads = flash_points(db, top_board, top_layer);
            pads.insert(pads.end(), top_pads.begin(), top_pads.end());
        }
        mware::TDrillFlashMatching matching(db);
        mware::TDrillFormatSearch search(db, matching);
        // The forms whose numbers need a format: zeros left out, or every digit kept.
        for (const NumberForm& form : kForms) {
            if (form.zero_omission == 0)
                continue;
            const fs::path file = file_ending(board.path() / form.folder, "-PTH.drl");
            SCOPED_TRACE(file.string());
            cutils::TNCDrill drill = load_drill(file.string());
            const bool inch = drill.Param().inch;
            const mware::TDrillFormatChoice choice =
                search.FindFormat(board_handle, layer_handle, drill);
            std::vector<cutils::TDrillPoint> hits;
            drill.GetHitPositions(1.0, hits);
            if (hits.empty()) {
                EXPECT_NE(choice.outcome, mware::TDrillFormatChoice::kMatched);
                continue;
            }
            ASSERT_EQ(choice.outcome, mware::TDrillFormatChoice::kMatched);
            EXPECT_EQ(choice.best->inch_index, inch ? 1 : 0);
            EXPECT_EQ(choice.best->mode_index, 0);
            drill.SetParam(choice.best->TrialBlock());
            hits.clear();
            drill.GetHitPositions(cutils::MillimetreFactor(inch), hits);
            holes += hits.size();
            on_pads += static_cast<std::size_t>(
                std::lround(cutils::match_coodinates(hits, pads) * hits.size()));
        }
    }
    EXPECT_GT(holes, 5000u);
    // As with the file's own format: only the 27 offset drills of one board, in each of the
    // three forms, lie off the pad centres.
    EXPECT_GE(on_pads, holes - 3 * 27) << on_pads << " of " << holes;
}

} // namespace
