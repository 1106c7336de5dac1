// The NC drill load and save commands through the main window, offscreen: the KiCad drill
// files of one board in their four number forms give the same holes, and a drill layer
// written and read again keeps them.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <optional>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>

#include "Utils/nc_drill.h"
#include "Utils/point_matching.h"
#include "app/artwork_format_dialog.h"
#include "app/layer_choice_dialog.h"
#include "file_command_fixture.h"
#include "modal_driver.h"
#include "platform/dialogs/dialogs.h"
#include "shell_fixture.h"
#include "support/file_contents.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

// A number form of the corpus and the digits its header comment states.
struct DrillForm {
    const char* folder;
    int integer_digits;
    int decimal_digits;
    bool inch;
};
constexpr DrillForm kForms[] = {
    {"drill_mm_decimal", 3, 3, false},
    {"drill_mm_suppress_leading", 3, 3, false},
    {"drill_inch_suppress_trailing", 2, 4, true},
    {"drill_inch_keep_zeros", 2, 4, true},
};

std::string corpus_drill(const DrillForm& form) {
    return (fs::path(QX_CORPUS_DIR) / "kicad" / "carte_test" / form.folder / "carte_test-PTH.drl")
        .string();
}

class DrillCommands : public FileCommandFixture {
protected:
    // Loads a file, confirming its digits in the format dialog as the user would.
    // A zero suppression of -1 keeps what the dialog shows.
    bool load(const std::string& path, int integer_digits, int decimal_digits,
              int zero_suppression = -1) {
        ModalDriver<TForm4> user([&](TForm4& dialog) {
            EXPECT_FALSE(dialog.CheckBox3->isVisible());
            if (zero_suppression >= 0)
                TForm4::SetItemIndex(dialog.RadioGroup1, zero_suppression);
            dialog.ComboBox5->setCurrentIndex(integer_digits);
            dialog.ComboBox6->setCurrentIndex(decimal_digits);
            dialog.Button3->click();
        });
        const std::size_t boards = form->CadBasis.Props().boards.size();
        form->PendingOpenFileName = path;
        form->RunAction(form->Action("FileLoadDrill"));
        EXPECT_TRUE(form->PendingOpenFileName.empty());
        return form->CadBasis.Props().boards.size() == boards + 1;
    }

    // The bottom copper of the corpus board carte_test loaded as artwork; its board record.
    std::optional<mware::Prop_Board> load_copper() {
        const fs::path copper =
            fs::path(QX_CORPUS_DIR) / "kicad" / "carte_test" / "rs274x" / "carte_test-B_Cu.gbr";
        if (!fs::exists(copper))
            return std::nullopt;
        {
            ModalDriver<TForm4> confirm([](TForm4& dialog) {
                // No flashes in the document yet: no search offered.
                EXPECT_FALSE(dialog.Button5->isVisible());
                dialog.Button3->click();
            });
            choose_files({copper.string()});
            form->RunAction(form->Action("FileLoadGerber"));
        }
        const mware::Prop_Board* board = board_named(copper.string());
        EXPECT_NE(board, nullptr);
        return board ? std::optional<mware::Prop_Board>(*board) : std::nullopt;
    }
    const mware::Prop_Board* board_named(const std::string& name) const {
        for (const mware::Prop_Board& board : form->CadBasis.Props().boards)
            if (board.name == name)
                return &board;
        return nullptr;
    }
    // The drill load run on the plated holes of carte_test in one number form; their path.
    std::string run_drill_load(const char* folder) {
        const std::string drill =
            (fs::path(QX_CORPUS_DIR) / "kicad" / "carte_test" / folder / "carte_test-PTH.drl")
                .string();
        form->PendingOpenFileName = drill;
        form->RunAction(form->Action("FileLoadDrill"));
        return drill;
    }
    // The share of the first layer's hits of the drill board that lie on a pad centre of the
    // copper board's first layer.
    double holes_on_pads(const mware::Prop_Board& copper, const mware::Prop_Board& drill) {
        mware::mware_basis::object_list pads, holes;
        int elements = 0;
        EXPECT_TRUE(form->CadBasis.GetLayerObjectsEx(copper.handle, copper.layer_props.at(0).handle,
                                                     2, pads, elements));
        EXPECT_TRUE(form->CadBasis.GetLayerObjectsEx(drill.handle, drill.layer_props.at(0).handle,
                                                     2, holes, elements));
        std::vector<cutils::TMatchPoint> pad_points, hole_points;
        for (const auto& p : pads)
            pad_points.emplace_back(p.second.vertices[0].x, p.second.vertices[0].y);
        for (const auto& h : holes)
            hole_points.emplace_back(h.second.vertices[0].x, h.second.vertices[0].y);
        EXPECT_GT(hole_points.size(), 200u);
        return cutils::match_coodinates(hole_points, pad_points);
    }

