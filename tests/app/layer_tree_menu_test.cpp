// The layer tree's right-button menu: which items a node offers, and what each item does to the
// document, its undo history and the tree, with the dialogs it asks answered as a user would.

#include <gtest/gtest.h>

#include <functional>

#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTimer>

#include "Usrvcl/clear_type_dialog.h"
#include "app/commands/layer_tree_menu.h"
#include "app/layer_properties_dialog.h"
#include "dialog_test_support.h"
#include "layer_tree_fixture.h"
#include "mware/layer_walk.h"
#include "mware/prop_cad_queries.h"

namespace {

class LayerTreeMenu : public LayerTree {
protected:
    // The item on the node of the board and layer (0 for the board node).
    void Run(int tag, int board, int layer) {
        form_->TreePanel->SelectTreeNodes(board, layer);
        ASSERT_NE(tree().Selected(), nullptr);
        form_->Registry->Family<::LayerTreeMenu>().Choose(tag);
    }
    int Steps() { return form_->CadBasis.UndoBuffer().step_count(); }
    int BoardOfType(int type) {
        for (const auto& b : form_->CadBasis.Props().boards)
            if (b.board_type == type && !b.layer_props.empty())
                return b.handle;
        return 0;
    }
    bool LayerLive(int board, int layer) {
        for (const auto& b : form_->CadBasis.Props().boards)
            for (const auto& l : b.layer_props)
                if (b.handle == board && l.handle == layer)
                    return mware::is_live(l);
        return false;
    }
    int LiveLayers(int board) {
        int n = 0;
        for (const auto& b : form_->CadBasis.Props().boards)
            if (b.handle == board)
                for (const auto& l : b.layer_props)
                    n += mware::is_live(l) ? 1 : 0;
        return n;
    }
};

TEST_F(LayerTreeMenu, ItemsFollowTheNode) {
    struct Case {
        const char* what;
        int board_type, layer_handle, layer_type;
        bool rainbow_top;
        std::array<bool, 7> enabled, visible, checked;
    };
    const Case cases[] = {
        {"layer of a Gerber board",
         7,
         3,
         0,
         false,
         {1, 1, 1, 1, 0, 1, 1},
         {1, 1, 1, 1, 1, 1, 0},
         {0, 0, 0, 0, 0, 0, 0}},
        {"the artwork board itself",
         5,
         0,
         0,
         false,
         {1, 0, 0, 0, 1, 1, 1},
         {1, 1, 1, 1, 1, 1, 0},
         {0, 0, 0, 0, 0, 0, 0}},
        {"top milling layer, tool colours on",
         1,
         4,
         6,
         true,
         {1, 1, 0, 1, 0, 1, 1},
         {1, 1, 1, 1, 1, 1, 1},
         {0, 0, 0, 0, 0, 0, 1}},
        {"bottom milling layer, top switch on",
         1,
         4,
         7,
         true,
         {1, 1, 0, 1, 0, 1, 1},
         {1, 1, 1, 1, 1, 1, 1},
         {0, 0, 0, 0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        TNodeToIndex node;
        node.boardType = c.board_type;
        node.layerHandle = c.layer_handle;
        node.layerType = c.layer_type;
        form_->CadBasis.rainbow_top = c.rainbow_top;
        const TreeMenuStates states = form_->Registry->Family<::LayerTreeMenu>().StatesFor(node);
        for (std::size_t i = 0; i < 7; ++i) {
            EXPECT_EQ(states.enabled[i], c.enabled[i]) << c.what << " item " << i;
            EXPECT_EQ(states.visible[i], c.visible[i]) << c.what << " item " << i;
            EXPECT_EQ(states.checked[i], c.checked[i]) << c.what << " item " << i;
        }
    }
}

TEST_F(LayerTreeMenu, DeleteTakesALayerOrBoardOfDrawingsButNotOfTheSystem) {
    const int copper_layer = FirstLayer(copper_board);
    int steps = Steps();
    Run(2, copper_board, copper_layer);
    EXPECT_FALSE(LayerLive(copper_board, copper_layer));
    EXPECT_EQ(Steps(), steps + 1);
    EXPECT_EQ(NodeOf(copper_board, copper_layer), nullptr) << "the tree is rebuilt without it";
    // The system board refuses with message 1020 and keeps everything.
    const int system = BoardOfType(mware::tbSystem);
    ASSERT_NE(system, 0);
    const int system_layer = FirstLayer(system);
    steps = Steps();
    const std::size_t messages = shell_.services.messages().size();
    Run(2, system, system_layer);
    EXPECT_TRUE(LayerLive(system, system_layer));
    EXPECT_EQ(Steps(), steps);
    EXPECT_EQ(shell_.services.messages().size(), messages + 1);
    // Undo brings the deleted layer back.
    form_->EditUndoExecute(form_.get());
    EXPECT_TRUE(LayerLive(copper_board, FirstLayer(copper_board)));
}

// The tool bar's Undo and Redo buttons are drawn again whenever their actions change state,
// so that they show what Edit's Undo and Redo show (every tool button follows its action so).
TEST_F(LayerTreeMenu, TheToolBarsUndoAndRedoAreDrawnWithTheirActionsStates) {
    const auto button_of = [&](TAction* action) -> TToolButton* {
        for (TToolBarList& record : form_->Mode->ToolBarLists)
            for (TToolButtonParams& entry : record.Buttons)
                if (entry.Button && entry.Button->Action() == action)
                    return entry.Button;
        return nullptr;
    };
    TToolButton* undo = button_of(form_->Action("EditUndo"));
    TToolButton* redo = button_of(form_->Action("EditRedo"));
    ASSERT_NE(undo, nullptr);
    ASSERT_NE(redo, nullptr);
    struct Step {
        const char* what;
        std::function<void()> run;
        bool undo_enabled, redo_enabled;
    };
    const Step steps[] = {
        {"a layer deleted", [&] { Run(2, copper_board, FirstLayer(copper_board)); }, true, false},
        {"undone", [&] { form_->EditUndoExecute(form_.get()); }, false, true},
        {"redone", [&] { form_->EditRedoExecute(form_.get()); }, true, false},
    };
    for (const Step& step : steps) {
        const int undo_drawn = undo->InvalidateCount(), redo_drawn = redo->InvalidateCount();
        const bool undo_was = form_->Action("EditUndo")->Enabled,
                   redo_was = form_->Action("EditRedo")->Enabled;
        step.run();
        EXPECT_EQ(form_->Action("EditUndo")->Enabled, step.undo_enabled) << step.what;
        EXPECT_EQ(form_->Action("EditRedo")->Enabled, step.redo_enabled) << step.what;
        // A button whose action changed state is drawn again.
        if (undo_was != step.undo_enabled) {
            EXPECT_GT(undo->InvalidateCount(), undo_drawn) << step.what;
        }
        if (redo_was != step.redo_enabled) {
            EXPECT_GT(redo->InvalidateCount(), redo_drawn) << step.what;
        }
    }
}

TEST_F(LayerTreeMenu, AddALayerByTheNameTyped) {
    struct Case {
        const char* what;
        dialogs::ScriptedAnswer answer;
        int added;
    };
    const Case cases[] = {
        {"a name", {1, false, {"extra"}}, 1},
        {"an empty name", {1, false, {""}}, 0},
        {"cancelled", {0, false, {"extra"}}, 0},
    };
    for (const Case& c : cases) {
        const int before = LiveLayers(drill_board);
        const int steps = Steps();
        dialogs::QueueAnswer(c.answer);
        Run(4, drill_board, 0);
        EXPECT_EQ(LiveLayers(drill_board), before + c.added) << c.what;
        EXPECT_EQ(Steps(), steps + c.added) << c.what;
    }
}

TEST_F(LayerTreeMenu, ShowHideInvertsEachSelectedLayerOnce) {
    const int drill_layer = FirstLayer(drill_board), copper_layer = FirstLayer(copper_board);
    form_->TreePanel->SelectTreeNodes(drill_board, drill_layer);
    form_->TreePanel->selectedLayers = {
        {drill_board, drill_layer}, {copper_board, copper_layer}, {drill_board, drill_layer}};
    form_->Registry->Family<::LayerTreeMenu>().Choose(5);
    EXPECT_FALSE(LayerProps(drill_board, drill_layer).visible);
    EXPECT_FALSE(LayerProps(copper_board, copper_layer).visible);
    EXPECT_TRUE(form_->TreePanel->selectedLayers.empty());
}

// Show/hide acts on the nodes the tree holds selected when the item is chosen: the right
// click's node, or every node of a Ctrl selection, each once; never a node selected before.
TEST_F(LayerTreeMenu, ShowHideInvertsTheSelectedLayersOnly) {
    const int drill_layer = FirstLayer(drill_board), copper_layer = FirstLayer(copper_board);
    // Looked up at each click: the item's command rebuilds the tree.
    const auto drill = [&] { return NodeOf(drill_board, drill_layer); };
    const auto copper = [&] { return NodeOf(copper_board, copper_layer); };
    struct Case {
        const char* what;
        std::function<void()> select;
        bool drill_visible, copper_visible;
    };
    const Case cases[] = {
        {"a click on one layer, a right click on the other",
         [&] {
             Click(drill());
             Shot();
             Click(copper(), Qt::RightButton);
         },
         true, false},
        {"both with Ctrl, then a right click on one of them",
         [&] {
             Click(drill());
             Click(copper(), Qt::LeftButton, Qt::ControlModifier);
             Shot();
             Click(copper(), Qt::RightButton);
         },
         false, false},
        {"both with Ctrl, one taken out again with Ctrl",
         [&] {
             Click(drill());
             Click(copper(), Qt::LeftButton, Qt::ControlModifier);
             Shot();
             Click(drill(), Qt::LeftButton, Qt::ControlModifier);
             Shot();
             Click(copper(), Qt::RightButton);
         },
         true, false},
    };
    for (const Case& c : cases) {
        form_->CadBasis.EditProps([&](mware::TProp_Cad& props) {
            mware::FindPropLayer(props, drill_board, drill_layer)->visible = true;
            mware::FindPropLayer(props, copper_board, copper_layer)->visible = true;
        });
        c.select();
        // The tree paints before the menu's command runs.
        Shot();
        form_->Registry->Family<::LayerTreeMenu>().Choose(5);
        form_->CadBasis.CollectProps();
        EXPECT_EQ(LayerProps(drill_board, drill_layer).visible, c.drill_visible) << c.what;
        EXPECT_EQ(LayerProps(copper_board, copper_layer).visible, c.copper_visible) << c.what;
        EXPECT_TRUE(form_->TreePanel->selectedLayers.empty()) << c.what;
    }
}

TEST_F(LayerTreeMenu, BringToFrontLeavesOneLayerOnTop) {
    const int drill_layer = FirstLayer(drill_board), copper_layer = FirstLayer(copper_board);
    Run(1, drill_board, drill_layer);
    Run(1, copper_board, copper_layer);
    int on_top = 0;
    for (const auto& b : form_->CadBasis.Props().boards)
        for (const auto& l : b.layer_props)
            on_top += l.on_top ? 1 : 0;
    EXPECT_EQ(on_top, 1);
    EXPECT_TRUE(LayerProps(copper_board, copper_layer).on_top);
}

TEST_F(LayerTreeMenu, ClearingTheProcessLayerAsksWhatAndCancelDeletesNothing) {
    const int process = BoardOfType(mware::tbProcsCont);
    ASSERT_NE(process, 0);
    const int steps = Steps();
    int asked = 0;
    ScopedUser user(ScopedUser::For<TForm41>([&](TForm41& dialog) {
        ++asked;
        EXPECT_EQ(dialog.ItemIndex(), 0);
        dialog.reject();
    }));
    Run(3, process, FirstLayer(process));
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(Steps(), steps);
}

TEST_F(LayerTreeMenu, ClearingALayerDeletesItsFiguresInOneStep) {
    const int copper_layer = FirstLayer(copper_board);
    const int steps = Steps();
    Run(3, copper_board, copper_layer);
    EXPECT_EQ(Steps(), steps + 1);
    const auto found = mware::find_layer(form_->CadBasis.main_model, copper_board, copper_layer);
    ASSERT_TRUE(found);
    for (const auto& p : found.layer->patterns())
        EXPECT_FALSE(mware::is_live(p.prop()));
}

TEST_F(LayerTreeMenu, PropertiesOfALayerRenameItOnDoneOnly) {
    const int copper_layer = FirstLayer(copper_board);
    const std::string before = LayerProps(copper_board, copper_layer).name;
    struct Case {
        const char* what;
        bool done;
        std::string name;
    };
    const Case cases[] = {{"cancelled", false, before}, {"done", true, "renamed"}};
    for (const Case& c : cases) {
        ScopedUser user(ScopedUser::For<TForm7>([&](TForm7& dialog) {
            dialog.Edit1->setText("renamed");
            (c.done ? dialog.Button1 : dialog.Button2)->click();
        }));
        Run(0, copper_board, copper_layer);
        EXPECT_EQ(mware::FindPropLayer(form_->CadBasis.Props(), copper_board, copper_layer)->name,
                  c.name)
            << c.what;
        EXPECT_NE(NodeOf(copper_board, copper_layer), nullptr) << c.what;
    }
}

TEST_F(LayerTreeMenu, TheMenuPopsUpAndRunsTheChosenItem) {
    const int drill_layer = FirstLayer(drill_board);
    form_->TreePanel->SelectTreeNodes(drill_board, drill_layer);
    std::vector<bool> enabled, visible;
    QTimer poll;
    poll.setInterval(2);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu)
            return;
        poll.stop();
        for (QAction* item : menu->actions()) {
            enabled.push_back(item->isEnabled());
            visible.push_back(item->isVisible());
        }
        QAction* front = menu->actions().at(1);
        menu->setActiveAction(front);
        front->trigger();
        menu->close();
    });
    poll.start();
    form_->TreeViewRButtonExecute(form_.get());
    // A hidden item (the tool colours off the process board) counts as disabled too.
    EXPECT_EQ(enabled, (std::vector<bool>{true, true, true, true, false, true, false}));
    EXPECT_EQ(visible, (std::vector<bool>{true, true, true, true, true, true, false}));
    EXPECT_TRUE(LayerProps(drill_board, drill_layer).on_top);
}

} // namespace
