// The pattern settings dialog: Done takes only two integers with an artwork number past the
// reserved entries; the pickers start from the typed number and give back what was picked,
// working on copies so the caller's table and record stay as they were.
#include "Usrvcl/artwork_picker.h"
#include "app/land_condition_dialog.h"
#include "app/pattern_setting_dialog.h"
#include "condition_dialog_fixture.h"
#include "mware/condition_file.h"
#include "support/dialog_driving.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

namespace {

using dialog_driving::ScopedModalAnswer;
using dialog_driving::type_into;

class ScopedArtworkPicker {
public:
    explicit ScopedArtworkPicker(Usrvcl::TArtworkPicker picker)
        : previous_(Usrvcl::SetArtworkPicker(std::move(picker))) {}
    ~ScopedArtworkPicker() { Usrvcl::SetArtworkPicker(previous_); }

private:
    Usrvcl::TArtworkPicker previous_;
};

class PatternSettingDialog : public testing::Test {
protected:
    void SetUp() override {
        mware::SetDefaultConditions(conditions_);
        conditions_.Rands.at(0).Side = 0;
    }
    std::unique_ptr<TForm26> make(int land = 2, int artwork = 5) {
        land_ = land;
        artwork_ = artwork;
        return std::make_unique<TForm26>(nullptr, conditions_.ArtWorkApertures, &land_, &artwork_,
                                         1, conditions_);
    }
    mware::TMWConditions conditions_;
    int land_ = 0;
    int artwork_ = 0;
};

TEST_F(PatternSettingDialog, ShowsTheNumbersItWasGiven) {
    auto form = make(7, 12);
    EXPECT_EQ(form->Edit1->text(), "12");
    EXPECT_EQ(form->Edit2->text(), "7");
    EXPECT_EQ(form->Label1->text().toStdString(), "Artwork number:");
    EXPECT_EQ(form->Button3->text().toStdString(), "Done");
}

TEST_F(PatternSettingDialog, DoneTakesOnlyIntegersPastTheReservedArtworks) {
    struct Case {
        const char* artwork;
        const char* land;
        bool accepted;
    };
    const Case cases[] = {{"4", "0", true},   {"17", "29", true}, {"3", "0", false},
                          {"0", "5", false},  {"x", "1", false},  {"5", "", false},
                          {"5", "-1", false}, {"4.5", "1", false}};
    for (const Case& c : cases) {
        auto form = make();
        type_into(form->Edit1, c.artwork);
        type_into(form->Edit2, c.land);
        form->Button3->click();
        EXPECT_EQ(form->result() == QDialog::Accepted, c.accepted) << c.artwork << " " << c.land;
        if (c.accepted) {
            EXPECT_EQ(form->ArtworkNumber(), std::stoi(c.artwork));
            EXPECT_EQ(form->LandNumber(), std::stoi(c.land));
        }
    }
}

TEST_F(PatternSettingDialog, TheArtworkPickerStartsFromTheTypedNumber) {
    struct Case {
        const char* typed;
        bool picked;
        int start_row;
        const char* shown;
    };
    const Case cases[] = {{"9", true, 10, "20"},
                          {"abc", true, 1, "20"},
                          {"abc", false, 1, "0"},
                          {"6", false, 7, "6"}};
    for (const Case& c : cases) {
        int start_row = -1;
        const std::vector<cutils::TAperture>* shown_table = nullptr;
        ScopedArtworkPicker picker([&](Usrvcl::TArtworkPickRequest& request) {
            start_row = request.row;
            shown_table = request.apertures;
            request.row = 21;
            return c.picked;
        });
        auto form = make();
        form->FBadShapeMessage = "bad";
        form->show();
        ASSERT_TRUE(form->Button1->isEnabled());
        type_into(form->Edit1, c.typed);
        form->Button1->click();
        EXPECT_EQ(start_row, c.start_row) << c.typed;
        ASSERT_NE(shown_table, nullptr);
        EXPECT_NE(shown_table, &conditions_.ArtWorkApertures) << "the picker sees a copy";
        EXPECT_EQ(form->Edit1->text().toStdString(), c.shown) << c.typed;
    }
}

TEST_F(PatternSettingDialog, WithoutAPickerTheArtworkNumberIsTyped) {
    ScopedArtworkPicker none(nullptr);
    auto form = make();
    form->show();
    EXPECT_FALSE(form->Button1->isEnabled());
}

TEST_F(PatternSettingDialog, TheLandPickerWorksOnACopyOfTheRecord) {
    const auto before = conditions_.Rands;
    struct Case {
        const char* typed;
        bool done;
        const char* shown;
    };
    const Case cases[] = {{"3", true, "5"}, {"zz", false, "0"}, {"8", false, "8"}};
    for (const Case& c : cases) {
        int start_row = -1;
        ScopedModalAnswer answer([&](QDialog& dialog) {
            auto& lands = dynamic_cast<TForm25&>(dialog);
            lands.show();
            start_row = lands.StringGrid1->currentRow();
            // A changed side cell would reach the record the dialog was given on Done.
            lands.StringGrid1->item(0, 1)->setText("x");
            lands.StringGrid1->setCurrentCell(5, 0);
            (c.done ? lands.Button2 : lands.Button3)->click();
            return lands.result();
        });
        auto form = make();
        type_into(form->Edit2, c.typed);
        form->Button2->click();
        EXPECT_EQ(answer.opened, 1);
        EXPECT_EQ(start_row, StrToIntDef(c.typed, 0)) << c.typed;
        EXPECT_EQ(form->Edit2->text().toStdString(), c.shown) << c.typed;
    }
    for (std::size_t i = 0; i < before.size(); ++i)
        EXPECT_EQ(conditions_.Rands[i].Side, before[i].Side) << i;
}

} // namespace
