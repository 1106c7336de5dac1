// The system settings form: number checks and the automatic-reading setting it keeps itself.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "Usrvcl/radio_group_box.h"
#include "app/system_settings_dialog.h"
#include "dialog_test_support.h"

namespace {

// Drives TForm22 against a temporary program ini, to see when its four number fields let it close
// and what it then writes. This helper fills those fields, and the modal tests call it from a
// scripted user while ShowModal blocks. The setting is a negated one, so picking item 0 of
// RadioGroup5 stores 0 and item 1 stores 1. Each test has a ScopedProgramIni before it builds the
// form, because loading and saving both go through that file.
void fill_numbers(TForm22& form, const char* range, const char* decimals, const char* count,
                  const char* backup) {
    form.LabeledEdit1->setText(range);
    form.LabeledEdit2->setText(decimals);
    form.LabeledEdit3->setText(count);
    form.LabeledEdit4->setText(backup);
}

TEST(SystemSettingsDialog, ShowsTheAutomaticReadingFromTheSettings) {
    struct Case {
        const char* settings;
        int shown; // 0 "する", 1 "しない"
    };
    // A missing key and the unreadable "maybe" both end at item 1, the same as a stored 1; of
    // these contents only an explicit 0 selects item 0.
    const Case cases[] = {
        {"", 1},
        {"[SystemDefine]\nDO_NOT_AUTO_CADTABLE_READ=1\n", 1},
        {"[SystemDefine]\nDO_NOT_AUTO_CADTABLE_READ=0\n", 0},
        {"[SystemDefine]\nDO_NOT_AUTO_CADTABLE_READ=maybe\n", 1},
    };
    for (const Case& c : cases) {
        ScopedProgramIni ini(c.settings);
        TForm22 form;
        // The form is not shown in this test, so the handler that loads the setting is called
        // directly.
        form.FormShow();
        EXPECT_EQ(form.RadioGroup5->ItemIndex(), c.shown) << c.settings;
        EXPECT_EQ(form.RadioGroup1->Item(0)->text().toStdString(), "する");
        EXPECT_EQ(form.RadioGroup1->Item(1)->text().toStdString(), "しない");
    }
}

TEST(SystemSettingsDialog, DoneNeedsFourIntegersAndWritesTheSettingEveryTime) {
    struct Case {
        const char* what;
        const char* range;
        const char* decimals;
        const char* count;
        const char* backup;
        bool closes;
    };
    const Case cases[] = {
        {"all integers", "7", "3", "40", "10", true},
        {"blank range", "", "3", "40", "10", false},
        {"decimals not a number", "7", "three", "40", "10", false},
        {"count with a fraction", "7", "3", "4.5", "10", false},
        {"backup unit blank", "7", "3", "40", " ", false},
    };
    for (const Case& c : cases) {
        // The file starts with 1 and the user picks item 0, so finding "=0" afterwards proves that
        // this run saved the choice.
        ScopedProgramIni ini("[SystemDefine]\nDO_NOT_AUTO_CADTABLE_READ=1\n");
        TForm22 form;
        ScopedUser user(ScopedUser::For<TForm22>([&](TForm22& shown) {
            fill_numbers(shown, c.range, c.decimals, c.count, c.backup);
            shown.RadioGroup5->Item(0)->click(); // "する": detect automatically
            shown.Button4->click();
            // After a refusal the form is still open, and this click is what ends the modal loop,
            // with result 2.
            if (!c.closes)
                shown.Button5->click(); // the user gives up
        }));
        const int result = form.ShowModal();
        EXPECT_EQ(result, c.closes ? 1 : 2) << c.what;
        const bool written =
            ini.contents().find("DO_NOT_AUTO_CADTABLE_READ=0") != std::string::npos;
        EXPECT_EQ(written, c.closes) << c.what;
    }
}

TEST(SystemSettingsDialog, CancelLeavesTheSettingAndDoneWritesItUnchanged) {
    // The ini starts without the key, so its absence after Cancel shows that nothing was saved,
    // even though the radio button had been changed.
    ScopedProgramIni ini("");
    {
        TForm22 form;
        ScopedUser user(ScopedUser::For<TForm22>([](TForm22& shown) {
            shown.RadioGroup5->Item(0)->click();
            shown.Button5->click();
        }));
        EXPECT_EQ(form.ShowModal(), 2);
        EXPECT_EQ(ini.contents().find("DO_NOT_AUTO_CADTABLE_READ"), std::string::npos);
    }
    TForm22 form;
    // This user leaves the radio group alone. The "=1" expected below is the default that was
    // shown, written although neither the file nor the user supplied it.
    ScopedUser user(ScopedUser::For<TForm22>([](TForm22& shown) {
        fill_numbers(shown, "7", "3", "40", "10");
        shown.Button4->click();
    }));
    EXPECT_EQ(form.ShowModal(), 1);
    EXPECT_NE(ini.contents().find("DO_NOT_AUTO_CADTABLE_READ=1"), std::string::npos);
}

} // namespace
