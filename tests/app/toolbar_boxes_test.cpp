// The tool-bar boxes of the main window, driven by the user's picks in their Qt widgets: the
// aperture box lists the current board's apertures in the display unit and refuses what may
// not be a pen, the layer box makes a layer current (and refuses drill boards while a mark is
// placed), the unit and snap boxes change the settings, and a click in the layer tree brings
// the boxes along.
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QMenu>
#include <QPushButton>
#include <QTimer>
#include <functional>
#include <string>
#include <vector>

#include "aperture_samples.h"
#include "app/commands/figures/figure_commands.h"
#include "app/point_names_dialog.h"
#include "app/layer_box.h"
#include "app/status_panel.h"
#include "app/toolbar_boxes.h"
#include "app/view_interaction.h"
#include "dialog_test_support.h"
#include "layer_tree_fixture.h"
#include "mware/cad_kinds.h"
#include "mware/snapshot_refill.h"

namespace {

using aperture_samples::aperture;

// Reads the texts out of the Qt widget and compares them with the box's own Items, so a test that
// looks at either copy checks both. The comparison is an EXPECT: a mismatch fails the calling test
// but still hands back what the widget shows.
std::vector<std::string> items(TCustomComboBox& box) {
    std::vector<std::string> shown;
    for (int i = 0; i < box.Widget()->count(); ++i)
        shown.push_back(box.Widget()->itemText(i).toStdString());
    EXPECT_EQ(shown, box.Items().Lines()) << "the widget shows what the box holds";
    return shown;
}

// Drives the boxes as a user would. Commands such as drawing a line keep the test inside one call
// until they end, so what the user does meanwhile is armed beforehand with the When... helpers and
// runs from a timer. Results are gathered in locals captured by reference and checked once the
// command has returned.
class ToolBarBoxes : public LayerTree {
protected:
    // A board of the kind with the apertures and one layer of one flash; its handle.
    int AddApertureBoard(const std::string& name, int type,
                         const std::vector<cutils::TAperture>& apertures) {
        // The handle is written by AddArtworkBoard. The checks here are EXPECT because
        // googletest's ASSERT macros return without a value and so cannot stand in a function
        // returning int.
        int board = 0;
        EXPECT_TRUE(form_->CadBasis.AddArtworkBoard(apertures, cutils::TGerber274Param(), {}, name,
                                                    type, board));
        cutils::TGeometricDatasComposite layer(name + " layer");
        layer.figures.push_back(flash_at(0, 0));
        EXPECT_TRUE(form_->CadBasis.LoadArtworkLayers({layer}, {}, board, nullptr));
        // The layer went straight into the database, so the tree has to be rebuilt before a test
        // looks for the new board's nodes or rows.
        form_->RebuildLayerTree();
        QApplication::processEvents();
        return board;
    }

    // The user opens the box's list, moves to the row and takes it with Return.
    static void Pick(TCustomComboBox& box, int row) {
        // Going through the popup makes Qt report a user's choice: QComboBox emits activated even
        // when the row taken is the one already shown, which a plain setCurrentIndex on the box
        // would not do. The ASSERT leaves Pick alone, not the test that called it.
        QComboBox* widget = box.Widget();
        ASSERT_TRUE(widget->isVisible());
        widget->showPopup();
        QApplication::processEvents();
        QAbstractItemView* view = widget->view();
        view->setCurrentIndex(view->model()->index(row, 0));
        // The key goes to the list view, not to the combo box, because the open popup is what
        // turns Return into a choice. The events processed afterwards let the popup close and the
        // box's handlers run before the caller checks anything.
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QApplication::sendEvent(view, &press);
        QApplication::processEvents();
    }

    std::string Message(int number) const { return form_->Messages->GetMessage(number); }
    // Finds the row by searching the table behind the box for both handles together. The result is
    // a row of ComboBox4, as the table runs parallel to its lines; -1 means that no entry has this
    // pair, and is not a row to hand to Pick.
    int LayerBoxRow(int board, int layer) const {
        for (std::size_t i = 0; i < form_->Boxes->Layers->LayerComboTable.size(); ++i)
            if (form_->Boxes->Layers->LayerComboTable[i].boardHandle == board &&
                form_->Boxes->Layers->LayerComboTable[i].layerHandle == layer)
                return static_cast<int>(i);
        return -1;
    }

