// The layer tree of the main window, driven by mouse events on its widget: labels from the
// templates and the snapshot, the current layer a click makes and what refuses it, the double
// click that shows or hides a layer, and the colour squares painted in front of the layers.
#include <gtest/gtest.h>

#include "app/host_api/host_api.h"
#include "layer_tree_fixture.h"
#include "mware/prop_cad_queries.h"
#include "mware/undo_transaction.h"

namespace {

TEST_F(LayerTree, LabelsComeFromTemplatesAndTheSnapshot) {
    TTreeNode* root = tree().Items().GetFirstNode();
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->Text(), "Layers");
    EXPECT_TRUE(root->Expanded());
    ASSERT_EQ(root->Count(), static_cast<int>(form_->CadBasis.Props().boards.size()));
    // A board built from a template is named after it, even when the document renamed it.
    const mware::TCadFolder& folder = form_->CadBasis.templates.front();
    ASSERT_FALSE(folder.name.empty());
    ASSERT_NE(mware::FindPropBoard(form_->CadBasis.Props(), folder.handle), nullptr);
    form_->CadBasis.EditProps([&](mware::TProp_Cad& props) {
        mware::FindPropBoard(props, folder.handle)->name = "renamed";
    });
    form_->RebuildLayerTree();
    EXPECT_EQ(NodeOf(folder.handle, 0)->Text().rfind(folder.name + "(", 0), 0u)
        << NodeOf(folder.handle, 0)->Text();
    form_->CadBasis.CollectProps();
    for (const auto& board : form_->CadBasis.Props().boards) {
        if (board.handle == folder.handle) {
            EXPECT_EQ(board.name, folder.name);
        }
    }
    // Loaded boards keep their names; layers count their patterns.
    TTreeNode* copper = NodeOf(copper_board, 0);
    ASSERT_NE(copper, nullptr);
    EXPECT_EQ(copper->Text().rfind("copper(", 0), 0u);
    EXPECT_EQ(NodeOf(copper_board, FirstLayer(copper_board))->Text(), "copper layer(5)");
    EXPECT_EQ(NodeOf(drill_board, FirstLayer(drill_board))->Parent(), NodeOf(drill_board, 0));
}

// The rebuild writes template names into the document only when one differs, as one change.
TEST_F(LayerTree, ARebuildWritesOnlyTemplateRenames) {
    struct Notices : mware::DocumentListener {
        int count = 0;
        void PropsChanged(const mware::TProp_Cad&) override { ++count; }
    } notices;
    const auto subscription = form_->CadBasis.Subscribe(notices);
    form_->RebuildLayerTree();
    EXPECT_EQ(notices.count, 0);
    const mware::TCadFolder& folder = form_->CadBasis.templates.front();
    form_->CadBasis.EditProps([&](mware::TProp_Cad& props) {
        mware::FindPropBoard(props, folder.handle)->name = "renamed";
    });
    notices.count = 0;
    form_->RebuildLayerTree();
    EXPECT_EQ(notices.count, 1);
    EXPECT_EQ(mware::FindPropBoard(form_->CadBasis.Props(), folder.handle)->name, folder.name);
}

TEST_F(LayerTree, ADocumentWithoutBoardsIsTheRootAlone) {
    // The snapshot alone lists no board (a step that records nothing is not kept).
    {
        mware::UndoTransaction step(form_->CadBasis);
        step.Props().boards.clear();
    }
    form_->RebuildLayerTree();
    TTreeNode* root = tree().Items().GetFirstNode();
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->Count(), 0);
    EXPECT_FALSE(root->Expanded());
    EXPECT_EQ(form_->TreePanel->CountTreeNodes(root), 0);
}

