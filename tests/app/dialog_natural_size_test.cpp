// The conversion dialogs open at their natural size in both languages: no control is laid out
// smaller than it needs, so no row is collapsed and no text is cut.

#include <gtest/gtest.h>

#include <QDialog>

#include "conversion_dialogs.h"
#include "natural_size.h"
#include "shell_fixture.h"

namespace {

class DialogNaturalSize : public testing::TestWithParam<const char*> {};

TEST_P(DialogNaturalSize, ConversionDialogsShowEveryControlWhole) {
    ShellFixture shell(GetParam());
    std::unique_ptr<TForm1> form = shell.NewWindow();
    ASSERT_TRUE(form->FirstShow());
    int dialogs = 0;
    std::string faults;
    OpenConversionDialogs(*form, [&](QDialog& dialog) {
        dialog.show();
        ++dialogs;
        for (const std::string& control : SqueezedControls(dialog))
            faults += dialog.windowTitle().toStdString() + ": " + control + "\n";
        dialog.hide();
        return static_cast<int>(QDialog::Rejected);
    });
    form->EndProcess();
    EXPECT_GE(dialogs, 3);
    EXPECT_TRUE(faults.empty()) << faults;
}

INSTANTIATE_TEST_SUITE_P(BothLanguages, DialogNaturalSize, testing::Values("C", "ja_JP.UTF-8"));

} // namespace