    // Extents of a layer's flashes and of its patterns with their pens.
    std::array<double, 8> extents(int board, int layer) {
        std::array<double, 8> e{};
        EXPECT_TRUE(form->CadBasis.GetLayerExtents(e[0], e[1], e[2], e[3], board, layer, true));
        EXPECT_TRUE(form->CadBasis.GetLayerExtents(e[4], e[5], e[6], e[7], board, layer, false));
        return e;
    }
};

TEST_F(DrillCommands, TheFourNumberFormsOfABoardGiveTheSameHoles) {
    if (!fs::exists(corpus_drill(kForms[0])))
        GTEST_SKIP() << "corpus not found at " << QX_CORPUS_DIR;
    std::vector<std::array<double, 8>> seen;
    int holes = -1;
    for (const DrillForm& f : kForms) {
        ASSERT_TRUE(load(corpus_drill(f), f.integer_digits, f.decimal_digits)) << f.folder;
        const mware::Prop_Board& board = form->CadBasis.Props().boards.front();
        EXPECT_EQ(board.board_type, mware::tbDrillArtwork);
        EXPECT_EQ(board.name, corpus_drill(f));
        // The header's unit is kept.
        EXPECT_EQ(board.gerber_param.inch, f.inch) << f.folder;
        ASSERT_EQ(board.layer_props.size(), 1u);
        EXPECT_EQ(board.layer_props[0].name, "drill layer");
        // The new layer is drawn over the others.
        EXPECT_TRUE(board.layer_props[0].on_top);
        if (holes < 0)
            holes = board.layer_props[0].live_pattern_count;
        EXPECT_EQ(board.layer_props[0].live_pattern_count, holes) << f.folder;
        EXPECT_GT(holes, 10);
        seen.push_back(extents(board.handle, board.layer_props[0].handle));
        EXPECT_EQ(shell.services.messages().back().text, message(1004));
    }
    // Inch forms round to 0.0001 inch; tool sizes of the inch header to 0.0001 inch too.
    for (std::size_t k = 1; k < seen.size(); ++k)
        for (int i = 0; i < 8; ++i)
            EXPECT_NEAR(seen[k][static_cast<std::size_t>(i)], seen[0][static_cast<std::size_t>(i)],
                        0.003)
                << kForms[k].folder << " value " << i;
    // One undo takes the last import back.
    ASSERT_TRUE(form->CadBasis.DoUndo());
    EXPECT_EQ(form->CadBasis.Props().boards.front().name, corpus_drill(kForms[2]));
}

TEST_F(DrillCommands, CancelledFormatMissingOrBadFileAddsNothing) {
    testing_support::TempDir dir;
    const std::size_t boards = form->CadBasis.Props().boards.size();
    // A missing file chosen in the dialog.
    chooser.choose(dir.file("none.drl"));
    form->RunAction(form->Action("FileLoadDrill"));
    EXPECT_EQ(shell.services.messages().back().text, message(1007));
    // An empty file: the reader's message only.
    ASSERT_TRUE(testing_support::write_file(dir.file("empty.drl"), ""));
    const std::size_t shown = shell.services.messages().size();
    form->PendingOpenFileName = dir.file("empty.drl");
    form->RunAction(form->Action("FileLoadDrill"));
    EXPECT_EQ(shell.services.messages().size(), shown + 1);
    // The format dialog cancelled.
    ASSERT_TRUE(testing_support::write_file(dir.file("ok.drl"),
                                            "M48\nMETRIC,TZ\nT1C0.8\n%\nT1\nX1000Y1000\nM30\n"));
    {
        ModalDriver<TForm4> user([](TForm4& dialog) { dialog.Button1->click(); });
        form->PendingOpenFileName = dir.file("ok.drl");
        form->RunAction(form->Action("FileLoadDrill"));
        EXPECT_EQ(user.handled(), 1);
    }
    EXPECT_EQ(shell.services.messages().back().text, message(1003));
    EXPECT_EQ(form->CadBasis.Props().boards.size(), boards);
    EXPECT_FALSE(form->Action("FileLoadDrill")->Checked);
}