TEST_F(LayerTree, ClicksMakeALayerCurrentUnlessTheyMayNot) {
    const int copper_layer = FirstLayer(copper_board);
    const int drill_layer = FirstLayer(drill_board);
    Click(NodeOf(copper_board, copper_layer));
    ASSERT_EQ(Current(), std::make_pair(copper_board, copper_layer));
    EXPECT_EQ(form_->TreePanel->currentBoardType, mware::tbGerberArtwork);
    EXPECT_EQ(form_->TreePanel->currentLayerText, "copper layer(5)");

    struct Case {
        const char* what;
        int board, layer;
        Qt::MouseButton button;
        bool land, hole, point;
        std::pair<int, int> current;
    } cases[] = {
        {"root", 0, 0, Qt::LeftButton, false, false, false, {copper_board, copper_layer}},
        {"board",
         drill_board,
         0,
         Qt::LeftButton,
         false,
         false,
         false,
         {copper_board, copper_layer}},
        {"right click",
         drill_board,
         drill_layer,
         Qt::RightButton,
         false,
         false,
         false,
         {copper_board, copper_layer}},
        {"land entry",
         drill_board,
         drill_layer,
         Qt::LeftButton,
         true,
         false,
         false,
         {copper_board, copper_layer}},
        {"hole entry",
         drill_board,
         drill_layer,
         Qt::LeftButton,
         false,
         true,
         false,
         {copper_board, copper_layer}},
        {"point entry, drill board",
         drill_board,
         drill_layer,
         Qt::LeftButton,
         false,
         false,
         true,
         {copper_board, copper_layer}},
        {"plain",
         drill_board,
         drill_layer,
         Qt::LeftButton,
         false,
         false,
         false,
         {drill_board, drill_layer}},
        {"point entry, copper board",
         copper_board,
         copper_layer,
         Qt::LeftButton,
         false,
         false,
         true,
         {copper_board, copper_layer}},
    };
    for (const Case& c : cases) {
        form_->TreePanel->landEntryActive = c.land;
        form_->TreePanel->holeEntryActive = c.hole;
        form_->TreePanel->pointEntryActive = c.point;
        Click(NodeOf(c.board, c.layer), c.button);
        EXPECT_EQ(Current(), c.current) << c.what;
        EXPECT_EQ(tree().Selected(), NodeOf(c.board, c.layer)) << c.what;
    }
    // A plain click names its layer alone in the selected layers.
    EXPECT_EQ(form_->TreePanel->selectedLayers.front(),
              std::make_pair(long(copper_board), long(copper_layer)));
}

TEST_F(LayerTree, DoubleClickShowsOrHidesALayerAndKeepsTheCurrentOne) {
    const int copper_layer = FirstLayer(copper_board);
    const int drill_layer = FirstLayer(drill_board);
    const TColor colour = clRed;
    form_->CadBasis.EditProps([&](mware::TProp_Cad& props) {
        mware::FindPropLayer(props, drill_board, drill_layer)->line_color = colour;
    });
    form_->RebuildLayerTree();
    Click(NodeOf(copper_board, copper_layer));
    ASSERT_EQ(Current(), std::make_pair(copper_board, copper_layer));
    // Away from the node, so that it is painted as not selected.
    const auto square_pixels = [&](TTreeNode* node) {
        const TRect r = node->DisplayRect(true);
        const QImage shot = Shot();
        const int y = (r.Top + r.Bottom) / 2;
        return std::make_pair(FromQColor(shot.pixelColor(r.Left - 9, y)),
                              FromQColor(shot.pixelColor(r.Left - 14, y)));
    };
    EXPECT_EQ(square_pixels(NodeOf(drill_board, drill_layer)).first, colour);

    for (bool visible_after : {false, true}) {
        DoubleClick(NodeOf(drill_board, drill_layer));
        EXPECT_EQ(Current(), std::make_pair(copper_board, copper_layer));
        EXPECT_EQ(tree().Selected(), NodeOf(copper_board, copper_layer));
        form_->CadBasis.CollectProps();
        EXPECT_EQ(LayerProps(drill_board, drill_layer).visible, visible_after);
        EXPECT_FALSE(form_->TreePanel->DoubleClickPending());
        const auto [inside, border] = square_pixels(NodeOf(drill_board, drill_layer));
        // Hidden: hollow and white inside a thick border in the layer's colour.
        EXPECT_EQ(inside, visible_after ? colour : clWhite);
        EXPECT_EQ(border, colour);
    }
}

