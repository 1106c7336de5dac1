// The ATC number form against the simulated machine of a type with a tool changer: both
// numbers within the pocket range and different, the return pocket recorded and the change
// sent; every refusal keeps the form open with its message and sends nothing. The manual
// dialog's tool button opens it.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>

#include "app/atc_number_dialog.h"
#include "app/manual_operation_dialog.h"
#include "dialog_test_support.h"
#include "manual/click_button.h"
#include "simulated_machine.h"

namespace {

// Opens the tool change form in ShowModal, or through the manual dialog's button, while a
// ScopedUser callback plays the operator inside the modal loop: it reads the two boxes, types
// pocket numbers and clicks. SetUp puts pocket limits 1 to 10 into the settings before it
// connects, so both tests run against the same range. The tests set CurATC to 2 and call Mark
// before the form opens, then read Sent, the message list and CurATC after it has closed.
class AtcNumberDialog : public machine_testing::SimulatedMachine {
protected:
    void SetUp() override {
        SimulatedMachine::SetUp();
        mware::TToolLimits& limits = State().Settings().Tools.Limits;
        limits.AtcLower = 1;
        limits.AtcUpper = 10;
        ASSERT_EQ(Connect(), 0);
    }
};

TEST_F(AtcNumberDialog, BothNumbersInRangeAndDifferentChangeTheTool) {
    struct Case {
        const char* fresh;
        const char* back;
        bool accepted;
        const char* message; // a piece of the refusal's text
    };
    // " 10 " is the upper limit with blanks around it and has to pass, while 11 and 0 lie one step
    // outside the range on either side.
    const Case cases[] = {
        {"4", "2", true, nullptr},
        {" 10 ", "1", true, nullptr},
        {"11", "2", false, "out of range (1 to 10)"},
        {"3", "0", false, "out of range (1 to 10)"},
        {"x", "2", false, "Enter a number"},
        {"3", "", false, "Enter a number"},
        {"5", "5", false, "must differ"},
    };
    for (const Case& c : cases) {
        // An accepted case leaves its new pocket here, 4 after the first one, so the start value
        // is set again for each case.
        State().Proc.CurATC = 2;
        // Messages pile up over the cases, so a refusal is recognised by a growth of one from this
        // count.
        const std::size_t before = scripted.messages().size();
        Mark();
        TATCNOInputDlg dialog;
        dialog.NewAtcNo = dialog.ReturnAtcNo = 2;
        std::string seeded;
        bool open_after_ok = false;
        ScopedUser user([&](QDialog& shown) {
            auto& form = dynamic_cast<TATCNOInputDlg&>(shown);
            seeded = (form.Edit1->text() + " " + form.Edit2->text()).toStdString();
            form.Edit1->setText(c.fresh);
            form.Edit2->setText(c.back);
            form.Button1->click();
            // A refusal leaves result() at 0 and the form open. The callback then has to click
            // Button2 itself, or ShowModal would not return; that click makes the answer 2 instead
            // of 1.
            open_after_ok = form.result() == 0;
            if (open_after_ok)
                form.Button2->click();
            return form.result();
        });
        const int answer = dialog.ShowModal();
        EXPECT_EQ(seeded, "2 2") << c.fresh;
        EXPECT_EQ(answer, c.accepted ? 1 : 2) << c.fresh << "/" << c.back;
        EXPECT_EQ(open_after_ok, !c.accepted) << c.fresh << "/" << c.back;
        if (c.accepted) {
            // std::stoi skips the leading blank and stops at the trailing one, so " 10 " is
            // compared as 10 and the line sent must be T10.
            const int fresh = std::stoi(c.fresh);
            EXPECT_EQ(scripted.messages().size(), before) << c.fresh;
            EXPECT_EQ(Sent(), machine_testing::Lines{"T" + std::to_string(fresh)}) << c.fresh;
            EXPECT_EQ(State().Proc.CurATC, fresh) << "the new tool is in the spindle";
            EXPECT_EQ(dialog.ReturnAtcNo, std::stoi(c.back));
        } else {
            ASSERT_EQ(scripted.messages().size(), before + 1) << c.fresh << "/" << c.back;
            const std::string& text = scripted.messages().back().text;
            EXPECT_NE(text.find(c.message), std::string::npos) << text;
            EXPECT_TRUE(Sent().empty()) << c.fresh << "/" << c.back;
            EXPECT_EQ(State().Proc.CurATC, 2) << "nothing changed";
        }
    }
}

TEST_F(AtcNumberDialog, TheManualDialogsToolButtonOpensItWithThePocketInTheSpindle) {
    State().Proc.CurATC = 2;
    TJqMLManualDlg manual(nullptr, 1);
    manual.show();
    Mark();
    std::string seeded;
    // The callback must be in place before the tool button is clicked, as that click does not
    // return until the form is closed. It changes just Edit1, so the return pocket stays 2 and the
    // pair 5 and 2 is accepted.
    const ScopedUser user([&](QDialog& shown) {
        auto& form = dynamic_cast<TATCNOInputDlg&>(shown);
        seeded = (form.Edit1->text() + " " + form.Edit2->text()).toStdString();
        form.Edit1->setText("5");
        form.Button1->click();
        return form.result();
    });
    manual::ClickButton(*manual.Button("IDC_TOOL"));
    EXPECT_EQ(seeded, "2 2");
    EXPECT_EQ(Sent(), machine_testing::Lines{"T5"});
    EXPECT_EQ(manual.IDC_EDIT10->text(), "5") << "the box shows the pocket in the spindle";
}

} // namespace
