// The machine dialogs of the soft limits and of the distance management, driven as a user
// would: the stored values are shown in the display unit; OK takes good values (a text left as
// shown keeps its exact value), refuses a text that is not a number, a value out of range and
// an upper corner below its lower one with their messages and stays open on the refused
// field; Cancel changes nothing; the captions come from the machine dialogs' caption file.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

#include "Utils/public_messages.h"
#include "app/soft_limit_dialog.h"
#include "app/trip_condition_dialog.h"
#include "dialog_test_support.h"
#include "mware/display_units.h"
#include "platform/user_services.h"

#include <functional>

namespace {

// Each test fills a settings structure, and most let RunForm show the real dialog on it and then
// compare the Outcome and the structure. While RunForm is in ShowModal, a ScopedUser steps in,
// types through the test's act, presses OK or Cancel and reads the form. RunSoftLimits and RunTrip
// bind it to the two dialogs and their buttons. An answer of 1 means OK and 2 Cancel; a result of
// 0 right after the press means the form is still open.
constexpr int kInch = 0;
constexpr int kMillimetre = 1;

class MachineLimitDialogs : public testing::Test {
protected:
    void SetUp() override {
        // Short formats that show which message was chosen and with what values: 10001 in a length
        // field gives "10001 real -10000.000..10000.000" through 40219.
        messages_.messages = {{40212, "c", "%s int %d..%d"},
                              {40219, "c", "%s real %.3f..%.3f"},
                              {40220, "c", "nan %s"}};
        // Only a pointer goes in, so TearDown withdraws it before messages_ is destroyed.
        mware::publish_messages(&messages_);
    }
    void TearDown() override { mware::publish_messages(nullptr); }

    static mware::TSoftLimits Stored() {
        mware::TSoftLimits l;
        // A third does not fit the three decimals shown, so a form that stored its text again
        // would leave 0.333 and be found out.
        l.SLimit0 = {1.0 / 3, 2};
        l.SLimit1 = {300, 200};
        l.MSLimit0 = {-1, -2};
        l.MSLimit1 = {400, 250};
        l.ZSLimit = 5000;
        // No test types into this text; it has to come through an OK unchanged.
        l.ZSLimitRest = "kept";
        l.SLimitFlag = false;
        return l;
    }

