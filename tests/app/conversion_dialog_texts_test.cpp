// The layer-type choices of the isolation, outline and hatching dialogs, opened through their
// commands in both languages: every entry of every choice list has its text.

#include <gtest/gtest.h>

#include <QComboBox>
#include <QDialog>

#include "app/contour_param_dialog.h"
#include "app/hatching_condition_dialog.h"
#include "conversion_dialogs.h"
#include "shell_fixture.h"

namespace {

struct Opened {
    int dialogs = 0;
    int lists = 0;
    std::vector<std::string> empty_entries; // "dialog / list #n / entry #k"
};

// Shows the dialog so that its layer rows are built, notes every empty entry, and cancels.
int LookAndCancel(QDialog& dialog, Opened& opened) {
    dialog.show();
    ++opened.dialogs;
    for (QComboBox* box : dialog.findChildren<QComboBox*>()) {
        ++opened.lists;
        for (int k = 0; k < box->count(); ++k)
            if (box->itemText(k).trimmed().isEmpty())
                opened.empty_entries.push_back(dialog.metaObject()->className() + std::string(" ") +
                                               box->objectName().toStdString() + " entry " +
                                               std::to_string(k));
    }
    dialog.hide();
    return QDialog::Rejected;
}

class ConversionDialogTexts : public testing::TestWithParam<const char*> {};

TEST_P(ConversionDialogTexts, EveryChoiceListEntryHasItsText) {
    ShellFixture shell(GetParam());
    std::unique_ptr<TForm1> form = shell.NewWindow();
    ASSERT_TRUE(form->FirstShow());
    Opened opened;
    OpenConversionDialogs(form->Registry->Family<ConversionCommands>(), [&](QDialog& dialog) {
        if (dynamic_cast<TForm9*>(&dialog) || dynamic_cast<TForm21*>(&dialog))
            return LookAndCancel(dialog, opened);
        return static_cast<int>(QDialog::Rejected);
    });
    form->EndProcess();
    EXPECT_EQ(opened.dialogs, 3);
    EXPECT_GT(opened.lists, 6) << "the layer rows of the template boards";
    EXPECT_TRUE(opened.empty_entries.empty()) << opened.empty_entries.front();
}

INSTANTIATE_TEST_SUITE_P(BothLanguages, ConversionDialogTexts,
                         testing::Values("C", "ja_JP.UTF-8"));

} // namespace
