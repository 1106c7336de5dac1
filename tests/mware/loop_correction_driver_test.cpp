// The closed-loop correction run on the document through the database: marked drawing layers
// repaired, user layers replaced by the run's diagnosis layers, the whole run one undo step,
// the settings read at the run, and a cancelled or refused run leaving the document as it was.

#include "contour_run_fixture.h"

#include "mware/diagnosis_layers.h"
#include "mware/loop_correction_driver.h"
#include "mware/program_ini.h"

#include "platform/user_services.h"

#include <fstream>

namespace {

using namespace db_test;

class LoopCorrectionRun : public contour_run_fixture {
public:
    void SetUp() override {
        contour_run_fixture::SetUp();
        mware::SetProgramIniFile("");
        layer(1, 1).prop().SetLayerType(mware::tcLoopCorrection);
        // The four sides of a square as loose lines, one drawn with pen 0.
        add(1, 1, corners({point(0, 0), point(10, 0)}, false, false), 0);
        add(1, 1, corners({point(10, 0), point(10, 10)}, false, false));
        add(1, 1, corners({point(10, 10), point(0, 10)}, false, false));
        add(1, 1, corners({point(0, 10), point(0, 0.02)}, false, false));
        add(1, 2, circle(50, 50, 3)); // a user layer: dropped by the run
    }
    void TearDown() override { mware::SetProgramIniFile(""); }

    std::vector<std::string> live_layer_names(int board) {
        std::vector<std::string> names;
        for (const auto& b : db.main_model.boards())
            if (b.prop().handle == board)
                for (const auto& l : b.layers())
                    if (mware::is_live(l.prop()))
                        names.push_back(l.prop().name);
        return names;
    }

    // What a user sees of a board: its live layers, each with its live patterns' kinds.
    std::vector<std::string> board_view(int board) {
        std::vector<std::string> out;
        for (const auto& b : db.main_model.boards()) {
            if (b.prop().handle != board)
                continue;
            for (const auto& l : b.layers()) {
                if (!mware::is_live(l.prop()))
                    continue;
                std::string line = l.prop().name + ":";
                for (const pattern& p : l.patterns())
                    if (mware::is_live(p.prop()))
                        line += " " + std::to_string(p.prop().Kind());
                out.push_back(line);
            }
        }
        return out;
    }