    mware::TPublicMessages messages_;
};

struct Outcome {
    int answer = 0;
    bool open_after_ok = false;
    std::string focused;
    std::vector<std::string> messages;
};

// Shows the form modally, lets act type into it, presses OK or Cancel, and when it stays open
// notes what has the focus and presses Cancel. ok and cancel give the form's buttons.
template <class Form>
Outcome RunForm(Form& dialog, const std::function<void(Form&)>& act, bool cancel,
                QPushButton* Form::*ok, QPushButton* Form::*cancel_button,
                const std::function<void(Form&, Outcome&)>& note = {}) {
    // Collects the messages the form brings up, so a refusal needs no one to close its message.
    platform::ScriptedUserServices services;
    platform::ScopedUserServices scope(services);
    Outcome outcome;
    ScopedUser user([&](QDialog& shown) {
        // A dialog of another type throws std::bad_cast here instead of being typed into.
        auto& form = dynamic_cast<Form&>(shown);
        act(form);
        (form.*(cancel ? cancel_button : ok))->click();
        outcome.open_after_ok = form.result() == 0;
        // Read before Cancel is pressed, as the focus is to show which field was refused.
        if (QWidget* focus = form.focusWidget())
            outcome.focused = focus->objectName().toStdString();
        if (note)
            note(form, outcome);
        // A refused form is closed through Cancel, which is why the refused cases end with the
        // answer 2.
        if (outcome.open_after_ok)
            (form.*cancel_button)->click();
        return form.result();
    });
    outcome.answer = dialog.ShowModal();
    for (const auto& m : services.messages())
        outcome.messages.push_back(m.caption + ": " + m.text);
    return outcome;
}

Outcome RunSoftLimits(mware::TSoftLimits& limits, int metric,
                      const std::function<void(TSoftLimitDlg1&)>& act, bool cancel = false) {
    TSoftLimitDlg1 dialog(limits, metric);
    return RunForm(dialog, act, cancel, &TSoftLimitDlg1::OKBtn, &TSoftLimitDlg1::CancelBtn);
}

TEST_F(MachineLimitDialogs, TheSoftLimitFormShowsTheStoredValuesInTheDisplayUnit) {
    mware::TSoftLimits limits = Stored();
    std::vector<std::string> mm, inch;
    // Gives an act that adds its texts to the vector by reference, so mm and inch must outlive the
    // forms.
    const auto read = [](std::vector<std::string>& texts) {
        return [&texts](TSoftLimitDlg1& form) {
            for (QLineEdit* e : {form.SLimit0X, form.SLimit1Y, form.MSLimit0X, form.ZSLimitEdit})
                texts.push_back(e->text().toStdString());
            texts.push_back(form.CheckBox1->isChecked() ? "on" : "off");
        };
    };
    RunSoftLimits(limits, kMillimetre, read(mm), true);
    RunSoftLimits(limits, kInch, read(inch), true);
    EXPECT_EQ(mm, (std::vector<std::string>{"0.333", "200.000", "-1.000", "5000", "off"}));
    EXPECT_EQ(inch[1], mware::format_display_length(200, kInch, 4));
    // Not converted to the display unit: 5000 in both.
    EXPECT_EQ(inch[3], "5000");
}

TEST_F(MachineLimitDialogs, TheSoftLimitFormTakesOnlyGoodValues) {
    struct Case {
        const char* field; // the edit typed into
        const char* typed;
        int metric;
        const char* message; // nullptr: taken
    };
    // Positions reach 10000 mm either way, which is 10000 / 25.4 = 393.701 in inch, so 400 is
    // refused there. For an upper corner the range starts at the lower one: SLimit1X is tested
    // against 0.333 and MSLimit1X against -1.
    const Case cases[] = {
        {"SLimit1X", "350.5", kMillimetre, nullptr},
        {"SLimit1X", " 10 ", kInch, nullptr},
        {"ZSLimitEdit", "0", kMillimetre, nullptr},
        {"MSLimit0Y", "-9999", kMillimetre, nullptr},
        {"SLimit1X", "12,5", kMillimetre, "Error: nan 12,5"},
        {"MSLimit0X", "", kMillimetre, "Error: nan "},
        {"SLimit0Y", "inf", kMillimetre, "Error: nan inf"},
        {"MSLimit1Y", "10001", kMillimetre, "Error: 10001 real -10000.000..10000.000"},
        {"SLimit1X", "-0.5", kMillimetre, "Error: -0.5 real 0.333..10000.000"}, // below lower
        {"MSLimit1X", "-3", kMillimetre, "Error: -3 real -1.000..10000.000"},
        {"SLimit0X", "400", kInch, "Error: 400 real -393.701..393.701"},
        {"ZSLimitEdit", "-1", kMillimetre, "Error: -1 int 0..99999999"},
        {"ZSLimitEdit", "1.5", kMillimetre, "Error: nan 1.5"},
    };
    for (const Case& c : cases) {
        mware::TSoftLimits limits = Stored();
        const Outcome out = RunSoftLimits(limits, c.metric, [&](TSoftLimitDlg1& form) {
            // Finds the edit by its object name, the same name the focus is compared with below.
            form.findChild<QLineEdit*>(c.field)->setText(c.typed);
            // Ticked in each case, so SLimitFlag tells whether an OK stored the form or left the
            // structure alone.
            form.CheckBox1->setChecked(true);
        });
        const std::string label = std::string(c.field) + " '" + c.typed + "'";
        if (!c.message) {
            EXPECT_EQ(out.answer, 1) << label;
            EXPECT_TRUE(out.messages.empty()) << label;
            EXPECT_TRUE(limits.SLimitFlag) << label;
            EXPECT_EQ(limits.SLimit0.x, 1.0 / 3) << label << ": a value left as shown is kept";
            EXPECT_EQ(limits.ZSLimitRest, "kept") << label;
            continue;
        }
        EXPECT_TRUE(out.open_after_ok) << label;
        EXPECT_EQ(out.focused, c.field) << label;
        EXPECT_EQ(out.answer, 2) << label;
        EXPECT_EQ(out.messages, std::vector<std::string>{c.message}) << label;
        EXPECT_FALSE(limits.SLimitFlag) << label << ": nothing stored";
        EXPECT_EQ(limits.SLimit1.x, 300) << label;
    }
    // The taken values themselves.
    mware::TSoftLimits limits = Stored();
    RunSoftLimits(limits, kInch, [](TSoftLimitDlg1& form) {
        form.SLimit1X->setText("10");
        form.ZSLimitEdit->setText("777");
    });
    EXPECT_DOUBLE_EQ(limits.SLimit1.x, 10 * mware::display_unit_factor(kInch));
    EXPECT_EQ(limits.ZSLimit, 777);
    // 200 mm are shown as 7.8740 inch, which would read back as 199.9996; the exact 200 shows that
    // the untouched text was not converted.
    EXPECT_EQ(limits.SLimit1.y, 200);
}

TEST_F(MachineLimitDialogs, CancelOnTheSoftLimitFormChangesNothing) {
    mware::TSoftLimits limits = Stored();
    const Outcome out = RunSoftLimits(
        limits, kMillimetre,
        [](TSoftLimitDlg1& form) {
            form.SLimit0X->setText("5");
            form.CheckBox1->setChecked(true);
        },
        true);
    EXPECT_EQ(out.answer, 2);
    EXPECT_EQ(limits.SLimit0.x, 1.0 / 3);
    EXPECT_FALSE(limits.SLimitFlag);
}

mware::TPostInfoTable StoredPosts() {
    mware::TPostInfoTable table = mware::EmptyPostInfoTable();
    // A third of a million shows as 333333.333, so this value too gives away a form that stores
    // rounded texts. Later entries stay as EmptyPostInfoTable made them, which leaves row 2
    // without a name.
    table[0] = {1, "T1 drill", 1e6 / 3, 1234.5, 3};
    table[1] = {2, "T2", 500, 0, 0};
    return table;
}

// The distance form on three posts; current gets the current cell's row and column.
Outcome RunTrip(mware::TPostInfoTable& table, int metric,
                const std::function<void(TIDD_TRIP_CND&)>& act, bool cancel = false,
                std::string* current = nullptr) {
    // Three posts give the rows 0 to 2, whatever the size of the table.
    TIDD_TRIP_CND dialog(table, 3, metric);
    return RunForm(dialog, act, cancel, &TIDD_TRIP_CND::Button1, &TIDD_TRIP_CND::Button2,
                   std::function<void(TIDD_TRIP_CND&, Outcome&)>(
                       [current](TIDD_TRIP_CND& form, Outcome&) {
                           // Runs after OK and before the closing Cancel, so for a refused text
                           // this is the cell the form moved to.
                           if (current)
                               *current = std::to_string(form.StringGrid1->currentRow()) + "," +
                                          std::to_string(form.StringGrid1->currentColumn());
                       }));
}

TEST_F(MachineLimitDialogs, TheDistanceFormShowsOneRowPerPost) {
    mware::TPostInfoTable table = StoredPosts();
    std::vector<std::string> cells;
    int rows = 0;
    RunTrip(
        table, kMillimetre,
        [&](TIDD_TRIP_CND& form) {
            rows = form.StringGrid1->rowCount();
            for (int col = 0; col < TIDD_TRIP_CND::kColumns; ++col)
                cells.push_back(form.CellText(0, col));
            cells.push_back(form.StringGrid1->horizontalHeaderItem(2)->text().toStdString());
        },
        true);
    EXPECT_EQ(rows, 3);
    EXPECT_EQ(cells, (std::vector<std::string>{"1", "T1 drill", "333333.333", "1234.500", "3",
                                               "管理距離 (mm)"}));
}

TEST_F(MachineLimitDialogs, TheDistanceFormTakesOnlyGoodValues) {
    struct Case {
        int row, col;
        const char* typed;
        int metric;
        const char* message; // nullptr: taken
    };
    using T = TIDD_TRIP_CND;
    // Zero is a good distance and a name may hold a comma, while distances and counts below zero
    // are refused.
    const Case cases[] = {
        {0, T::kCut, "0", kMillimetre, nullptr},
        {1, T::kName, "new, name", kMillimetre, nullptr},
        {2, T::kLimit, "100", kInch, nullptr},
        {1, T::kCount, "12", kMillimetre, nullptr},
        {0, T::kCut, "far", kMillimetre, "Error: nan far"},
        {1, T::kLimit, "-1", kMillimetre, "Error: -1 real 0.000..1000000000000.000"},
        {2, T::kCount, "-2", kMillimetre, "Error: -2 int 0..99999999"},
        {2, T::kCount, "x", kMillimetre, "Error: nan x"},
    };
    for (const Case& c : cases) {
        mware::TPostInfoTable table = StoredPosts();
        std::string current;
        const Outcome out = RunTrip(
            table, c.metric,
            [&](TIDD_TRIP_CND& form) {
                form.SetCellText(c.row, c.col, c.typed);
                // A second, good edit in the last row: if another cell is refused this one must
                // not be stored either, even though nothing is wrong with it.
                form.SetCellText(2, T::kName, "edited");
            },
            false, &current);
        const std::string label = std::to_string(c.row) + "," + std::to_string(c.col) + " '" +
                                  c.typed + "'";
        if (!c.message) {
            EXPECT_EQ(out.answer, 1) << label;
            EXPECT_TRUE(out.messages.empty()) << label;
            EXPECT_EQ(table[0].LimitDistance, 1e6 / 3) << label << ": a cell left as shown is kept";
            if (c.row != 2 || c.col != T::kName) {
                EXPECT_EQ(table[2].Name, "edited") << label;
            }
            continue;
        }
        EXPECT_TRUE(out.open_after_ok) << label;
        // The cells are not edits with a focus of their own, so the refused place is told by the
        // current cell and not by out.focused.
        EXPECT_EQ(current, std::to_string(c.row) + "," + std::to_string(c.col)) << label;
        EXPECT_EQ(out.messages, std::vector<std::string>{c.message}) << label;
        EXPECT_EQ(table[2].Name, "") << label << ": nothing stored";
        EXPECT_EQ(table[0].CutDistance, 1234.5) << label;
    }
    mware::TPostInfoTable table = StoredPosts();
    RunTrip(table, kInch, [](TIDD_TRIP_CND& form) {
        // Typed in inch, so 2 is stored as 50.8 mm. The spaces round the name below are cut off.
        form.SetCellText(1, T::kCut, "2");
        form.SetCellText(1, T::kName, "  T2 new ");
    });
    EXPECT_DOUBLE_EQ(table[1].CutDistance, 2 * mware::display_unit_factor(kInch));
    EXPECT_EQ(table[1].Name, "T2 new");
    // Shown in inch and rounded, yet still exactly the stored value, as its cell was not touched.
    EXPECT_EQ(table[0].LimitDistance, 1e6 / 3);
}

TEST_F(MachineLimitDialogs, CancelOnTheDistanceFormChangesNothing) {
    mware::TPostInfoTable table = StoredPosts();
    // Column 3 is the distance cut, 1234.500 in the stored row.
    const Outcome out = RunTrip(
        table, kMillimetre, [](TIDD_TRIP_CND& form) { form.SetCellText(0, 3, "0"); }, true);
    EXPECT_EQ(out.answer, 2);
    EXPECT_EQ(table[0].CutDistance, 1234.5);
}

TEST_F(MachineLimitDialogs, TheCaptionsComeFromTheMachineDialogsCaptionFile) {
    mware::TSoftLimits limits = Stored();
    TSoftLimitDlg1 soft(limits, kMillimetre);
    // Loaded without showing the form; single texts are then looked up in VariableList1 by names
    // such as Millimetre.
    ASSERT_TRUE(soft.LoadCaptions(std::string(QX_SOURCE_DATA_DIR) + "/qxpath_cam_en.ini"));
    EXPECT_EQ(soft.windowTitle().toStdString(), "Soft limits for now");
    EXPECT_EQ(soft.CheckBox1->text().toStdString(), "Test the soft limits");
    EXPECT_EQ(soft.VariableList1.Text("Millimetre"), "Positions in mm");
    mware::TPostInfoTable table = StoredPosts();
    TIDD_TRIP_CND trip(table, 3, kMillimetre);
    ASSERT_TRUE(trip.LoadCaptions(std::string(QX_SOURCE_DATA_DIR) + "/qxpath_cam_en.ini"));
    EXPECT_EQ(trip.windowTitle().toStdString(), "Cutting distance management");
    EXPECT_EQ(trip.VariableList1.Text("C3"), "Distance cut");
    // A file that is not there is reported by the result.
    EXPECT_FALSE(trip.LoadCaptions("/no/such/caption.ini"));
}

} // namespace
