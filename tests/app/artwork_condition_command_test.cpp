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
    // A second artwork board keeps its own table: an entry of the snapshot alone.
    mware::TProp_Cad& snapshot = form_->CadBasis.EditableProps();
    snapshot.boards.push_back(*artwork_boards().front());
    snapshot.boards.back().apertures.clear();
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
    ASSERT_GT(boards[0]->apertures.size(), row - 1);
    EXPECT_DOUBLE_EQ(boards[0]->apertures[row - 1].size1, 0.75);
    EXPECT_TRUE(boards[1]->apertures.empty());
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
