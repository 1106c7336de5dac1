// The warning before the head is lowered without a running spindle: only OK with the box ticked
// lowers the head; the box cleared, or the window closed by its frame with the box ticked,
// leaves it up. The texts come from the message table of either language.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>

#include "Utils/public_messages.h"
#include "app/spindle_warning_dialog.h"
#include "dialog_test_support.h"

#include <string>

namespace {

TEST(SpindleWarningDialog, OnlyOkWithTheBoxTickedLowersTheHead) {
    struct Case {
        const char* what;
        bool ticked;
        bool ok; // else closed by the frame
        bool lowered;
        int result;
    };
    const Case cases[] = {
        {"OK, ticked", true, true, true, 1},
        {"OK, cleared", false, true, false, 1},
        {"frame, ticked", true, false, false, 2},
        {"frame, cleared", false, false, false, 2},
    };
    for (const Case& c : cases) {
        bool ticked_at_first = true;
        ScopedUser user(ScopedUser::For<TF_WarningMsg>([&](TF_WarningMsg& form) {
            ticked_at_first = form.CheckBox1->isChecked();
            form.CheckBox1->setChecked(c.ticked);
            if (c.ok)
                form.Button1->click();
            else
                form.close();
        }));
        TF_WarningMsg dialog;
        EXPECT_EQ(dialog.ForceHeadDown, 0) << c.what;
        EXPECT_EQ(dialog.ShowModal(), c.result) << c.what;
        EXPECT_EQ(dialog.ForceHeadDown, c.lowered ? 1 : 0) << c.what;
        EXPECT_FALSE(ticked_at_first) << c.what;
        EXPECT_EQ(TF_WarningMsg::AskForceHeadDown(), c.lowered) << c.what;
    }
}

TEST(SpindleWarningDialog, TheTextsAreTheLanguagesMessages) {
    struct Case {
        const char* file;
        const char* caption;
        const char* warning;
        const char* box;
    };
    const Case cases[] = {
        {"mw_messages_e.def", "Warning", "The spindle is not running: the head cannot be lowered.",
         "Lower the head anyway"},
        {"mw_messages_j.def", "警告", "スピンドルが回っていない為、ヘッドを下ろせません。",
         "強制的にヘッドを下ろす"},
    };
    for (const Case& c : cases) {
        mware::TPublicMessages table;
        ASSERT_TRUE(table.LoadDefinitionFile(std::string(QX_SOURCE_DATA_DIR) + "/" + c.file));
        mware::publish_messages(&table);
        const TF_WarningMsg dialog;
        mware::publish_messages(nullptr);
        EXPECT_EQ(dialog.windowTitle().toStdString(), c.caption) << c.file;
        EXPECT_EQ(dialog.Label1->text().toStdString(), c.warning) << c.file;
        EXPECT_EQ(dialog.CheckBox1->text().toStdString(), c.box) << c.file;
    }
}

} // namespace
