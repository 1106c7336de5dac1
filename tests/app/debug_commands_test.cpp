// The developer commands driven as a user drives them: filled figures picked in the view turn
// into unfilled ones drawn with the aperture chosen in the editor (one undo step, nothing on a
// cancel), and chosen layers shown as the machining preview from the preview model until the
// preview is ended.

#include <gtest/gtest.h>

#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>

#include <cmath>
#include <fstream>
#include <iterator>

#include "app/aperture_editor.h"
#include "app/commands/command_registry.h"
#include "app/commands/debug_commands.h"
#include "app/commands/view_commands.h"
#include "app/layer_multiple_select.h"
#include "app/view_interaction.h"
#include "edit_command_driver.h"
#include "edit_command_fixture.h"
#include "modal_driver.h"
#include "Usrvcl/radio_group_box.h"
#include "mware/contour_view.h"
#include "mware/prop_cad_queries.h"

namespace {

using point2 = Usrvcl::point2;

// A square of the given side about a centre, as a closed path, filled or not.
cutils::TutilsPath Square(const point2& c, double side, bool filled) {
    // The corners lie half a side from the centre, so a side of 4 about (10, 0) spans x 8 to 12.
    // The first corner is repeated at the end to close the path.
    const double h = side / 2;
    std::vector<cutils::TutilsVertex> v{{c.x() - h, c.y() - h}, {c.x() + h, c.y() - h},
                                        {c.x() + h, c.y() + h}, {c.x() - h, c.y() + h},
                                        {c.x() - h, c.y() - h}};
    return cutils::TutilsPath(true, true, filled, v);
}

// Prepares a drawing with three target layers: the fixture's own layer, a second layer on the same
// board and the first layer of a board of kind 4. The tests put squares there, select or pick
// them, run the command with a scripted aperture editor and compare Figures() and the undo steps.
// The class shares its name with the command family, which is therefore written ::DebugCommands.
class DebugCommands : public EditCommandFixture {
protected:
    void SetUp() override {
        EditCommandFixture::SetUp();
        ASSERT_FALSE(HasFatalFailure());
        for (const auto& b : form->CadBasis.Props().boards) {
            if (b.handle == board && b.layer_props.size() > 1)
                second = b.layer_props[1].handle;
            if (b.board_type == 4 && !b.layer_props.empty()) {
                other_board = b.handle;
                other_layer = b.layer_props.front().handle;
            }
        }
        // A handle of 0 means not found. Stopping here keeps the tests from adding figures to a
        // layer that does not exist.
        ASSERT_NE(second, 0);
        ASSERT_NE(other_layer, 0);
        // The lists differ in length on purpose of the tests: index 1 exists only on the first
        // board, so a figure with pen 1 shows whose list was offered.
        GiveApertures(board, {0.2, 0.5});
        GiveApertures(other_board, {0.3});
        form->TreePanel->currentBoardHandle = board;
        form->TreePanel->currentLayerHandle = layer;
    }

    void GiveApertures(int board_handle, const std::vector<double>& sizes) {
        db().EditProps([&](mware::TProp_Cad& props) {
            for (mware::Prop_Board& b : props.boards) {
                if (b.handle != board_handle)
                    continue;
                b.apertures.clear();
                for (std::size_t i = 0; i < sizes.size(); ++i) {
                    cutils::TAperture aperture;
                    // The aperture number starts at 10 while the pen index checked by the tests
                    // starts at 0, so sizes {0.2, 0.5} give numbers 10 and 11 at indexes 0 and 1.
                    aperture.number = 10 + static_cast<int>(i);
                    aperture.kind = cutils::apCircle;
                    aperture.size1 = sizes[i];
                    b.apertures.push_back(aperture);
                }
                b.apertures_changed = true;
            }
        });
    }

    void AddSquare(int board_handle, int layer_handle, const point2& c, bool filled) {
        // The -1 adds the square without an aperture, and Figures() reports it with pen -1.
        const mware::mware_basis::object_list paths{{-1, Square(c, 4, filled)}};
        ASSERT_TRUE(db().AddPathsToLayer(paths, board_handle, layer_handle));
        form->CadView->ForceRedraw();
    }

