// The automatic drill command of the main window, driven offscreen with scripted answers of
// the generic parameter dialog: a corpus drill file loaded as drill artwork becomes hits of the
// drill board, hole for hole at the file's positions with the tools the tolerances choose; the
// holes too large to drill become circles of the chosen layer; the sources go and one undo
// brings them back. Cancel or no source layer leave the document as it was.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <map>

#include "Utils/nc_drill.h"
#include "live_patterns.h"
#include "mware/auto_drills.h"
#include "mware/layer_walk.h"
#include "mware/prop_cad_queries.h"
#include "platform/ini_file.h"
#include "shell_fixture.h"

namespace {

namespace fs = std::filesystem;
using figure = mware::db_cad2::figure_type;

// Runs the automatic drill command on boards built in memory and compares the patterns it leaves
// with the holes read from the file. A test that needs boards loads the artwork first, then sets
// the machine's tools, then works out the dialog rows, because a row is known by its position and
// moves when a board or layer is added. The dialog's answer is queued before the command starts,
// since the command takes it while it runs. Results are read back from the live patterns, the
// message list and the ini file on disk.
const fs::path kDrillFile =
    fs::path(QX_CORPUS_DIR) / "kicad/pic_programmer/drill_mm_decimal/pic_programmer-PTH.drl";
const fs::path kLargeFile =
    fs::path(QX_CORPUS_DIR) / "kicad/pic_programmer/drill_mm_decimal/pic_programmer-NPTH.drl";

// A hole as the parsed drill file gives it, kept apart from the document so that it can serve as
// the expected value after the command has changed the document.
struct Hole {
    usrcl::geometric::dpoint2 centre;
    double diameter;
};

// Fixture over the started window. LoadDrillArtwork makes the source board and SetMachineTools the
// target board, whose handles it leaves in drill_; OfferedRows turns handles into row numbers for
// the checks that Answer queues.
class AutoDrillCommand : public StartedWindowTest {
protected:
    // The drill file as a board of drill artwork, as the drill load command makes it; its holes.
    int LoadDrillArtwork(const fs::path& file, std::vector<Hole>& holes) {
        cutils::TNCDrill data;
        std::string ignored;
        EXPECT_TRUE(data.LoadFromFile(file.string(), ignored));
        cutils::TDrillParam param = data.Param();
        // The digits are changed on a local copy, so SetParam has to put them back into data
        // before MakeDrillLayer runs. The same param then goes to the new board.
        param.x_int_digits = param.y_int_digits = 3;
        param.x_dec_digits = param.y_dec_digits = 3;
        data.SetParam(param);
        std::vector<cutils::TGeometricDatasComposite> lists;
        std::vector<cutils::TAperture> tools;
        EXPECT_TRUE(data.MakeDrillLayer(1.0, lists, false, true, tools));
        for (const auto& f : lists.at(0).figures)
            holes.push_back(
                {f.third.flash().point, tools.at(static_cast<std::size_t>(f.first)).size1});
        // AddArtworkBoard writes the new board's handle here, and LoadArtworkLayers needs it to
        // know where the figures go.
        int board = 0;
        form_->CadBasis.AddArtworkBoard(tools, param, {}, file.string(), mware::tbDrillArtwork,
                                        board);
        EXPECT_TRUE(form_->CadBasis.LoadArtworkLayers(lists, {}, board, nullptr));
        return board;
    }

    // The last drill board of the document gets the machine's tools; its last layer's handle.
    void SetMachineTools(const std::vector<double>& diameters) {
        const mware::Prop_Board* drill = nullptr;
        for (const auto& board : form_->CadBasis.Props().boards)
            if (board.board_type == mware::tbDrill)
                drill = &board;
        // A missing board or layer is created and the method starts over, so the pointer found
        // above is not used after the document has changed. The second pass finds a drill board
        // with a layer and goes on to the tools.
        if (!drill || drill->layer_props.empty()) {
            int handle = drill ? drill->handle : 0;
            if (!drill)
                form_->CadBasis.AddArtworkBoard({}, cutils::TGerber274Param(), {}, "Drill",
                                                mware::tbDrill, handle);
            int layer = 0;
            form_->CadBasis.AddLayerToBoard(handle, "Holes", layer);
            return SetMachineTools(diameters);
        }
        std::vector<cutils::TAperture> tools;
        for (const double d : diameters) {
            cutils::TAperture tool;
            // Numbers start at 1, while a hit's pen_index counts from 0 in the same list: with
            // {2.0, 0.6, ...} the 0.6 tool has number 2 and pen index 1.
            tool.number = static_cast<int>(tools.size()) + 1;
            tool.kind = cutils::apCircle;
            tool.size1 = d;
            tools.push_back(tool);
        }
        // The handles are copied out before the edit, and the board is looked up again by handle
        // in the props that EditProps passes in.
        drill_ = {drill->handle, drill->layer_props.back().handle};
        form_->CadBasis.EditProps([&](mware::TProp_Cad& props) {
            mware::Prop_Board* edited = mware::FindPropBoard(props, drill_.first);
            edited->apertures = tools;
            edited->apertures_changed = true;
        });
    }