    // Runs `act` once, the first time a pick waits in the view.
    void WhenPickWaits(std::function<void()> act) {
        // Must be called before the command that will wait, since that command does not return to
        // the test until it is over. The timer fires from whichever event loop is running, the
        // command's own included.
        waiting_ = std::move(act);
        QObject::connect(&poll_, &QTimer::timeout, [this] {
            // Input state 1 is the one in which a pick is awaited. An open popup holds the act
            // back, so it does not start in the middle of a menu or a list.
            if (form_->Interaction().inputState != 1 || !waiting_ ||
                QApplication::activePopupWidget())
                return;
            // The act is taken out before it runs. It usually calls Pick, which processes events,
            // so the timer can fire again inside it; with waiting_ still set the act would start a
            // second time within itself. The explicit nullptr is needed because a moved-from
            // std::function has no specified content.
            auto act = std::move(waiting_);
            waiting_ = nullptr;
            act();
        });
        poll_.start(2);
    }
    // Runs `act` once, the first time the input state is `state` with no menu open.
    void WhenInputState(int state, std::function<void()> act) {
        // Acts form a queue: the front one alone is compared with the current state. With acts for
        // states 1, 3, 3 queued, nothing happens in state 3 until the act for state 1 has been
        // taken, and the two for state 3 run in the order they were added.
        state_acts_.push_back({state, std::move(act)});
        QObject::connect(&state_poll_, &QTimer::timeout, [this] {
            if (state_acts_.empty() || QApplication::activePopupWidget() ||
                form_->Interaction().inputState != state_acts_.front().first)
                return;
            // Moved out and erased before the call, for the same reason as in WhenPickWaits: an
            // act that processes events would otherwise find itself at the front again.
            auto act = std::move(state_acts_.front().second);
            state_acts_.erase(state_acts_.begin());
            act();
        });
        if (!state_poll_.isActive())
            state_poll_.start(2);
    }
    // Runs `act` with the right-button menu once it is open.
    void WhenMenuOpens(std::function<void(QMenu&)> act) {
        // Has to be armed before the right click that opens the menu. Combo box lists are popups
        // too, but the cast to QMenu gives null for them, as it does when nothing is open, so the
        // act waits for a real menu.
        menu_act_ = std::move(act);
        QObject::connect(&menu_poll_, &QTimer::timeout, [this] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            if (!menu || !menu_act_)
                return;
            auto act = std::move(menu_act_);
            menu_act_ = nullptr;
            act(*menu);
        });
        menu_poll_.start(2);
    }
    // The item is a zero-based position in the menu's actions. Triggering an action does not close
    // its menu, so close() follows to let the code that opened the menu go on.
    static void Choose(QMenu& menu, int item) {
        QAction* chosen = menu.actions().at(item);
        menu.setActiveAction(chosen);
        chosen->trigger();
        menu.close();
    }
    // Takes a point in board coordinates and turns it into pixels of the plot box, so it depends
    // on the current zoom. The handlers are called directly in the order of a real click, with the
    // move first so that the pointer is already there when the button goes down.
    void ViewClick(const usrcl::geometric::point2<double>& p, TMouseButton button = mbLeft) {
        const TPoint px = form_->PlotBox1->WindowToViewport(p.x(), p.y());
        form_->PlotBox1MouseMove(form_->PlotBox1, {}, px.X, px.Y);
        form_->PlotBox1MouseDown(form_->PlotBox1, button,
                                 button == mbLeft ? TShiftState{ssLeft} : TShiftState{}, px.X,
                                 px.Y);
        form_->PlotBox1MouseUp(form_->PlotBox1, button, {}, px.X, px.Y);
    }