    // (filled, pen) of every live pattern of a layer, in storage order.
    std::vector<std::pair<bool, int>> Figures(int board_handle, int layer_handle) {
        // Patterns that are not live are passed over, so a replaced or undone figure does not
        // count. The order matters to the tests, which compare the whole list.
        std::vector<std::pair<bool, int>> out;
        for (auto& b : db().main_model.boards())
            for (auto& l : b.layers())
                if (b.prop().handle == board_handle && l.prop().handle == layer_handle)
                    for (auto& p : l.patterns())
                        if (mware::is_live(p.prop()))
                            out.emplace_back(p.prop().IsFilled(),
                                             p.without_pen() ? -1 : static_cast<int>(p.pen_index()));
        return out;
    }

    void SelectAllOf(int board_handle, int layer_handle) {
        // The pattern ids are simply tried from 1 to 16. That covers the one or two squares a test
        // adds to a layer, but a test with ids beyond 16 would be left with a partial selection.
        for (int id = 1; id <= 16; ++id)
            db().SelectPatternByHandles(board_handle, layer_handle, id, false);
        form->CadView->DrawSelections(0, false);
    }

    // A filled square on the artwork layer and one on the support board, both selected.
    void SelectFilledSquaresOnTwoBoards() {
        AddSquare(board, layer, {0, 0}, true);
        AddSquare(other_board, other_layer, {10, 0}, true);
        SelectAllOf(board, layer);
        SelectAllOf(other_board, other_layer);
    }