    void write_settings(const std::string& text) {
        const std::string path = dir.file("settings.ini");
        std::ofstream(path) << text;
        mware::SetProgramIniFile(path);
    }
};

TEST_F(LoopCorrectionRun, MarkedLayerBecomesOneFilledLoopAndUserLayersAreReplaced) {
    ASSERT_TRUE(db.CorrectLoopErrors(mware::correction_switches(), props));
    const auto patterns = live(1, 1);
    ASSERT_EQ(patterns.size(), 1u);
    const mware::Prop_Pattern& prop = patterns[0]->prop();
    EXPECT_EQ(prop.state & (mware::psClosed | mware::psFilled | mware::psPositive),
              mware::psClosed | mware::psFilled | mware::psPositive);
    EXPECT_EQ(prop.Kind(), 4);
    EXPECT_NE(prop.GroupNo(), 0);
    EXPECT_TRUE(patterns[0]->without_pen());
    // "Bottom" was a user layer; the gap left its report.
    EXPECT_EQ(live_layer_names(1), (std::vector<std::string>{"Top", "interrupted lines"}));
    EXPECT_EQ(live_layer_names(2), (std::vector<std::string>{"Holes"}));
    EXPECT_EQ(props.boards.size(), 2u);
}

TEST_F(LoopCorrectionRun, OneUndoBringsTheDocumentBack) {
    const std::vector<std::string> before = board_view(1);
    EXPECT_EQ(before, (std::vector<std::string>{"Top: 4 4 4 4", "Bottom: 1"}));
    db.UndoStart();
    ASSERT_TRUE(db.CorrectLoopErrors(mware::correction_switches(), props));
    db.UndoStop();
    EXPECT_EQ(board_view(1), (std::vector<std::string>{"Top: 4", "interrupted lines: 6 6"}));
    ASSERT_TRUE(db.DoUndo(props));
    EXPECT_EQ(board_view(1), before);
    ASSERT_TRUE(db.DoRedo(props));
    EXPECT_EQ(live(1, 1).size(), 1u);
}

TEST_F(LoopCorrectionRun, CancelledRunChangesNothing) {
    const std::string before = saved();
    services.cancel_at(1);
    EXPECT_FALSE(db.CorrectLoopErrors(mware::correction_switches(), props));
    EXPECT_TRUE(saved() == before);
    ASSERT_FALSE(services.progress().empty());
    EXPECT_EQ(services.progress().back().kind, platform::ScriptedUserServices::ProgressEvent::End);
}

TEST_F(LoopCorrectionRun, UnusableNumberIsReportedAndChangesNothing) {
    const std::string before = saved();
    mware::correction_switches s;
    s.threshold = -0.05;
    EXPECT_FALSE(db.CorrectLoopErrors(s, props));
    EXPECT_TRUE(saved() == before);
    ASSERT_EQ(services.messages().size(), 1u);
    EXPECT_NE(services.messages()[0].text.find("threshold"), std::string::npos);

    write_settings("[ContourInfo]\nCONTOUR_UNFENT_THRESHOLD=-1\n");
    EXPECT_EQ(mware::core_get_correct_dxf_errors(db, mware::correction_switches(), props), 1);
    EXPECT_TRUE(saved() == before);
    EXPECT_EQ(services.messages().size(), 2u);
}

TEST_F(LoopCorrectionRun, StudyKeysAreReadAtEveryRun) {
    // A second square drawn twice as a closed polyline, the first time from another corner:
    // two loops of it, or one when duplicates are merged.
    add(1, 1, corners({point(20, 0), point(30, 0), point(30, 10), point(20, 10)}, true, false));
    add(1, 1, corners({point(30, 10), point(20, 10), point(20, 0), point(30, 0)}, true, false));
    mware::correction_switches s;
    s.collisions2 = false;
    write_settings("[Study]\nMERGE_DUPLICATE_POLYGONS=0\n");
    db.UndoStart();
    ASSERT_EQ(mware::core_get_correct_dxf_errors(db, s, props), 0);
    db.UndoStop();
    EXPECT_EQ(live(1, 1).size(), 3u);
    ASSERT_TRUE(db.DoUndo(props));

    write_settings("[Study]\nMERGE_DUPLICATE_POLYGONS=2\n");
    ASSERT_EQ(mware::core_get_correct_dxf_errors(db, s, props), 0);
    EXPECT_EQ(live(1, 1).size(), 2u);
}

TEST_F(LoopCorrectionRun, ContourInfoUnfentThresholdDecidesWhichStubGoes) {
    // An outline left open with a 2 mm line drawn past a corner. Chains end at the pen change
    // and at the junction: the bottom, the right side, the rest, and the stub while it stays.
    layer(1, 1).patterns().back().figure_for_change() =
        corners({point(0, 10), point(0, 0.2)}, false, false);
    add(1, 1, corners({point(10, 10), point(12, 10)}, false, false));
    mware::correction_switches s;
    s.showend = false;
    for (const char* threshold : {"1.0", "3.0"}) {
        write_settings(std::string("[ContourInfo]\nCONTOUR_UNFENT_THRESHOLD=") + threshold + "\n");
        db.UndoStart();
        ASSERT_EQ(mware::core_get_correct_dxf_errors(db, s, props), 0);
        db.UndoStop();
        EXPECT_EQ(live(1, 1).size(), std::string(threshold) == "1.0" ? 4u : 2u) << threshold;
        ASSERT_TRUE(db.DoUndo(props));
    }
}

TEST_F(LoopCorrectionRun, DiagnosisLayersNumberTheirFilledChains) {
    mware::TDiagLayer diag;
    diag.name = "loops";
    diag.colour = 0x0000FF;
    figure::group_type g{
        corners({point(0, 0), point(10, 0), point(10, 10), point(0, 10)}, true, true),
        corners({point(20, 0), point(30, 0), point(30, 10)}, true, true),
        corners({point(2, 2), point(4, 2), point(4, 4)}, true, true, true),
        corners({point(40, 0), point(50, 0)}, false, false)};
    diag.figure = figure(g);
    auto& board = db.main_model.boards().front();
    const std::int32_t g0 = 1;
    mware::add_diagnosis_layer(diag, board, db);
    const auto& added = board.layers().back();
    EXPECT_EQ(added.prop().layer_type, mware::tcUser);
    EXPECT_EQ(added.prop().line_color, 0x0000FF);
    EXPECT_EQ(added.prop().clear_color, 0xFFFF00);
    EXPECT_EQ(added.prop().pattern_count, 4);
    ASSERT_EQ(added.patterns().size(), 4u);
    EXPECT_EQ(added.patterns()[0].prop().GroupNo(), g0);
    EXPECT_EQ(added.patterns()[1].prop().GroupNo(), g0 + 1);
    EXPECT_EQ(added.patterns()[2].prop().GroupNo(), g0); // the hole of the first
    EXPECT_EQ(added.patterns()[3].prop().GroupNo(), 0);
    EXPECT_EQ(added.patterns()[3].prop().state & mware::psClosed, 0u);
    EXPECT_GT(added.prop().next_group_no, g0 + 1);

    // Empty diagnosis layers still become (empty) layers; unknown result handles are ignored.
    mware::TDiagLayer empty;
    empty.name = "nothing";
    const std::size_t layers = board.layers().size();
    mware::add_diagnosis_layers(board, db, {empty});
    EXPECT_EQ(board.layers().size(), layers + 1);
    EXPECT_EQ(board.layers().back().prop().pattern_count, 0);
    mware::write_layer_results(board, db, {{999L, {{figure(), -1}}}});
    EXPECT_EQ(board.layers().size(), layers + 1);
}

TEST_F(LoopCorrectionRun, SelectionIsEmptiedBeforeTheLayersChange) {
    db.SelectAllGeoms(0, 0);
    ASSERT_FALSE(db.selected_geoms.empty());
    db.target_geoms = db.selected_geoms;
    ASSERT_TRUE(db.CorrectLoopErrors(mware::correction_switches(), props));
    EXPECT_TRUE(db.selected_geoms.empty());
    EXPECT_TRUE(db.target_geoms.empty());
    for (const auto& b : db.main_model.boards())
        for (const auto& l : b.layers())
            for (const pattern& p : l.patterns())
                EXPECT_EQ(p.prop().state & mware::psPicked, 0u);
}

TEST(InvertColour, EachByteFromTwoFiftyFive) {
    EXPECT_EQ(mware::invert_colour(0x0000FF), 0xFFFF00);
    EXPECT_EQ(mware::invert_colour(0xFFFFFF), 0x000000);
    EXPECT_EQ(mware::invert_colour(0x12345678), 0x00CBA987);
}

} // namespace
