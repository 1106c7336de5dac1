// The parameter dialog of the thin-tool gap conversion driven offscreen: the layer rows it
// builds for each kind of board, the tool check marks toggled by clicks, and Done refusing bad
// numbers, a snapshot without copper layer and no tool with the caller's messages.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

#include "app/narrow_params_dialog.h"
#include "mware/prop_cad.h"
#include "modal_driver.h"
#include "platform/user_services.h"

namespace {

mware::Prop_Layer layer(const char* name, int type, bool visible = true) {
    mware::Prop_Layer l(name);
    l.layer_type = type;
    l.visible = visible;
    return l;
}

mware::Prop_Board board(const char* name, int type, std::vector<mware::Prop_Layer> layers) {
    mware::Prop_Board b(name);
    b.board_type = type;
    b.layer_props = std::move(layers);
    return b;
}

// A drawing board with a top copper layer, a hidden board of kind 0 and the process board.
mware::TProp_Cad snapshot() {
    mware::TProp_Cad props;
    props.boards.push_back(board("Artwork", 5, {layer("Top", 1), layer("Bottom", 0, false)}));
    props.boards.push_back(board("Hidden", 0, {layer("Any", 1)}));
    props.boards.push_back(board("CAM", 1, {layer("Mill_Top", 6), layer("Mill_Bottom", 7)}));
    return props;
}

class NarrowParamsDialog : public testing::Test {
protected:
    void SetUp() override {
        for (std::size_t i = 0; i < dialog.FLayerTypeNames.size(); ++i)
            dialog.FLayerTypeNames[i] = "type" + std::to_string(i);
        dialog.FProps = &props;
        dialog.FTools = {{0, "0.1"}, {1, "0.2"}, {2, "0.3"}};
        dialog.FInitialToolFlags = {{0, false}, {0, true}, {0, false}};
        dialog.FNegativeMessage = "negative";
        dialog.FNoEtchMessage = "no etch";
        dialog.FNoToolMessage = "no tool";
        dialog.LabeledEdit1->setText("0.001");
        dialog.LabeledEdit2->setText("0.05");
        dialog.LabeledEdit3->setText("0.1");
        dialog.LabeledEdit4->setText("0");
        dialog.FormShow();
        dialog.show();
    }

    void ClickCell(int column, int row) {
        QTableWidget* grid = dialog.StringGrid1;
        ClickAt(grid->viewport(), grid->visualRect(grid->model()->index(row - 1, column)).center());
    }

    std::vector<bool> Flags() const {
        std::vector<bool> out;
        for (const auto& f : dialog.FToolFlags)
            out.push_back(f.second);
        return out;
    }

    // Done, the answer message (empty when none) and whether the dialog closed with Done.
    std::string Done(bool& closed) {
        platform::ScriptedUserServices services;
        platform::ScopedUserServices scope(services);
        dialog.setResult(0);
        dialog.Button1->click();
        closed = dialog.result() == 1;
        return services.messages().empty() ? std::string() : services.messages().front().text;
    }