    // The dialog's grid rows as the command lists them, and the row of a board's layer.
    std::vector<std::string> OfferedRows(int board, int layer, int& row) const {
        // A board takes one row and its layers the rows right after it, in document order. row
        // stays -1 when the layer is not among the listed boards, so it must not be used as an
        // index unchecked.
        std::vector<std::string> rows;
        row = -1;
        for (const auto& b : form_->CadBasis.Props().boards) {
            if (b.board_type < mware::tbSystem || b.board_type > mware::tbDrillArtwork)
                continue;
            rows.push_back(b.name);
            for (const auto& l : b.layer_props) {
                // The size is read before the layer's name is added, so it is the index the layer
                // is about to get: the first listed board has row 0 and its first layer row 1.
                if (b.handle == board && l.handle == layer)
                    row = static_cast<int>(rows.size());
                rows.push_back(l.name);
            }
        }
        return rows;
    }

    // Gives 0 for an unknown board. The board must have at least one layer, as front() is taken
    // without a check.
    int FirstLayer(int board) const {
        for (const auto& b : form_->CadBasis.Props().boards)
            if (b.handle == board)
                return b.layer_props.front().handle;
        return 0;
    }

    // These are pointers to patterns, not copies, so the tests ask again after the command or an
    // undo instead of keeping an earlier list.
    std::vector<const mware::db_cad2::pattern_type*> Live(int board, int layer) const {
        return LivePatterns(form_->CadBasis, board, layer);
    }

    // Queues the reply to one dialog. The texts go by field order: lower tolerance, upper
    // tolerance, largest diameter; an empty text keeps the value the field already shows. In a
    // row's pair the first flag marks a source and the second the layer for large holes. Result 1
    // accepts and 0 cancels.
    void Answer(int result, std::vector<std::string> texts,
                std::vector<std::pair<bool, bool>> checks) {
        dialogs::ScriptedAnswer answer;
        answer.result = result;
        answer.texts = std::move(texts);
        dialogs::QueueAnswer(answer);
        dialogs::QueueRowChecks(checks);
    }

    // Opens the ini file anew on each call, so it sees what the command has written to disk; a
    // missing key reads as an empty string.
    std::string Setting(const char* key) const {
        return TMemIniFile(shell_.data_file("qxpath.ini")).ReadString("SystemDefine", key, "");
    }

    // The two layer types are marks for the length of a run. One left behind, after a cancel as
    // well, would show that the command did not clean up.
    bool AnyMark() const {
        for (const auto& b : form_->CadBasis.Props().boards)
            for (const auto& l : b.layer_props)
                if (l.layer_type == mware::tcDrillSource ||
                    l.layer_type == mware::tcLargeHoleTarget)
                    return true;
        return false;
    }