    using Figs = std::vector<std::pair<bool, int>>;
    int second = 0;
    int other_board = 0, other_layer = 0;
};

// The aperture editor's row of the aperture chosen, then Done; or Cancel.
std::function<void(TForm6&)> ChooseAperture(int index) {
    // The index is captured by value because the returned function runs later, when the editor
    // opens. A negative index stands for a cancel.
    return [index](TForm6& editor) {
        if (index < 0) {
            editor.Button1->click();
            return;
        }
        // Row 0 is not an aperture, so index 1 is found in row 2.
        editor.StringGrid1->setCurrentCell(index + 1, 1);
        editor.Button3->click();
    };
}

TEST_F(DebugCommands, PickedFilledFigureBecomesUnfilledWithTheChosenApertureInOneStep) {
    AddSquare(board, layer, {0, 0}, true);
    AddSquare(board, layer, {10, 0}, false);
    // Made before the command runs, because the editor opens in the middle of it.
    ModalDriver<TForm6> editor(ChooseAperture(1));
    EditCommandDriver user(*form);
    // Inside the filled square, finish in the menu, then Esc at the next pick.
    user.Click({0.5, 0.5}).RightClick().Choose(0).Escape();
    form->RunAction(form->Action("Action1"));
    EXPECT_TRUE(user.Finished());
    EXPECT_EQ(editor.handled(), 1);
    // The converted figure is a new one at the end of the list, so the square that was unfilled
    // from the start now comes first. The undo below restores the old order too.
    EXPECT_EQ(Figures(board, layer), (Figs{{false, -1}, {false, 1}}));
    EXPECT_EQ(Steps(), 1);
    EXPECT_FALSE(form->Action("Action1")->Checked);
    EXPECT_TRUE(db().selected_geoms.empty());
    form->EditUndoExecute(form.get());
    EXPECT_EQ(Figures(board, layer), (Figs{{true, -1}, {false, -1}}));
}

TEST_F(DebugCommands, ClickOnAnUnfilledFigurePicksNothingAndTheCommandWaitsOn) {
    AddSquare(board, layer, {10, 0}, false);
    ModalDriver<TForm6> editor(ChooseAperture(0));
    EditCommandDriver user(*form);
    // The square spans x 8 to 12, so the first click hits its centre and the second its right
    // edge. Neither picks it, and the command goes on waiting until Esc.
    user.Click({10, 0}).Click({12, 0}).Escape();
    form->RunAction(form->Action("Action1"));
    EXPECT_TRUE(user.Finished());
    EXPECT_EQ(editor.handled(), 0);
    EXPECT_EQ(Figures(board, layer), (Figs{{false, -1}}));
    EXPECT_EQ(Steps(), 0);
}

TEST_F(DebugCommands, SelectionMadeBeforeIsOnePassAndUnfilledFiguresOfferNoAperture) {
    AddSquare(board, layer, {10, 0}, false);
    SelectAllOf(board, layer);
    ModalDriver<TForm6> editor(ChooseAperture(0));
    // No input is scripted here: with figures already selected the command asks for no pick and
    // ends by itself after the one pass.
    form->RunAction(form->Action("Action1"));
    EXPECT_EQ(editor.handled(), 0);
    EXPECT_EQ(Figures(board, layer), (Figs{{false, -1}}));
    EXPECT_EQ(Steps(), 0);
    EXPECT_FALSE(form->Action("Action1")->Checked);
    EXPECT_EQ(form->Interaction().inputState, 0);
}

TEST_F(DebugCommands, CancelledApertureChoiceLeavesTheFiguresAndNoStep) {
    AddSquare(board, layer, {0, 0}, true);
    SelectAllOf(board, layer);
    ModalDriver<TForm6> editor(ChooseAperture(-1));
    form->RunAction(form->Action("Action1"));
    // The editor did open, so it is the cancel that keeps the square filled, and no empty undo
    // step is left behind.
    EXPECT_EQ(editor.handled(), 1);
    EXPECT_EQ(Figures(board, layer), (Figs{{true, -1}}));
    EXPECT_EQ(Steps(), 0);
}

TEST_F(DebugCommands, FiguresOfOneBoardStayOnTheirLayers) {
    AddSquare(board, layer, {0, 0}, true);
    AddSquare(board, second, {10, 0}, true);
    SelectAllOf(board, layer);
    SelectAllOf(board, second);
    // The current layer is set to another board on purpose of the check below: when all figures
    // come from one board it plays no part, and each figure stays on its own layer with an
    // aperture of that board.
    form->TreePanel->currentBoardHandle = other_board;
    form->TreePanel->currentLayerHandle = other_layer;
    ModalDriver<TForm6> editor(ChooseAperture(1));
    form->RunAction(form->Action("Action1"));
    EXPECT_EQ(editor.handled(), 1);
    EXPECT_EQ(Figures(board, layer), (Figs{{false, 1}}));
    EXPECT_EQ(Figures(board, second), (Figs{{false, 1}}));
    EXPECT_TRUE(Figures(other_board, other_layer).empty());
    EXPECT_EQ(Steps(), 1);
}

TEST_F(DebugCommands, FiguresOfTwoBoardsGoToTheCurrentLayerWithItsBoardsAperture) {
    SelectFilledSquaresOnTwoBoards();
    form->TreePanel->currentBoardHandle = board;
    form->TreePanel->currentLayerHandle = second;
    std::string title;
    ModalDriver<TForm6> editor([&](TForm6& open) {
        // The title is read while the editor is open; the name of the target board and layer is
        // compared afterwards.
        title = open.windowTitle().toStdString();
        ChooseAperture(1)(open);
    });
    form->RunAction(form->Action("Action1"));
    EXPECT_EQ(editor.handled(), 1);
    std::string board_name, layer_name;
    ASSERT_TRUE(mware::FindLayerNames(form->CadBasis.Props(), board, second, board_name, layer_name));
    EXPECT_EQ(title, board_name + "(" + layer_name + ")");
    EXPECT_TRUE(Figures(board, layer).empty());
    // Both squares moved to the current layer, and pen 1 belongs to the list of that layer's
    // board. The support board has a single aperture, so index 1 could not have come from there.
    EXPECT_EQ(Figures(board, second), (Figs{{false, 1}, {false, 1}}));
    EXPECT_TRUE(Figures(other_board, other_layer).empty());
    // Taking figures from two boards and adding them to a third layer still counts as one step, so
    // a single undo brings both back.
    EXPECT_EQ(Steps(), 1);
    form->EditUndoExecute(form.get());
    EXPECT_EQ(Figures(board, layer), (Figs{{true, -1}}));
    EXPECT_EQ(Figures(other_board, other_layer), (Figs{{true, -1}}));
    EXPECT_TRUE(Figures(board, second).empty());
}

TEST_F(DebugCommands, FiguresOfTwoBoardsWithoutACurrentLayerStayAsTheyAre) {
    SelectFilledSquaresOnTwoBoards();
    // Handles of 0 mean that no layer is current. Figures of two boards then have no target, and
    // the command ends before it opens the editor.
    form->TreePanel->currentBoardHandle = 0;
    form->TreePanel->currentLayerHandle = 0;
    ModalDriver<TForm6> editor(ChooseAperture(0));
    form->RunAction(form->Action("Action1"));
    EXPECT_EQ(editor.handled(), 0);
    EXPECT_EQ(Figures(board, layer), (Figs{{true, -1}}));
    EXPECT_EQ(Figures(other_board, other_layer), (Figs{{true, -1}}));
    EXPECT_EQ(Steps(), 0);
}

TEST_F(DebugCommands, CancelledPicksRepeatUntilEscAndARunningCommandIsNotStartedAgain) {
    AddSquare(board, layer, {0, 0}, true);
    EditCommandDriver user(*form);
    // The menu's cancel is no stop: the pick starts again; Esc ends the command.
    user.RightClick().Choose(1).During([&] {
            // This start runs inside the first one's wait. It has to return at once, or the steps
            // that follow would go to the wrong run.
            form->RunAction(form->Action("Action1")); // a second start while the first waits
        })
        .Escape();
    form->RunAction(form->Action("Action1"));
    EXPECT_TRUE(user.Finished());
    EXPECT_EQ(Figures(board, layer), (Figs{{true, -1}}));
    EXPECT_EQ(Steps(), 0);
    EXPECT_FALSE(form->Action("Action1")->Checked);
    EXPECT_FALSE(form->Loop->StopRequest);
}

TEST_F(DebugCommands, DebugActionsAreInTheirCategoryMenusAndToolBar) {
    const struct {
        TAction* action;
        int tag;
        const char* menu;
    } actions[] = {{form->Action("Action1"), 1, "MenuAction1"},
                   {form->Action("DebugTest1"), 1, "MenuDebugTest1"},
                   {form->Action("DebugTest2"), 0, "MenuDebugTest2"}};
    for (const auto& a : actions) {
        EXPECT_EQ(a.action->Category, "Debug");
        EXPECT_EQ(a.action->Tag(), a.tag);
        EXPECT_NE(form->FindComponent(a.menu), nullptr) << a.menu;
        EXPECT_FALSE(a.action->Visible); // USE_DEBUGTOOLBAR is off
    }
    // There is no preview to end yet, so the command for it starts disabled.
    EXPECT_FALSE(form->Action("DebugTest2")->Enabled);
    // The English caption file names them.
    EXPECT_EQ(form->Action("Action1")->Caption, "Unfill");
    EXPECT_EQ(form->Action("DebugTest2")->Caption, "End machining preview");
    for (const char* language : {"ENG", "JPN"}) {
        const std::string path = shell.install() + "/" + language + "/cad_toolbars.atb";
        std::ifstream in(path);
        const std::string text((std::istreambuf_iterator<char>(in)), {});
        EXPECT_NE(text.find("[DebugBar]"), std::string::npos) << path;
        // The comma ends the name, so a longer name that begins the same way does not match.
        for (const char* name : {"Action1,", "DebugTest1,", "DebugTest2,"})
            EXPECT_NE(text.find(name), std::string::npos) << name << " in " << path;
    }
    // Bound to no action, it changes nothing.
    AddSquare(board, layer, {0, 0}, true);
    // Called directly, not through an action, so the filled square must stay as it is.
    form->Registry->Family<::DebugCommands>().TransPolExecute();
    EXPECT_EQ(Figures(board, layer), (Figs{{true, -1}}));
}

// Machining preview --------------------------------------------------------------------------

class MachiningPreview : public DebugCommands {
protected:
    // The rows of the layer list: the marked layer names, the kind and the direction chosen.
    std::function<void(TLayerMultipleSelect&)> Choose(const std::vector<std::string>& layers,
                                                      int kind, bool reversed) {
        // The arguments are copied into the function, since it runs only when the dialog opens.
        return [layers, kind, reversed](TLayerMultipleSelect& dialog) {
            for (std::size_t row = 0; row < dialog.FRows.size(); ++row) {
                // Heading rows have false as their first value and are left unmarked even if a
                // board has the name of a chosen layer.
                const bool wanted =
                    dialog.FRows[row].first &&
                    std::find(layers.begin(), layers.end(), dialog.FRows[row].second) != layers.end();
                // A click flips a row's mark and some rows may already be marked from an earlier
                // choice, so only rows that differ from the wanted state are clicked. The + 1
                // skips the grid's title row.
                if (wanted != dialog.RowMarked(static_cast<int>(row) + 1))
                    dialog.StringGrid1MouseUp(0, static_cast<int>(row) + 1);
            }
            dialog.ProcessKindButtons[static_cast<std::size_t>(kind)]->click();
            dialog.RadioGroup1->SetItemIndex(reversed ? 1 : 0);
            dialog.Button4->click();
        };
    }