// A drill file of garbage, or of binary bytes, is refused by name without a format dialog.
TEST_F(DrillCommands, GarbageOrBinaryDrillFilesAreRefusedByName) {
    testing_support::TempDir dir;
    const struct {
        const char* name;
        std::string bytes;
        const char* says;
    } cases[] = {
        {"garbage.drl", "This is no drill file, only words.\nAnd one more line.\n",
         "draws no figure"},
        {"binary.drl",
         std::string("\x7f"
                     "ELF\x02\x01\x01\0\0\0\0",
                     11) +
             "X1Y1\n",
         "byte 0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(testing_support::write_file(dir.file(c.name), c.bytes));
        const std::size_t boards = form->CadBasis.Props().boards.size();
        ModalDriver<TForm4> user([](TForm4& dialog) { dialog.Button3->click(); });
        form->PendingOpenFileName = dir.file(c.name);
        form->RunAction(form->Action("FileLoadDrill"));
        EXPECT_EQ(user.handled(), 0);
        EXPECT_EQ(form->CadBasis.Props().boards.size(), boards);
        const std::string last = shell.services.messages().back().text;
        EXPECT_NE(last.find(c.says), std::string::npos) << last;
        EXPECT_NE(last.find(dir.file(c.name)), std::string::npos) << last;
        EXPECT_FALSE(form->Action("FileLoadDrill")->Checked);
    }
}

TEST_F(DrillCommands, ADrillLayerWrittenAndReadAgainKeepsItsHoles) {
    const DrillForm& f = kForms[1];
    if (!fs::exists(corpus_drill(f)))
        GTEST_SKIP() << "corpus not found at " << QX_CORPUS_DIR;
    ASSERT_TRUE(load(corpus_drill(f), f.integer_digits, f.decimal_digits));
    const mware::Prop_Board loaded = form->CadBasis.Props().boards.front();
    // The holes also go on a drill layer of the document's drill board.
    cutils::TNCDrill drill;
    std::string ignored;
    ASSERT_TRUE(drill.LoadFromFile(corpus_drill(f), ignored));
    cutils::TDrillParam param = drill.Param();
    param.x_int_digits = param.y_int_digits = 3;
    param.x_dec_digits = param.y_dec_digits = 3;
    drill.SetParam(param);
    std::vector<cutils::TGeometricDatasComposite> lists;
    std::vector<cutils::TAperture> tools;
    ASSERT_TRUE(drill.MakeDrillLayer(1.0, lists, false, true, tools));
    int drill_board = 0;
    for (const mware::Prop_Board& board : form->CadBasis.Props().boards)
        if (board.board_type == mware::tbDrill)
            drill_board = board.handle;
    ASSERT_NE(drill_board, 0);
    ASSERT_TRUE(form->CadBasis.LoadArtworkLayers(lists, {}, drill_board, nullptr));
    std::size_t target_row = 0, row = 0;
    form->CadBasis.EditProps([&](mware::TProp_Cad& props) {
        for (mware::Prop_Board& board : props.boards) {
            ++row;
            for (mware::Prop_Layer& layer : board.layer_props) {
                if (board.handle == drill_board) {
                    // The drill board holds the tools of its holes.
                    board.apertures = tools;
                    board.apertures_changed = true;
                }
                if (board.handle == drill_board && layer.name == "drill layer") {
                    layer.SetLayerType(mware::tcDrill);
                    target_row = row;
                }
                ++row;
            }
        }
    });
    ASSERT_NE(target_row, 0u);
    form->TransCondition.Params[1] = param;

    testing_support::TempDir dir;
    chooser.choose(dir.file("holes"));
    ModalDriver<TForm23> user([&](TForm23& dialog) {
        // Only drill layers show a mark.
        EXPECT_TRUE(dialog.RowHasMark(static_cast<int>(target_row) + 1));
        EXPECT_FALSE(dialog.RowHasMark(1));
        QTableWidget* grid = dialog.StringGrid1;
        ClickAt(grid->viewport(),
                grid->visualRect(grid->model()->index(static_cast<int>(target_row), 0)).center());
        dialog.Button4->click();
    });
    form->RunAction(form->Action("FileSaveDrill"));
    ASSERT_EQ(user.handled(), 1);
    ASSERT_TRUE(fs::exists(dir.file("holes.dat")));

    // The program has no header: the user gives its format (leading zeros left out, 3.3).
    ASSERT_TRUE(load(dir.file("holes.dat"), 3, 3, 0));
    const mware::Prop_Board& reread = form->CadBasis.Props().boards.front();
    ASSERT_EQ(reread.name, dir.file("holes.dat"));
    EXPECT_EQ(reread.layer_props[0].live_pattern_count, loaded.layer_props[0].live_pattern_count);
    const auto a = extents(loaded.handle, loaded.layer_props[0].handle);
    const auto b = extents(reread.handle, reread.layer_props[0].handle);
    for (int i = 0; i < 4; ++i)
        EXPECT_NEAR(a[static_cast<std::size_t>(i)], b[static_cast<std::size_t>(i)], 0.002);
}

} // namespace

