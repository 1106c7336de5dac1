// The artwork condition command: the record's artwork apertures in the aperture editor, into
// the first artwork board on "完了", untouched on cancel.
#include <gtest/gtest.h>

#include <QPushButton>

#include "app/aperture_editor.h"
#include "dialog_test_support.h"
#include "shell_fixture.h"

namespace {

class ArtworkConditionCommand : public testing::Test {
protected:
    void SetUp() override {
        form_ = shell_.NewWindow();
        ASSERT_TRUE(form_->FirstShow());
    }
    void TearDown() override { form_->EndProcess(); }
    void run() {
        TAction* found = dynamic_cast<TAction*>(form_->FindComponent("CondArtwork"));
        ASSERT_NE(found, nullptr);
        found->Execute();
        bool done = true;
        form_->ApplicationEvents1Idle(form_.get(), done);
    }
    std::vector<const mware::Prop_Board*> artwork_boards() {
        std::vector<const mware::Prop_Board*> boards;
        for (const mware::Prop_Board& board : form_->CadBasis.Props().boards)
            if (board.board_type == mware::tbSystem)
                boards.push_back(&board);
        return boards;
    }

    ShellFixture shell_;
    std::unique_ptr<TForm1> form_;
};

TEST_F(ArtworkConditionCommand, DoneCarriesTheTableIntoTheRecordAndTheFirstArtworkBoard) {
    ASSERT_GE(form_->Conditions.ArtWorkApertures.size(), 5u);
    // A second artwork board, with a layer and a tool of its own: the one of the two that comes
    // second in the document keeps its table.
    mware::mware_basis& db = form_->CadBasis;
    cutils::TAperture own_tool;
    own_tool.number = 10;
    own_tool.kind = cutils::apCircle;
    own_tool.size1 = 0.3;
    int added = 0, layer = 0;
    ASSERT_TRUE(db.AddArtworkBoard({own_tool}, cutils::TGerber274Param(), {}, "second",
                                   mware::tbSystem, added));
    ASSERT_TRUE(db.AddLayerToBoard(added, "copper", layer));
    const std::vector<const mware::Prop_Board*> before = artwork_boards();
    ASSERT_EQ(before.size(), 2u);
    const int first = before[0]->handle;
    const int second = before[1]->handle;
    const std::vector<cutils::TAperture> kept = before[1]->apertures;
    const std::size_t row = 5; // the first row the user may edit
    int fixed_rows = 0;
    ScopedUser user([&](QDialog& shown) {
        auto& editor = dynamic_cast<TForm6&>(shown);
        fixed_rows = editor.FFixedRows;
        EXPECT_FALSE(editor.StringGrid1SelectCell(3, 4));
        editor.SetCell(3, static_cast<int>(row), "0.75");
        editor.Button3->click();
        return editor.result();
    });
    form_->ConditionsChanged = false;
    run();
    EXPECT_EQ(fixed_rows, 1);
    EXPECT_TRUE(form_->ConditionsChanged);
    EXPECT_DOUBLE_EQ(form_->Conditions.ArtWorkApertures.at(row - 1).size1, 0.75);
    const std::vector<const mware::Prop_Board*> boards = artwork_boards();
    ASSERT_EQ(boards.size(), 2u);
    EXPECT_EQ(boards[0]->handle, first);
    ASSERT_GT(boards[0]->apertures.size(), row - 1);
    EXPECT_DOUBLE_EQ(boards[0]->apertures[row - 1].size1, 0.75);
    EXPECT_EQ(boards[1]->handle, second);
    ASSERT_EQ(boards[1]->apertures.size(), kept.size());
    for (std::size_t i = 0; i < kept.size(); ++i)
        EXPECT_DOUBLE_EQ(boards[1]->apertures[i].size1, kept[i].size1);
}

TEST_F(ArtworkConditionCommand, CancelChangesNothing) {
    const std::vector<cutils::TAperture> before = form_->Conditions.ArtWorkApertures;
    ScopedUser user([](QDialog& shown) {
        auto& editor = dynamic_cast<TForm6&>(shown);
        editor.SetCell(3, 5, "9");
        editor.Button1->click();
        return editor.result();
    });
    form_->ConditionsChanged = false;
    run();
    EXPECT_FALSE(form_->ConditionsChanged);
    ASSERT_EQ(form_->Conditions.ArtWorkApertures.size(), before.size());
    EXPECT_DOUBLE_EQ(form_->Conditions.ArtWorkApertures[4].size1, before[4].size1);
}

} // namespace