    // The timers are fixture members because their connected lambdas capture this: the connections
    // end with the timers, and so with the fixture.
    QTimer poll_, menu_poll_, state_poll_;
    std::vector<std::pair<int, std::function<void()>>> state_acts_;
    std::function<void()> waiting_;
    std::function<void(QMenu&)> menu_act_;
};

TEST_F(ToolBarBoxes, TheBoxesSitOnTheToolBarInTheirOrder) {
    ASSERT_NE(form_->ToolBar1, nullptr);
    // Listed from left to right: layer, aperture, snap and unit box. They touch without gaps, so
    // with the first box at x the others begin at x+113, x+381 and x+454.
    const TCustomComboBox* order[] = {form_->ComboBox4, form_->ComboBox3, form_->ComboBox2,
                                      form_->ComboBox1};
    const int widths[] = {113, 268, 73, 60};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(order[i]->Parent(), form_->ToolBar1);
        EXPECT_EQ(order[i]->Width(), widths[i]);
        if (i > 0) {
            EXPECT_EQ(order[i]->Left(), order[i - 1]->Left() + widths[i - 1]);
        }
    }
    EXPECT_EQ(form_->ComboBox3->DropDownCount(), 14);
    // The snap and unit boxes were filled at the first showing.
    EXPECT_EQ(form_->ComboBox2->Items().Count(), 5);
    EXPECT_EQ(form_->ComboBox1->Items().Count(), 2);
}