    // Board handle first, layer handle second; both are 0 until SetMachineTools has run.
    std::pair<int, int> drill_;
};

TEST_F(AutoDrillCommand, TheHolesOfADrillFileBecomeHitsWithTheToolsOfTheTolerances) {
    if (!fs::exists(kDrillFile))
        GTEST_SKIP() << "corpus drill file not found: " << kDrillFile;
    std::vector<Hole> holes;
    const int artwork = LoadDrillArtwork(kDrillFile, holes);
    const int source = FirstLayer(artwork);
    int large = 0;
    form_->CadBasis.AddLayerToBoard(artwork, "Large", large);
    // The diameters are unsorted, and the check below maps pen_index back through this list, so a
    // 0.6 mm hole has to come out with index 1 and not with its rank by size.
    const std::vector<double> machine = {2.0, 0.6, 1.5, 0.8, 1.0, 1.2};
    SetMachineTools(machine);

    int source_row = -1, large_row = -1;
    // The "Large" layer already exists here, so both calls number the same rows and one checks
    // list fits both results.
    std::vector<std::string> rows = OfferedRows(artwork, source, source_row);
    OfferedRows(artwork, large, large_row);
    std::vector<std::pair<bool, bool>> checks(rows.size());
    checks[static_cast<std::size_t>(source_row)] = {true, false};
    checks[static_cast<std::size_t>(large_row)] = {false, true};
    // Tolerances of 0.05 mm typed; the largest drilled hole 1.9 mm.
    Answer(1, {"0.05", "", "1.9"}, checks);
    form_->TransTransAutoDrillExecute(nullptr);

    ASSERT_EQ(dialogs::ShownDialogs().size(), 1u);
    const dialogs::ShownDialog& shown = dialogs::ShownDialogs().front();
    EXPECT_EQ(shown.family, "DGeneDefineParamDialog");
    EXPECT_EQ(shown.rows, rows) << "boards of kinds 5 to 8 with their layers";
    ASSERT_EQ(shown.texts.size(), 6u);
    EXPECT_EQ(std::vector<std::string>(shown.texts.begin(), shown.texts.begin() + 3),
              (std::vector<std::string>{"Lower tolerance", "Upper tolerance", "Largest diameter"}))
        << "the fields named by the caption file";
    // These are the values shown before the answer is typed in, in millimetres with four decimals.
    EXPECT_EQ(std::vector<std::string>(shown.texts.begin() + 3, shown.texts.end()),
              (std::vector<std::string>{"0.0300", "0.0300", "3.0000"}));

    // At -0.05/+0.03: 0.75 fits 0.8, 1.27 and 1.3 fit nothing and take 1.2, 2.0 is too large.
    const std::map<double, double> wanted = {{0.6, 0.6}, {0.75, 0.8}, {0.8, 0.8}, {0.9, 0.8},
                                             {1.0, 1.0}, {1.1, 1.0},  {1.2, 1.2}, {1.27, 1.2},
                                             {1.3, 1.2}, {1.5, 1.5}};
    const auto hits = Live(drill_.first, drill_.second);
    const auto circles = Live(artwork, large);
    // One pass over the file's holes moves two cursors: a hole above 1.9 mm uses up a circle, any
    // other a hit. This also pins the order of both lists, and the size checks after the loop show
    // that nothing extra was made.
    std::size_t hit = 0, circle = 0;
    for (const Hole& hole : holes) {
        if (hole.diameter > 1.9) {
            ASSERT_LT(circle, circles.size());
            const auto& arc =
                boost::get<figure::polyarc_type>(circles[circle++]->figure().variant).arcs.front();
            EXPECT_EQ(arc.center, hole.centre);
            EXPECT_DOUBLE_EQ(arc.radius, hole.diameter / 2);
            continue;
        }
        ASSERT_LT(hit, hits.size());
        const auto* pattern = hits[hit++];
        EXPECT_EQ(boost::get<figure::flush_type>(pattern->figure().variant).point, hole.centre);
        // Checked first because wanted.at throws for a diameter outside the table. The keys are
        // doubles compared exactly, so they must equal the diameters as parsed.
        ASSERT_EQ(wanted.count(hole.diameter), 1u) << hole.diameter;
        // A 0.9 mm hole is 0.1 above the 0.8 tool and 0.1 below the 1.0 tool, outside both
        // tolerances, so the next smaller tool is wanted: 0.8. In the same way 1.1 gets 1.0.
        EXPECT_EQ(machine.at(pattern->pen_index()), wanted.at(hole.diameter))
            << "hole " << hole.diameter;
    }
    EXPECT_EQ(hit, hits.size());
    EXPECT_EQ(circle, circles.size());
    // Without at least one large hole the circle checks in the loop would pass without having run.
    EXPECT_GT(circle, 0u);
    EXPECT_TRUE(Live(artwork, source).empty()) << "every hole of the source was converted";
    EXPECT_TRUE(form_->CadBasis.selected_geoms.empty());
    EXPECT_FALSE(AnyMark());
    EXPECT_EQ(Setting("ADRILL_TOLERANCE_MINUS"), "0.05");
    // The upper tolerance was left empty in the answer, so the 0.03 shown in the field is what
    // gets saved.
    EXPECT_EQ(Setting("ADRILL_TOLERANCE_PLUS"), "0.03");
    EXPECT_EQ(Setting("ADRILL_MAXDIAMETER"), "1.9");
    EXPECT_FALSE(form_->Action("TransTransAutoDrill")->Checked);

    // One undo brings the sources back and takes the hits and circles away.
    ASSERT_TRUE(form_->CadBasis.DoUndo());
    EXPECT_EQ(Live(artwork, source).size(), holes.size());
    EXPECT_TRUE(Live(drill_.first, drill_.second).empty());
    EXPECT_TRUE(Live(artwork, large).empty());
}

TEST_F(AutoDrillCommand, OldHitsStayWhenTheUserSaysNoAndNewOnesAreAdded) {
    if (!fs::exists(kLargeFile))
        GTEST_SKIP() << "corpus drill file not found: " << kLargeFile;
    std::vector<Hole> holes;
    const int artwork = LoadDrillArtwork(kLargeFile, holes);
    SetMachineTools({4.3});
    form_->CadBasis.EditProps([&](mware::TProp_Cad& props) {
        mware::FindPropBoard(props, drill_.first)->layer_props.back().SetLayerType(mware::tcDrill);
    });
    // The old hit has to be there before the run, as it is what the question is about.
    ASSERT_TRUE(form_->CadBasis.AddFlash(drill_.first, drill_.second, 1, 1, false, 0));
    int row = -1;
    std::vector<std::pair<bool, bool>> checks(
        OfferedRows(artwork, FirstLayer(artwork), row).size());
    checks[static_cast<std::size_t>(row)] = {true, true}; // both columns: a source
    Answer(1, {"", "", "5"}, checks);
    // Queued ahead of the command, which asks while it runs. The count below is then the file's
    // holes plus the one old hit.
    shell_.services.answer_next(platform::IDNO);
    form_->TransTransAutoDrillExecute(nullptr);
    ASSERT_FALSE(shell_.services.messages().empty());
    EXPECT_EQ(shell_.services.messages().front().text, form_->Messages->GetMessage(1058));
    EXPECT_EQ(Live(drill_.first, drill_.second).size(), holes.size() + 1);
    EXPECT_FALSE(AnyMark());
}

TEST_F(AutoDrillCommand, CancelAndMissingSourceChangeNothing) {
    if (!fs::exists(kDrillFile))
        GTEST_SKIP() << "corpus drill file not found: " << kDrillFile;
    std::vector<Hole> holes;
    const int artwork = LoadDrillArtwork(kDrillFile, holes);
    SetMachineTools({0.8, 1.0});
    int row = -1;
    const std::size_t rows = OfferedRows(artwork, FirstLayer(artwork), row).size();
    // The cancel case marks all rows as sources, so nothing but the cancel can stop it. The other
    // case accepts the dialog with all rows marked for large holes and none as a source.
    const struct {
        const char* what;
        int result;
        std::vector<std::pair<bool, bool>> checks;
        const char* message; // expected message, or none
    } cases[] = {
        {"cancel", 0, std::vector<std::pair<bool, bool>>(rows, {true, false}), nullptr},
        {"no source", 1, std::vector<std::pair<bool, bool>>(rows, {false, true}), "1060"},
    };
    for (const auto& c : cases) {
        const std::size_t before = shell_.services.messages().size();
        Answer(c.result, {"0.1", "0.1", "9"}, c.checks);
        form_->TransTransAutoDrillExecute(nullptr);
        EXPECT_EQ(Live(artwork, FirstLayer(artwork)).size(), holes.size()) << c.what;
        EXPECT_TRUE(Live(drill_.first, drill_.second).empty()) << c.what;
        EXPECT_FALSE(AnyMark()) << c.what;
        if (c.message) {
            ASSERT_EQ(shell_.services.messages().size(), before + 1) << c.what;
            EXPECT_EQ(shell_.services.messages().back().text,
                      form_->Messages->GetMessage(std::stoi(c.message)));
        } else {
            EXPECT_EQ(shell_.services.messages().size(), before) << c.what;
            // The cancel case comes first in the table, so no accepted run has written the key yet
            // and an empty value proves the point.
            EXPECT_EQ(Setting("ADRILL_MAXDIAMETER"), "") << "a cancel writes nothing";
        }
    }
}

TEST_F(AutoDrillCommand, InchShowsInchesAndStoresMillimetres) {
    form_->Settings.DisplayUnit = 0; // the unit box's inch entry
    form_->ComboBox1->SetItemIndex(0);
    // No row is checked here, yet the accepted diameter must still be saved.
    Answer(1, {"", "", "0.125"}, {});
    form_->TransTransAutoDrillExecute(nullptr);
    ASSERT_EQ(dialogs::ShownDialogs().size(), 1u);
    const auto& texts = dialogs::ShownDialogs().front().texts;
    // 0.03 mm is 0.00118 inch and shows as 0.0012; 3 mm is 0.11811 inch and shows as 0.1181.
    EXPECT_EQ(texts.at(3), "0.0012");
    EXPECT_EQ(texts.at(5), "0.1181");
    // 0.125 inch comes back as 3.174998285 and not 3.175, which means 25.39998628 mm to the inch.
    // The text is compared whole, so another factor or number of digits fails here.
    EXPECT_EQ(Setting("ADRILL_MAXDIAMETER"), "3.174998285");
}

} // namespace