    mware::TProp_Cad props = snapshot();
    TForm27 dialog;
};

TEST_F(NarrowParamsDialog, RowsForEachKindOfBoard) {
    ASSERT_EQ(dialog.FBoardRows.size(), 3u);
    EXPECT_TRUE(dialog.FBoardRows[0].has_heading);
    EXPECT_TRUE(dialog.FBoardRows[1].skipped); // kind 0: no label, no row
    EXPECT_TRUE(dialog.FBoardRows[1].layers.empty());
    EXPECT_FALSE(dialog.FBoardRows[2].has_heading);
    // Drawing board: six entries, the layer's type chosen, its display state beside it.
    const Usrvcl::TLayerProps& top = dialog.FBoardRows[0].layers[0];
    EXPECT_EQ(top.type->count(), 6);
    EXPECT_EQ(top.type->currentIndex(), 1);
    EXPECT_TRUE(top.type->isVisibleTo(&dialog));
    EXPECT_TRUE(dialog.FDisplayBoxes[0][0]->isChecked());
    EXPECT_FALSE(dialog.FDisplayBoxes[0][1]->isChecked());
    EXPECT_FALSE(top.swatch->isEnabled());
    // Process board: fourteen entries, hidden and disabled, each row still taking its place: at
    // least 20 pixels, and as high as the style draws the type list.
    const Usrvcl::TLayerProps& mill = dialog.FBoardRows[2].layers[1];
    EXPECT_EQ(mill.type->count(), 14);
    EXPECT_EQ(mill.type->currentIndex(), 7);
    EXPECT_FALSE(mill.type->isVisibleTo(&dialog));
    EXPECT_FALSE(mill.type->isEnabled());
    EXPECT_FALSE(dialog.FDisplayBoxes[2][1]->isVisibleTo(&dialog));
    const int pitch = mill.name->y() - dialog.FBoardRows[2].layers[0].name->y();
    EXPECT_GE(pitch, 20);
    EXPECT_GE(pitch, mill.type->sizeHint().height());
    // The grid: the tools and one empty last row, the head row as the header.
    EXPECT_EQ(dialog.StringGrid1->rowCount(), 4);
    EXPECT_EQ(dialog.StringGrid1->item(1, 2)->text().toStdString(), "0.2");
    EXPECT_EQ(dialog.StringGrid1->item(2, 1)->text().toStdString(), "2");
    EXPECT_EQ(Flags(), (std::vector<bool>{false, true, false}));
}

TEST_F(NarrowParamsDialog, ClicksToggleOnlyTheMarksOfToolRows) {
    struct Case {
        const char* what;
        int column, row;
        std::vector<bool> expected;
    };
    const Case cases[] = {
        {"mark of the first tool", 0, 1, {true, true, false}},
        {"the same again", 0, 1, {false, true, false}},
        {"index column", 1, 3, {false, true, false}},
        {"diameter column", 2, 2, {false, true, false}},
        {"empty last row", 0, 4, {false, true, false}},
        {"mark of the third tool", 0, 3, {false, true, true}},
    };
    for (const Case& c : cases) {
        ClickCell(c.column, c.row);
        EXPECT_EQ(Flags(), c.expected) << c.what;
    }
    EXPECT_FALSE(dialog.IsToolRow(0)); // the head row
}

TEST_F(NarrowParamsDialog, DoneRefusesBadNumbersWithTheMessage) {
    struct Case {
        QLineEdit* TForm27::*field;
        const char* text;
        bool accepted;
    };
    const Case cases[] = {
        {&TForm27::LabeledEdit2, "0", true},
        {&TForm27::LabeledEdit2, "-0.001", false},
        {&TForm27::LabeledEdit2, "abc", false},
        {&TForm27::LabeledEdit2, "", false},
        {&TForm27::LabeledEdit4, "-1", false},
        {&TForm27::LabeledEdit4, "0.5", true},
        {&TForm27::LabeledEdit1, "x", false}, // the thresholds are checked too
        {&TForm27::LabeledEdit3, "-0.1", false},
    };
    for (const Case& c : cases) {
        QLineEdit* edit = dialog.*c.field;
        const QString before = edit->text();
        edit->setText(c.text);
        bool closed = false;
        EXPECT_EQ(Done(closed), c.accepted ? "" : "negative") << c.text;
        EXPECT_EQ(closed, c.accepted) << c.text;
        edit->setText(before);
        dialog.show();
    }
}

TEST_F(NarrowParamsDialog, DoneNeedsACopperLayerAndATool) {
    bool closed = false;
    dialog.FBoardRows[0].layers[0].type->setCurrentIndex(0);
    EXPECT_EQ(Done(closed), "no etch");
    EXPECT_FALSE(closed);
    EXPECT_EQ(props.boards[0].layer_props[0].layer_type, 0); // written all the same
    dialog.FBoardRows[0].layers[1].type->setCurrentIndex(2);
    ClickCell(0, 2); // the one ticked tool off
    EXPECT_EQ(Done(closed), "no tool");
    EXPECT_FALSE(closed);
    ClickCell(0, 3);
    EXPECT_EQ(Done(closed), "");
    EXPECT_TRUE(closed);
    EXPECT_EQ(props.boards[0].layer_props[1].layer_type, 2);
    // The process layers and the kind-0 board keep their types.
    EXPECT_EQ(props.boards[2].layer_props[0].layer_type, 6);
    EXPECT_EQ(props.boards[2].layer_props[1].layer_type, 7);
    EXPECT_EQ(props.boards[1].layer_props[0].layer_type, 1);
}

TEST(NarrowParamsDialogEdges, NoBoardsStillShowsTheTools) {
    mware::TProp_Cad props;
    TForm27 dialog;
    dialog.FProps = &props;
    dialog.FTools = {{0, "0.1"}, {1, "0.2"}};
    dialog.FInitialToolFlags = {{0, true}, {0, false}};
    dialog.FormShow();
    EXPECT_TRUE(dialog.FBoardRows.empty());
    EXPECT_EQ(dialog.StringGrid1->rowCount(), 3);
}

TEST(NarrowParamsDialogEdges, ATypeTheListDoesNotOfferIsKept) {
    mware::TProp_Cad props;
    props.boards.push_back(board("Artwork", 5, {layer("Top", 1), layer("Odd", 9)}));
    TForm27 dialog;
    dialog.FProps = &props;
    dialog.FTools = {{0, "0.1"}};
    dialog.FInitialToolFlags = {{0, true}};
    for (QLineEdit* e : {dialog.LabeledEdit1, dialog.LabeledEdit2, dialog.LabeledEdit3,
                         dialog.LabeledEdit4})
        e->setText("0");
    dialog.FormShow();
    EXPECT_EQ(dialog.FBoardRows[0].layers[1].type->currentIndex(), -1);
    dialog.Button1->click();
    EXPECT_EQ(dialog.result(), 1);
    EXPECT_EQ(props.boards[0].layer_props[1].layer_type, 9);
}

TEST(NarrowParamsDialogEdges, ThresholdsHiddenWithTheirLabels) {
    TForm27 dialog;
    dialog.show();
    dialog.ShowThresholds(false);
    for (int n : {1, 3})
        EXPECT_FALSE(dialog.EditLabel(n)->isVisible());
    EXPECT_FALSE(dialog.LabeledEdit1->isVisible());
    EXPECT_TRUE(dialog.LabeledEdit2->isVisible());
    EXPECT_TRUE(dialog.EditLabel(4)->isVisible());
}

TEST(NarrowParamsDialogEdges, CancelClosesWithTwo) {
    TForm27 dialog;
    int result = 0;
    ModalDriver<TForm27> user([](TForm27& open) { open.Button2->click(); });
    result = dialog.ShowModal();
    EXPECT_EQ(result, 2);
}

} // namespace