TEST_F(ToolBarBoxes, ApertureEntriesFollowTheBoardAndTheUnit) {
    const int drill =
        AddApertureBoard("drill", mware::tbDrill, {aperture(3, cutils::apCircle, 0.8)});
    // The numbers are deliberately out of order, to show that the entries keep the board's order
    // and are not sorted. The shapes cover the forms of the text: a second width for rectangle and
    // oblong, the sides for the polygon, and a star for the aperture without a type.
    const int process = AddApertureBoard(
        "process", mware::tbProcsCont,
        {aperture(12, cutils::apRectangle, 1.0, 2.0), aperture(7, cutils::apPolygon, 1.5, 0, 6),
         aperture(10, cutils::apCircle, 0.5), aperture(11, cutils::apOblong, 0.4, 0.9),
         aperture(13, cutils::apMacro, 2.0), aperture(14, cutils::apNone, 0.25)});
    // Sizes are held in millimetres and converted for the text: in unit 0 the 0.8 mm hole becomes
    // 0.8 / 25.4 = 0.0315 and is shown as 0.031. Aperture numbers are padded to three places,
    // hence the two blanks before the 3.
    Pick(*form_->ComboBox1, 1);
    ASSERT_EQ(form_->DisplayUnitIndex(), 1);
    struct Case {
        const char* what;
        int board;
        int unit;
        std::vector<std::string> texts;
    } const cases[] = {
        {"drill board in millimetres", drill, 1, {"No.  3 Hole:0.800"}},
        {"drill board in inches", drill, 0, {"No.  3 Hole:0.031"}},
        {"process board",
         process,
         1,
         {"No. 12 Type:R Width1:1.000 Width2:2.000", "No.  7 Type:P Width1:1.500 Sides:  6",
          "No. 10 Type:C Width1:0.500", "No. 11 Type:O Width1:0.400 Width2:0.900",
          "No. 13 Type:M Width1:2.000", "No. 14 Type:* Width1:0.250"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A click on the board's layer in the tree brings its apertures; the unit box shows
        // them again in its unit.
        Click(NodeOf(c.board, FirstLayer(c.board)));
        ASSERT_EQ(form_->TreePanel->currentBoardHandle, c.board);
        Pick(*form_->ComboBox1, c.unit);
        EXPECT_EQ(form_->DisplayUnitIndex(), c.unit);
        EXPECT_EQ(form_->Boxes->displayUnit, c.unit);
        EXPECT_EQ(items(*form_->ComboBox3), c.texts);
        EXPECT_EQ(form_->ComboBox3->ItemIndex(), 0);
    }
}

TEST_F(ToolBarBoxes, TheFixedEntriesOfASystemBoardCannotBeChosen) {
    std::vector<cutils::TAperture> apertures;
    // Six circles numbered 10 to 15, from 0.1 to 0.6 wide. On a system board the first four are
    // fixed and show stars for their width; row 4 is number 14 with 0.1 * 5 = 0.5.
    for (int i = 0; i < 6; ++i)
        apertures.push_back(aperture(10 + i, cutils::apCircle, 0.1 * (i + 1)));
    const int system = AddApertureBoard("system", mware::tbSystem, apertures);
    Click(NodeOf(system, FirstLayer(system)));
    const std::vector<std::string> texts = items(*form_->ComboBox3);
    ASSERT_EQ(texts.size(), 6u);
    for (int i = 0; i < 4; ++i)
        EXPECT_NE(texts[static_cast<std::size_t>(i)].find("Width1:*.***"), std::string::npos);
    EXPECT_EQ(texts[4], "No. 14 Type:C Width1:0.500");
    // The box starts on row 4, the first entry that may be chosen, not on row 0.
    EXPECT_EQ(form_->ComboBox3->ItemIndex(), 4);
    // Row 5 is taken first so that a refusal can be told from a reset: a refused pick must return
    // to the last accepted row, 5, and not to the starting row 4. The widget is checked as well as
    // the box, since both have to go back.
    Pick(*form_->ComboBox3, 5);
    EXPECT_EQ(form_->FigurePenIndex(), 5);
    for (int fixed = 0; fixed < 4; ++fixed) {
        Pick(*form_->ComboBox3, fixed);
        EXPECT_EQ(form_->ComboBox3->ItemIndex(), 5) << fixed;
        EXPECT_EQ(form_->ComboBox3->Widget()->currentIndex(), 5);
    }
}

TEST_F(ToolBarBoxes, AnOblongPenIsRefusedOnlyWhileLinesAreDrawn) {
    const int board = AddApertureBoard("pens", mware::tbGerberArtwork,
                                       {aperture(10, cutils::apCircle, 0.2),
                                        aperture(11, cutils::apOblong, 0.4, 0.9),
                                        aperture(12, cutils::apMacro, 1.0)});
    Click(NodeOf(board, FirstLayer(board)));
    // While a line is drawn: the oblong and the macro go back to the circle.
    std::vector<int> seen;
    // The picks are made from inside the waiting line command. Each result is stored at once,
    // because the box has to be back on row 0 right after the refused pick, not merely when the
    // command ends.
    WhenPickWaits([&] {
        for (const int row : {1, 2}) {
            Pick(*form_->ComboBox3, row);
            seen.push_back(form_->ComboBox3->ItemIndex());
        }
        // Escape ends the drawing command; without it the call to AddSLinesExecute below would
        // keep waiting and the test would not go on.
        form_->EscapeKeyProcess();
    });
    form_->Registry->Family<FigureCommands>().Lines.AddSLinesExecute();
    EXPECT_EQ(seen, (std::vector<int>{0, 0}));
    // With no drawing command the same choice stays.
    Pick(*form_->ComboBox3, 1);
    EXPECT_EQ(form_->ComboBox3->ItemIndex(), 1);
    EXPECT_EQ(form_->FigurePenIndex(), 1);
}

TEST_F(ToolBarBoxes, TheLayerBoxListsEveryLayerAndMakesTheChosenOneCurrent) {
    const int copper_layer = FirstLayer(copper_board);
    const int drill_layer = FirstLayer(drill_board);
    // The box holds one line per layer, with the table behind it in the same order.
    std::vector<std::string> names;
    // The expected order is board by board and, within a board, layer by layer, as the database
    // holds them.
    for (const auto& board : form_->CadBasis.Props().boards)
        for (const auto& layer : board.layer_props)
            names.push_back(layer.name);
    EXPECT_EQ(items(*form_->ComboBox4), names);
    ASSERT_EQ(form_->Boxes->Layers->LayerComboTable.size(), names.size());
    // The current layer is the one the box shows.
    EXPECT_EQ(LayerBoxRow(form_->TreePanel->currentBoardHandle, form_->TreePanel->currentLayerHandle),
              form_->ComboBox4->ItemIndex());

    // Choosing a layer also makes its board current, so the aperture list follows: the copper
    // board describes its aperture by type and width, the drill board as a hole.
    Pick(*form_->ComboBox4, LayerBoxRow(copper_board, copper_layer));
    EXPECT_EQ(Current(), std::make_pair(copper_board, copper_layer));
    EXPECT_EQ(form_->TreePanel->currentBoardType, mware::tbGerberArtwork);
    EXPECT_EQ(items(*form_->ComboBox3), (std::vector<std::string>{"No.  0 Type:C Width1:0.500"}));
    Pick(*form_->ComboBox4, LayerBoxRow(drill_board, drill_layer));
    EXPECT_EQ(Current(), std::make_pair(drill_board, drill_layer));
    EXPECT_EQ(items(*form_->ComboBox3), (std::vector<std::string>{"No.  0 Hole:0.500"}));
}

TEST_F(ToolBarBoxes, AnotherLayerOfTheSameBoardLeavesTheApertureBoxAlone) {
    const int board = AddApertureBoard(
        "two layers", mware::tbGerberArtwork,
        {aperture(10, cutils::apCircle, 0.2), aperture(11, cutils::apCircle, 0.3)});
    // The second layer is loaded into the board that exists already, so the two share one aperture
    // list and differ in their layer handle alone.
    cutils::TGeometricDatasComposite second("second layer");
    second.figures.push_back(flash_at(1, 1));
    ASSERT_TRUE(form_->CadBasis.LoadArtworkLayers({second}, {}, board, nullptr));
    form_->RebuildLayerTree();
    int first = 0, other = 0;
    for (const auto& b : form_->CadBasis.Props().boards)
        if (b.handle == board) {
            first = b.layer_props.front().handle;
            other = b.layer_props.back().handle;
        }
    ASSERT_NE(first, other);
    Pick(*form_->ComboBox4, LayerBoxRow(board, first));
    // Row 1 serves as a marker. Filling the aperture box anew would put it back on row 0, so a row
    // 1 that survives the change of layer shows that the list was left as it was.
    Pick(*form_->ComboBox3, 1);
    Pick(*form_->ComboBox4, LayerBoxRow(board, other));
    EXPECT_EQ(Current(), std::make_pair(board, other));
    EXPECT_EQ(form_->ComboBox3->ItemIndex(), 1) << "the aperture box was not rebuilt";
}

TEST_F(ToolBarBoxes, ATreeClickChoosesTheLayerInTheBoxAndRebuildsTheApertures) {
    // The drill layer is clicked last, so that the click on the copper board's own node, written
    // with layer 0, would show up as a change if it altered a box.
    const int copper_layer = FirstLayer(copper_board);
    const int drill_layer = FirstLayer(drill_board);
    Click(NodeOf(copper_board, copper_layer));
    EXPECT_EQ(form_->ComboBox4->ItemIndex(), LayerBoxRow(copper_board, copper_layer));
    EXPECT_EQ(form_->ComboBox4->Widget()->currentIndex(), form_->ComboBox4->ItemIndex());
    EXPECT_EQ(items(*form_->ComboBox3), (std::vector<std::string>{"No.  0 Type:C Width1:0.500"}));
    Click(NodeOf(drill_board, drill_layer));
    EXPECT_EQ(form_->ComboBox4->ItemIndex(), LayerBoxRow(drill_board, drill_layer));
    EXPECT_EQ(items(*form_->ComboBox3), (std::vector<std::string>{"No.  0 Hole:0.500"}));
    // A click on a board node changes neither box.
    Click(NodeOf(copper_board, 0));
    EXPECT_EQ(form_->ComboBox4->ItemIndex(), LayerBoxRow(drill_board, drill_layer));
    EXPECT_EQ(items(*form_->ComboBox3), (std::vector<std::string>{"No.  0 Hole:0.500"}));
}

TEST_F(ToolBarBoxes, WhileAMarkIsPlacedNoDrillLayerBecomesCurrent) {
    const int copper_layer = FirstLayer(copper_board);
    const int drill_layer = FirstLayer(drill_board);
    Pick(*form_->ComboBox4, LayerBoxRow(copper_board, copper_layer));
    const int second =
        AddApertureBoard("second", mware::tbGerberArtwork, {aperture(10, cutils::apCircle, 0.2)});
    // Adding the second board rebuilt the tree, so the copper layer is picked once more to fix the
    // starting point that the refused picks must return to.
    Pick(*form_->ComboBox4, LayerBoxRow(copper_board, copper_layer));
    struct Seen {
        std::pair<int, int> current;
        int row;
    };
    std::vector<Seen> seen;
    // Three attempts within one waiting command: the drill layer by the box, the same layer by the
    // tree, and a copper layer of another board. The last one shows that the lock concerns drill
    // boards and not changes of board in general.
    WhenPickWaits([&] {
        // A drill layer in the box: refused, the box goes back.
        Pick(*form_->ComboBox4, LayerBoxRow(drill_board, drill_layer));
        seen.push_back({Current(), form_->ComboBox4->ItemIndex()});
        // ... and in the tree.
        Click(NodeOf(drill_board, drill_layer));
        seen.push_back({Current(), form_->ComboBox4->ItemIndex()});
        // Another board's layer is taken.
        Pick(*form_->ComboBox4, LayerBoxRow(second, FirstLayer(second)));
        seen.push_back({Current(), form_->ComboBox4->ItemIndex()});
        form_->EscapeKeyProcess();
    });
    // Stands ready to press Button3 on a TForm10 while the command runs. It has to exist before
    // OnExecute is called, because the test gets no turn of its own until that call returns.
    ScopedUser user(ScopedUser::For<TForm10>([](TForm10& form) { form.Button3->click(); }));
    form_->Action("DefineSP")->OnExecute(form_.get());
    const int copper_row = LayerBoxRow(copper_board, copper_layer);
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[0].current, std::make_pair(copper_board, copper_layer));
    EXPECT_EQ(seen[0].row, copper_row);
    EXPECT_EQ(seen[1].current, std::make_pair(copper_board, copper_layer));
    EXPECT_EQ(seen[2].current, std::make_pair(second, FirstLayer(second)));
    // The lock ends with the command: a drill layer may be chosen again.
    EXPECT_FALSE(form_->TreePanel->pointEntryActive);
    Pick(*form_->ComboBox4, LayerBoxRow(drill_board, drill_layer));
    EXPECT_EQ(Current(), std::make_pair(drill_board, drill_layer));
}

TEST_F(ToolBarBoxes, TheUnitBoxListsTheLandsFirstWhileALandIsPlaced) {
    const int board =
        AddApertureBoard("lands", mware::tbGerberArtwork, {aperture(10, cutils::apCircle, 0.2)});
    Click(NodeOf(board, FirstLayer(board)));
    // Starts in millimetres, so that the pick of unit 0 during the command is a real change and
    // makes the box build its list again.
    Pick(*form_->ComboBox1, 1);
    form_->Conditions.Rands = {{0, 0, 0}, {2, 4, 1}};
    form_->Conditions.Holes = {0.8, 1.0};
    std::vector<std::string> during;
    int chosen = -1;
    WhenPickWaits([&] {
        // The second land is chosen before the unit changes, to see whether the choice outlives
        // the rebuilt list.
        Pick(*form_->ComboBox3, 1);
        Pick(*form_->ComboBox1, 0);
        during = items(*form_->ComboBox3);
        chosen = form_->ComboBox3->ItemIndex();
        form_->EscapeKeyProcess();
    });
    form_->Registry->Family<FigureCommands>().Lands.AddRandExecute();
    // The expected texts are made with unit 0, the one picked during the command. The land entries
    // come first and the board's aperture follows them; its 0.2 mm are 0.2 / 25.4 = 0.0079, shown
    // as 0.008.
    form_->Conditions.MakeEntryTexts(form_->JapaneseUi, 0);
    std::vector<std::string> expected = form_->Conditions.RandTexts;
    expected.push_back("No. 10 Type:C Width1:0.008");
    EXPECT_EQ(during, expected);
    EXPECT_EQ(chosen, 1) << "the land choice stays";
    // Afterwards the box holds the board's apertures again, in the unit now chosen.
    EXPECT_EQ(items(*form_->ComboBox3), (std::vector<std::string>{"No. 10 Type:C Width1:0.008"}));
    EXPECT_EQ(form_->ComboBox3->ItemIndex(), 0);
}

TEST_F(ToolBarBoxes, TheSnapBoxSetsTheDatabasesSnapMode) {
    // The row number is itself the snap mode, 0 to 4, with no table between them.
    for (int mode = 4; mode >= 0; --mode) {
        Pick(*form_->ComboBox2, mode);
        EXPECT_EQ(form_->CadBasis.snap_mode, mode);
    }
}

TEST_F(ToolBarBoxes, TheListOpenFlagHoldsWhileAListIsDownAndTheTreeTakesTheKeysAfter) {
    for (TCustomComboBox* box :
         {form_->ComboBox1, form_->ComboBox2, form_->ComboBox3, form_->ComboBox4}) {
        // The box gets the focus first, so that finding it on the tree after the list closes
        // proves that it was moved there.
        box->Widget()->setFocus();
        box->Widget()->showPopup();
        QApplication::processEvents();
        EXPECT_TRUE(form_->Boxes->comboDroppedDown) << box->Name();
        box->Widget()->hidePopup();
        QApplication::processEvents();
        EXPECT_FALSE(form_->Boxes->comboDroppedDown) << box->Name();
        EXPECT_EQ(form_->Handle()->focusWidget(), form_->TreeView1->Widget()) << box->Name();
    }
}

TEST_F(ToolBarBoxes, TheIdleMenuSetsTheGroupingMaskOfTheCurrentLayer) {
    const int board = AddApertureBoard(
        "masked", mware::tbGerberArtwork,
        {aperture(10, cutils::apCircle, 0.2), aperture(11, cutils::apCircle, 0.3)});
    const int layer = FirstLayer(board);
    Click(NodeOf(board, layer));
    // Three flashes at (5,5), (6,5) and (7,5) with pen 1, the second aperture. Together with the
    // one from AddApertureBoard at (0,0) the layer holds four.
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(form_->CadBasis.AddFlash(board, layer, 5 + i, 5, false, 1));
    form_->ZoomWhole();
    std::vector<std::string> menu_texts;
    // The texts are copied while the menu is open, before Choose closes it. Item 0 opens the
    // grouping mask dialog.
    WhenMenuOpens([&](QMenu& menu) {
        for (QAction* item : menu.actions())
            menu_texts.push_back(item->text().toStdString());
        Choose(menu, 0);
    });
    // Queued before the click because the dialog comes up, and is answered, while ViewClick is
    // still running.
    dialogs::QueueAnswer({1, false, {}, {0, 1}}); // the second aperture chosen
    ViewClick({50, 50}, mbRight);
    EXPECT_EQ(menu_texts, (std::vector<std::string>{Message(3002), Message(3006), Message(3007)}));
    const auto& shown = dialogs::ShownDialogs();
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown.back().family, "DefineGroupingMask");
    const std::string width = form_->CaptionText("Width", "Width");
    EXPECT_EQ(shown.back().texts, (std::vector<std::string>{"No. 10 " + width + "0.2000=0",
                                                            "No. 11 " + width + "0.3000=0"}));
    mware::RefillSnapshot(form_->CadBasis);
    for (const auto& b : form_->CadBasis.Props().boards)
        if (b.handle == board) {
            // One mark per aperture in the board's order: n for the first, which was not chosen,
            // and m for the second, which was.
            EXPECT_EQ(b.pen_marks, (std::vector<char>{'n', 'm'}));
        }
    // The next rectangle takes only the flashes of the chosen aperture on this layer.
    ASSERT_TRUE(form_->CadBasis.SelectPatternsInRect(-100, -100, 100, 100));
    EXPECT_EQ(form_->CadBasis.selected_geoms.size(), 3u);
    EXPECT_EQ(form_->Interaction().inputState, 0);
}