    // The smallest corner x of every pattern of the preview model's layer.
    std::vector<double> PreviewXs(int board_handle, int layer_handle) {
        std::vector<double> out;
        for (auto& b : db().preview_model.boards())
            for (auto& l : b.layers())
                if (b.prop().handle == board_handle && l.prop().handle == layer_handle)
                    for (auto& p : l.patterns()) {
                        // The pointer is null for a figure of another form. Such a figure reports
                        // the start value 1e9 and so fails the comparison instead of being passed
                        // over.
                        const auto* chain = boost::get<mware::db_cad2::figure_type::polyarc_type>(
                            &p.figure().variant);
                        double least = 1e9;
                        if (chain)
                            for (const auto& arc : chain->arcs)
                                least = std::min(least, arc.center.x());
                        // Rounded to six decimals, because the tests compare the values for
                        // equality and 7.9999999 has to count as 8.
                        out.push_back(std::round(least * 1e6) / 1e6);
                    }
        return out;
    }

    std::string LayerName(int board_handle, int layer_handle) {
        std::string b, l;
        mware::FindLayerNames(form->CadBasis.Props(), board_handle, layer_handle, b, l);
        return l;
    }
};

TEST_F(MachiningPreview, OffersTheDrawingBoardsWithTheirEarlierChoiceMarked) {
    db().EditProps([&](mware::TProp_Cad& props) {
        // Sets the flag on one layer and clears it on all others, so exactly one row should come
        // up marked.
        for (auto& b : props.boards)
            for (auto& l : b.layer_props)
                l.gerber_out = b.handle == board && l.handle == second;
    });
    std::vector<std::pair<bool, std::string>> rows;
    std::vector<bool> marked;
    ModalDriver<TLayerMultipleSelect> user([&](TLayerMultipleSelect& dialog) {
        // The rows and marks are copied out here because the dialog can be read only while it is
        // open.
        rows = dialog.FRows;
        for (std::size_t row = 0; row < rows.size(); ++row)
            marked.push_back(dialog.RowMarked(static_cast<int>(row) + 1));
        dialog.Button5->click();
    });
    form->Registry->Family<::DebugCommands>().DebugTest1Execute();
    ASSERT_EQ(user.handled(), 1);
    // The artwork and support boards (kinds 5 and 4); not the process, drill and routing boards.
    std::vector<std::pair<bool, std::string>> expected;
    std::vector<bool> expected_marks;
    for (const auto& b : form->CadBasis.Props().boards) {
        if (b.board_type != 5 && b.board_type != 4)
            continue;
        // A board gives one heading row that is not marked, followed by its layers in their order.
        // A board without layers still gives its heading.
        expected.emplace_back(false, b.name);
        expected_marks.push_back(false);
        for (const auto& l : b.layer_props) {
            expected.emplace_back(true, l.name);
            expected_marks.push_back(b.handle == board && l.handle == second);
        }
    }
    EXPECT_EQ(rows, expected);
    EXPECT_EQ(marked, expected_marks);
    // Cancelled: nothing changes, the end of a preview stays off.
    EXPECT_FALSE(form->Action("DebugTest2")->Enabled);
    EXPECT_EQ(db().ModelSelector(), 0);
    EXPECT_TRUE(form->TreeView1->Enabled());
}

TEST_F(MachiningPreview, ChosenLayersShowFromThePreviewModelMirroredWithTheViewWhenReversed) {
    AddSquare(board, layer, {10, 0}, true);
    AddSquare(board, second, {-20, 0}, true);
    // The view is centred away from x 0, so that a mirrored view with its centre at -15 can be
    // told from one that did not follow.
    form->Registry->Family<ViewCommands>().CenterViewAt(15, 0);
    point2 a0, b0;
    form->ViewCorners(a0, b0);
    struct Case {
        const char* what;
        int kind;
        bool reversed;
        bool mirrored;
    };
    // Kind 8 is a top-side kind without a machining layer: mirrored only when reversed.
    const Case cases[] = {{"normal", 8, false, false}, {"reversed", 8, true, true},
                          {"bottom side reversed", 9, true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ModalDriver<TLayerMultipleSelect> user(Choose({LayerName(board, layer)}, c.kind,
                                                      c.reversed));
        form->Registry->Family<::DebugCommands>().DebugTest1Execute();
        ASSERT_EQ(user.handled(), 1);
        // Selector 2 shows the preview model and 0 the document itself.
        EXPECT_EQ(db().ModelSelector(), 2);
        EXPECT_TRUE(form->Action("DebugTest2")->Enabled);
        EXPECT_FALSE(form->TreeView1->Enabled());
        EXPECT_EQ(form->Registry->Family<ContourPreview>().viewMirror, c.mirrored);
        // The chosen layer alone, its square's left edge at x 8 (mirrored: from -12 to -8).
        EXPECT_EQ(PreviewXs(board, layer), (std::vector<double>{c.mirrored ? -12.0 : 8.0}));
        EXPECT_TRUE(PreviewXs(board, second).empty());
        // The view follows to the mirrored place, to the pixels the fitted window rounds to.
        const double pixels = 3 / form->PlotBox1->Scale();
        point2 a, b;
        form->ViewCorners(a, b);
        EXPECT_NEAR((a.x() + b.x()) / 2, c.mirrored ? -(a0.x() + b0.x()) / 2 : (a0.x() + b0.x()) / 2,
                    pixels);
        form->Registry->Family<::DebugCommands>().DebugTest2Execute();
        EXPECT_EQ(db().ModelSelector(), 0);
        EXPECT_FALSE(form->Action("DebugTest2")->Enabled);
        EXPECT_TRUE(form->TreeView1->Enabled());
        EXPECT_FALSE(form->Registry->Family<ContourPreview>().viewMirror);
        form->ViewCorners(a, b);
        // Ending the preview has to bring back the earlier view as well, because the next case
        // starts from it and compares with the same a0 and b0.
        EXPECT_NEAR(a.x(), a0.x(), pixels);
        EXPECT_NEAR(b.x(), b0.x(), pixels);
    }
    // The document itself is as it was.
    EXPECT_EQ(Figures(board, layer), (Figs{{true, -1}}));
    EXPECT_EQ(Steps(), 0);
}

TEST_F(MachiningPreview, CancelledChoiceDuringAPreviewKeepsItRunning) {
    AddSquare(board, layer, {10, 0}, true);
    {
        // The inner block ends this driver before the cancelling one is made, so the second dialog
        // is answered by the second driver alone.
        ModalDriver<TLayerMultipleSelect> user(Choose({LayerName(board, layer)}, 8, false));
        form->Registry->Family<::DebugCommands>().DebugTest1Execute();
        ASSERT_EQ(user.handled(), 1);
    }
    ModalDriver<TLayerMultipleSelect> cancel([](TLayerMultipleSelect& d) { d.Button5->click(); });
    form->Registry->Family<::DebugCommands>().DebugTest1Execute();
    ASSERT_EQ(cancel.handled(), 1);
    EXPECT_TRUE(form->Action("DebugTest2")->Enabled);
    EXPECT_EQ(db().ModelSelector(), 2);
    // The preview still holds the layer chosen the first time; the cancelled dialog did not
    // rebuild or empty it.
    EXPECT_EQ(PreviewXs(board, layer), (std::vector<double>{8.0}));
    form->Registry->Family<::DebugCommands>().DebugTest2Execute();
    EXPECT_EQ(db().ModelSelector(), 0);
}

TEST_F(MachiningPreview, MachiningLayerOfTheKindJoinsTheChosenOnesAndAMissingOneBuildsNothing) {
    int process = 0, mill_top = 0;
    for (const auto& b : form->CadBasis.Props().boards)
        if (b.board_type == mware::tbProcsCont)
            for (const auto& l : b.layer_props)
                if (l.layer_type == 6)
                    process = b.handle, mill_top = l.handle;
    ASSERT_NE(mill_top, 0);
    AddSquare(process, mill_top, {30, 0}, false);
    AddSquare(board, layer, {10, 0}, true);
    // Kind 0 (top milling), seen from the top: the milling layer joins, nothing mirrored.
    form->Registry->Family<ContourPreview>().ViewContoureLayer(0, {{board, layer}}, true);
    EXPECT_EQ(db().ModelSelector(), 2);
    EXPECT_EQ(PreviewXs(process, mill_top), (std::vector<double>{28.0}));
    EXPECT_EQ(PreviewXs(board, layer), (std::vector<double>{8.0}));
    form->Registry->Family<ContourPreview>().StopViewContoureLayer();
    // Without a live top milling layer kind 0 builds no preview; the tree is still off.
    db().DeleteLayer(process, mill_top);
    // The tree is switched off before it is known whether a preview can be built.
    // StopViewContoureLayer() is therefore needed after a failed start as well.
    form->Registry->Family<ContourPreview>().ViewContoureLayer(0, {{board, layer}}, true);
    EXPECT_EQ(db().ModelSelector(), 0);
    EXPECT_FALSE(form->TreeView1->Enabled());
    form->Registry->Family<ContourPreview>().StopViewContoureLayer();
    // Kind 10 is refused even though the chosen layer exists, and the document model stays
    // selected.
    EXPECT_FALSE(db().BuildContourView(10, {{board, layer}}, true));
    EXPECT_EQ(db().ModelSelector(), 0);
}

TEST(ContourViewMirrored, TopKindsMirrorFromTheTopBottomKindsFromTheBottom) {
    for (int kind = 0; kind <= 11; ++kind) {
        // Kinds 0 to 2 and 6 to 8 are mirrored when the flag is false, kinds 3 to 5 and 9 when it
        // is true. Kinds 10 and 11 belong to neither group and are not mirrored either way.
        const bool top = kind <= 2 || (kind >= 6 && kind <= 8);
        const bool bottom = (kind >= 3 && kind <= 5) || kind == 9;
        EXPECT_EQ(mware::ContourViewMirrored(kind, false), top) << kind;
        EXPECT_EQ(mware::ContourViewMirrored(kind, true), bottom) << kind;
    }
}

} // namespace