TEST_F(LayerTree, CountsFollowTheSnapshotWithoutARebuild) {
    const int copper_layer = FirstLayer(copper_board);
    TTreeNode* layer = NodeOf(copper_board, copper_layer);
    TTreeNode* board = NodeOf(copper_board, 0);
    const auto board_count = [&] {
        int count = 0;
        for (const mware::Prop_Layer& entry :
             mware::FindPropBoard(form_->CadBasis.Props(), copper_board)->layer_props)
            count += entry.live_pattern_count;
        return count;
    };
    const std::string board_name = board->Text().substr(0, board->Text().find('('));
    const int before = board_count();
    EXPECT_EQ(board->Text(), board_name + "(" + std::to_string(before) + ")");
    // Two flashes deleted: the layer counts three, and the board what its layers count, though
    // the deleted patterns stay in the document for undo.
    ASSERT_TRUE(form_->CadBasis.SelectPatternsInRect(-0.5, -0.5, 1.5, 0.5));
    ASSERT_TRUE(form_->CadBasis.DeleteListedGeoms(false));
    form_->CadBasis.CollectProps();
    Shot();
    EXPECT_EQ(layer->Text(), "copper layer(3)");
    EXPECT_EQ(board_count(), before - 2);
    EXPECT_EQ(board->Text(), board_name + "(" + std::to_string(before - 2) + ")");
    EXPECT_GT(mware::FindPropBoard(form_->CadBasis.Props(), copper_board)->pattern_total,
              before - 2)
        << "the document still holds the deleted patterns";
}

TEST_F(LayerTree, SelectTreeNodesReachesTheLastLayer) {
    TTreeNode* last = tree().Items().Item(tree().Items().Count() - 1);
    const auto* record = static_cast<const TNodeToIndex*>(last->Data());
    ASSERT_NE(record->layerHandle, 0);
    form_->TreePanel->SelectTreeNodes(record->boardHandle, record->layerHandle);
    EXPECT_EQ(tree().Selected(), last);
    form_->TreePanel->SelectTreeNodes(0, 0);
    EXPECT_EQ(tree().Selected(), tree().Items().GetFirstNode());
}

TEST_F(LayerTree, FollowsHostApiChangesWithoutAHandRefresh) {
    const int drill_layer = FirstLayer(drill_board);
    const TColor colour = LayerProps(drill_board, drill_layer).line_color;
    const auto inside_of = [&](TTreeNode* node) {
        const TRect r = node->DisplayRect(true);
        return FromQColor(Shot().pixelColor(r.Left - 9, (r.Top + r.Bottom) / 2));
    };
    ASSERT_EQ(inside_of(NodeOf(drill_board, drill_layer)), colour);
    form_->CadView->ForceRedraw();
    ASSERT_FALSE(form_->CadView->RedrawPending);

    // Hidden by a plug-in: the tree paints it hollow and the view is due for a redraw, with
    // no rebuild or refresh asked for.
    int board = drill_board, layer = drill_layer;
    ChangeLayerVisibility(board, layer, false);
    EXPECT_EQ(inside_of(NodeOf(drill_board, drill_layer)), clWhite);
    EXPECT_TRUE(form_->CadView->RedrawPending);
    form_->CadView->ForceRedraw();
    ChangeAllLayerVisibility(true);
    EXPECT_EQ(inside_of(NodeOf(drill_board, drill_layer)), colour);
    EXPECT_TRUE(form_->CadView->RedrawPending);

    // A layer added by a plug-in gets its node once the call has returned, the current layer
    // kept; one deleted loses it.
    const auto current = Current();
    int added = 0;
    ASSERT_TRUE(AddNewLayer(board, "slots", clBlue, 0, added));
    QApplication::processEvents();
    ASSERT_NE(NodeOf(drill_board, added), nullptr);
    EXPECT_EQ(NodeOf(drill_board, added)->Text(), "slots(0)");
    EXPECT_EQ(Current(), current);
    ASSERT_TRUE(DeleteLayer(board, added));
    QApplication::processEvents();
    EXPECT_EQ(NodeOf(drill_board, added), nullptr);
    EXPECT_NE(NodeOf(drill_board, drill_layer), nullptr);
}

} // namespace