namespace {

// The automatic format search of the drill load: the board's bottom copper is loaded, then a
// drill file whose header states no digit counts; the search against the copper's pads sets
// the format that puts the holes on them.
TEST_F(DrillCommands, TheFormatSearchSetsTheFormatThatPutsTheHolesOnThePads) {
    const std::optional<mware::Prop_Board> copper_board = load_copper();
    if (!copper_board)
        GTEST_SKIP() << "corpus not found at " << QX_CORPUS_DIR;
    const std::string layer_name = copper_board->layer_props.at(0).name;

    struct Case {
        const char* folder;
        int integer_digits, zero_index, unit_index;
    };
    // Trailing zeros left out: the integer digits matter; the other forms read the same with
    // the fewest digits the search tries first.
    for (const Case& c : {Case{"drill_inch_suppress_trailing", 2, 1, 0},
                          Case{"drill_mm_suppress_leading", 1, 0, 1}}) {
        SCOPED_TRACE(c.folder);
        const std::size_t messages = shell.services.messages().size();
        bool searched = false;
        ModalDriver<TForm4> user([&](TForm4& dialog) {
            EXPECT_TRUE(dialog.Button5->isVisible());
            dialogs::QueueAnswer({1, false, {layer_name}});
            dialog.Button5->click();
            searched = true;
            EXPECT_EQ(dialog.ComboBox5->currentIndex(), c.integer_digits);
            EXPECT_EQ(TForm4::ItemIndex(dialog.RadioGroup1), c.zero_index);
            EXPECT_EQ(TForm4::ItemIndex(dialog.RadioGroup2), 0);
            EXPECT_EQ(TForm4::ItemIndex(dialog.RadioGroup3), c.unit_index);
            dialog.Button3->click();
        });
        const std::string drill = run_drill_load(c.folder);
        ASSERT_TRUE(searched);
        const std::vector<std::string> texts = message_texts();
        ASSERT_GT(texts.size(), messages);
        EXPECT_EQ(texts[messages], message(1079));
        const auto& shown = dialogs::ShownDialogs();
        ASSERT_FALSE(shown.empty());
        EXPECT_EQ(shown.back().family, "DefineLayerSelectionComboBox");
        // Every layer with flashes is offered: the copper, then the drill layer loaded before.
        const std::vector<std::string>& offered = shown.back().texts;
        ASSERT_FALSE(offered.empty());
        EXPECT_EQ(offered.front(), message(2063));
        EXPECT_NE(std::find(offered.begin(), offered.end(), layer_name), offered.end());

        // Every hole of the loaded drill layer on a pad centre of the copper.
        const mware::Prop_Board* drill_board = board_named(drill);
        ASSERT_NE(drill_board, nullptr);
        EXPECT_DOUBLE_EQ(holes_on_pads(*copper_board, *drill_board), 1.0);
        dialogs::ResetScript();
    }
}

// A drill file that states its unit but not its digits opens the format dialog on the format
// that puts its holes on the document's pads, and loads so when the user only confirms; a file
// whose numbers carry their decimal points keeps the digits it would have had.
TEST_F(DrillCommands, AStatedUnitStartsFromTheFormatThatPutsTheHolesOnThePads) {
    const std::optional<mware::Prop_Board> copper = load_copper();
    if (!copper)
        GTEST_SKIP() << "corpus not found at " << QX_CORPUS_DIR;
    int default_integers = -1, default_decimals = -1;
    for (const auto& board : form->CadBasis.Props().boards)
        if (board.board_type == mware::tbDrill) {
            default_integers = board.gerber_param.x_int_digits;
            default_decimals = board.gerber_param.x_dec_digits;
        }
    struct Case {
        const char* folder;
        int unit_index;
        bool decimal_points;
    };
    for (const Case& c :
         {Case{"drill_inch_keep_zeros", 0, false}, Case{"drill_inch_suppress_trailing", 0, false},
          Case{"drill_mm_suppress_leading", 1, false}, Case{"drill_mm_decimal", 1, true}}) {
        SCOPED_TRACE(c.folder);
        int shown_unit = -1;
        std::pair<int, int> shown_digits;
        ModalDriver<TForm4> user([&](TForm4& dialog) {
            shown_unit = TForm4::ItemIndex(dialog.RadioGroup3);
            shown_digits = {dialog.ComboBox5->currentIndex(), dialog.ComboBox6->currentIndex()};
            dialog.Button3->click();
        });
        const std::string drill = run_drill_load(c.folder);
        EXPECT_EQ(shown_unit, c.unit_index);
        if (c.decimal_points) {
            EXPECT_EQ(shown_digits, std::make_pair(default_integers, default_decimals));
        }
        const mware::Prop_Board* loaded = board_named(drill);
        ASSERT_NE(loaded, nullptr);
        EXPECT_DOUBLE_EQ(holes_on_pads(*copper, *loaded), 1.0);
    }
}

// A copper layer of our own, 100 by 60 mm: its outline drawn with a thin pen and four pads
// (flashes) at (20, 10), (45, 25), (70, 15) and (30, 50) millimetres.
constexpr const char* kOwnCopper =
    "%FSLAX34Y34*%\n%MOMM*%\n%ADD10C,0.2*%\n%ADD11C,1.6*%\nD10*\nX0Y0D02*\nX1000000Y0D01*\n"
    "X1000000Y600000D01*\nX0Y600000D01*\nX0Y0D01*\nD11*\nX200000Y100000D03*\n"
    "X450000Y250000D03*\nX700000Y150000D03*\nX300000Y500000D03*\nM02*\n";

class DrillFormatProposals : public DrillCommands {
protected:
    // The own copper loaded as artwork, its format confirmed.
    void load_own_copper() {
        const std::string copper = dir.file("copper.gbr");
        ASSERT_TRUE(testing_support::write_file(copper, kOwnCopper));
        ModalDriver<TForm4> confirm([](TForm4& dialog) { dialog.Button3->click(); });
        choose_files({copper});
        form->RunAction(form->Action("FileLoadGerber"));
        ASSERT_NE(board_named(copper), nullptr);
    }
    // The first layer's flash points of the board loaded from the file.
    std::vector<std::pair<double, double>> holes(const std::string& file) {
        std::vector<std::pair<double, double>> out;
        const mware::Prop_Board* board = board_named(file);
        EXPECT_NE(board, nullptr) << file;
        if (!board)
            return out;
        mware::mware_basis::object_list flashes;
        int elements = 0;
        EXPECT_TRUE(form->CadBasis.GetLayerObjectsEx(board->handle, board->layer_props.at(0).handle,
                                                     2, flashes, elements));
        for (const auto& f : flashes)
            out.emplace_back(f.second.vertices[0].x, f.second.vertices[0].y);
        std::sort(out.begin(), out.end());
        return out;
    }
    testing_support::TempDir dir;
};

// Mounting holes (no pad under them) in inch with trailing zeros left out and two integer
// digits, as KiCad writes non-plated holes: no pad confirms a format, so the dialog says so and
// lists the readings with the extents they give; the one that fits the board is proposed, and
// a confirmed load puts the holes on the board.
TEST_F(DrillFormatProposals, NoPadConfirmsTheFormatOfNonPlatedHoles) {
    load_own_copper();
    const std::string drill = dir.file("board-NPTH.drl");
    ASSERT_TRUE(testing_support::write_file(
        drill, "M48\nINCH,LZ\nT1C0.125\n%\nG90\nG05\nT1\nX0305Y0175\nX0305Y02\n"
               "X0625Y0175\nX0625Y02\nT0\nM30\n"));
    bool shown = false;
    std::vector<std::string> rows;
    int current = -1;
    ModalDriver<TForm4> user([&](TForm4& dialog) {
        shown = dialog.Label13->isVisible();
        EXPECT_EQ(dialog.Label13->text().toStdString().rfind("No pad of the document confirms", 0),
                  0u);
        for (int k = 0; k < dialog.ListBox1->count(); ++k)
            rows.push_back(dialog.ListBox1->item(k)->text().toStdString());
        current = dialog.ListBox1->currentRow();
        EXPECT_EQ(dialog.ComboBox5->currentIndex(), 2);
        EXPECT_EQ(dialog.ComboBox6->currentIndex(), 4);
        dialog.Button3->click();
    });
    form->PendingOpenFileName = drill;
    form->RunAction(form->Action("FileLoadDrill"));
    ASSERT_TRUE(shown);
    // Trailing zeros left out: one reading per integer digit count the search tries.
    ASSERT_EQ(rows.size(), 5u);
    ASSERT_GE(current, 0);
    EXPECT_EQ(rows[static_cast<std::size_t>(current)],
              "2.4 inch trailing zeros suppressed: 81.28 x 6.35 mm (proposed)")
        << rows[static_cast<std::size_t>(current)];
    const auto h = holes(drill);
    ASSERT_EQ(h.size(), 4u);
    EXPECT_NEAR(h.front().first, 3.05 * 25.39998628, 1e-6);
    EXPECT_NEAR(h.front().second, 1.75 * 25.39998628, 1e-6);
    EXPECT_NEAR(h.back().first, 6.25 * 25.39998628, 1e-6);
}

// A file without a unit line whose numbers hold the inch digits in full: the search runs at
// the load and finds the format (and the unit) that puts the holes on the pads.
TEST_F(DrillFormatProposals, AFileWithoutAUnitIsSearchedAtTheLoad) {
    load_own_copper();
    const std::string drill = dir.file("board-PTH.drl");
    // The pads in inch, 2.4 with every zero kept.
    ASSERT_TRUE(testing_support::write_file(
        drill, "M48\nT1C0.032\n%\nT1\nX007874Y003937\nX017717Y009843\nX027559Y005906\n"
               "X011811Y019685\nM30\n"));
    ModalDriver<TForm4> user([&](TForm4& dialog) {
        EXPECT_EQ(TForm4::ItemIndex(dialog.RadioGroup3), 0); // inch
        EXPECT_FALSE(dialog.Label13->isVisible());
        dialog.Button3->click();
    });
    form->PendingOpenFileName = drill;
    form->RunAction(form->Action("FileLoadDrill"));
    const auto h = holes(drill);
    ASSERT_EQ(h.size(), 4u);
    const std::vector<std::pair<double, double>> pads = {{20, 10}, {30, 50}, {45, 25}, {70, 15}};
    for (std::size_t k = 0; k < pads.size(); ++k) {
        EXPECT_NEAR(h[k].first, pads[k].first, 0.01) << k;
        EXPECT_NEAR(h[k].second, pads[k].second, 0.01) << k;
    }
}

} // namespace