TEST_F(ToolBarBoxes, TheIdleMenusSeriesItemSelectsTheChainThroughTheClickedElement) {
    const int board =
        AddApertureBoard("chains", mware::tbGerberArtwork, {aperture(10, cutils::apCircle, 0.2)});
    const int layer = FirstLayer(board);
    // The first three lines join end to end, from (20,20) over (40,20) and (40,40) to (60,40). The
    // fourth, at height 60, touches none of them and must stay out, so three elements are
    // expected.
    const std::vector<std::vector<std::pair<double, double>>> lines = {
        {{20, 20}, {40, 20}}, {{40, 20}, {40, 40}}, {{40, 40}, {60, 40}}, {{20, 60}, {40, 60}}};
    for (const auto& line : lines)
        ASSERT_TRUE(form_->CadBasis.AddOpenPolyline(board, layer, line, 0));
    form_->ZoomWhole();
    // Both helpers are armed before the right click, which sets off everything else: the menu
    // opens, its second item is chosen, and that command then waits for a pick.
    WhenMenuOpens([&](QMenu& menu) { Choose(menu, 1); });
    std::string prompt;
    WhenPickWaits([&] {
        // The prompt is read while the pick is waiting, since the status text is empty again once
        // the command has ended.
        prompt = form_->Status->Text(2);
        // Near the chain's open end, so that the trace runs away from it along the chain.
        ViewClick({24, 20});
    });
    ViewClick({50, 50}, mbRight);
    EXPECT_EQ(prompt, Message(2044));
    EXPECT_EQ(form_->CadBasis.selected_geoms.size(), 3u);
    EXPECT_EQ(form_->Interaction().inputState, 0);
    EXPECT_EQ(form_->Status->Text(2), "");
}

TEST_F(ToolBarBoxes, WithTheDiagnosisSwitchARightClickTracesTheOtherDirection) {
    const int board =
        AddApertureBoard("chains", mware::tbGerberArtwork, {aperture(10, cutils::apCircle, 0.2)});
    const int layer = FirstLayer(board);
    for (const auto& line : std::vector<std::vector<std::pair<double, double>>>{
             {{20, 20}, {40, 20}}, {{40, 20}, {40, 40}}, {{40, 40}, {60, 40}}})
        ASSERT_TRUE(form_->CadBasis.AddOpenPolyline(board, layer, line, 0));
    form_->ZoomWhole();
    // The setting has to be in place before the command runs and holds for as long as this object
    // lives, here to the end of the test.
    ScopedProgramIni ini("[Study]\nADVANCED_SEARCH_SERIES_SEGS_DEBUG=1\n");
    std::vector<std::size_t> offered;
    WhenMenuOpens([&](QMenu& menu) { Choose(menu, 1); });
    // The three acts follow the command's course: state 1 waits for the element to start from,
    // state 3 offers a traced chain and waits for the user's decision.
    WhenInputState(1, [&] { ViewClick({24, 20}); });
    // Away from the open end first: the whole chain; the right click tries the other way,
    // where the clicked line ends the chain; a left click takes that.
    WhenInputState(3, [&] {
        offered.push_back(form_->CadBasis.selected_geoms.size());
        ViewClick({24, 20}, mbRight);
    });
    WhenInputState(3, [&] {
        offered.push_back(form_->CadBasis.selected_geoms.size());
        ViewClick({24, 20});
    });
    ViewClick({50, 50}, mbRight);
    // The first trace offers all three lines; the other direction offers just the clicked one, as
    // nothing joins it at (20,20). Taking the second offer leaves that single line selected.
    EXPECT_EQ(offered, (std::vector<std::size_t>{3, 1}));
    EXPECT_EQ(form_->CadBasis.selected_geoms.size(), 1u);
    EXPECT_EQ(form_->Interaction().inputState, 0);
}

} // namespace
