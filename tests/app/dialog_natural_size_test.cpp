// The conversion dialogs open at their natural size in both languages: no control is laid out
// smaller than it needs, so no row is collapsed and no text is cut.

#include <gtest/gtest.h>

#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>

#include <filesystem>

#include "app/artwork_format_dialog.h"
#include "modal_driver.h"

#include "conversion_dialogs.h"
#include "natural_size.h"
#include "screen_pictures.h"
#include "shell_fixture.h"

namespace {

class DialogNaturalSize : public testing::TestWithParam<const char*> {};

TEST_P(DialogNaturalSize, ConversionDialogsShowEveryControlWhole) {
    ShellFixture shell(GetParam());
    std::unique_ptr<TForm1> form = shell.NewWindow();
    ASSERT_TRUE(form->FirstShow());
    int dialogs = 0;
    std::string faults;
    OpenConversionDialogs(form->Registry->Family<ConversionCommands>(), [&](QDialog& dialog) {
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

// The format dialog of a drill load: its format controls whole, the extents of the data shown
// as numbers, and the tool table's sizes whole.
TEST_P(DialogNaturalSize, TheDrillFormatDialogShowsEveryControlAndSizeWhole) {
    const std::string drill = std::string(QX_CORPUS_DIR) +
                              "/kicad/carte_test/drill_inch_keep_zeros/carte_test-PTH.drl";
    if (!std::filesystem::exists(drill))
        GTEST_SKIP() << "corpus not found at " << QX_CORPUS_DIR;
    ShellFixture shell(GetParam());
    std::unique_ptr<TForm1> form = shell.NewWindow();
    ASSERT_TRUE(form->FirstShow());
    bool shown = false;
    ModalDriver<TForm4> user([&](TForm4& dialog) {
        shown = true;
        std::string faults;
        for (const std::string& control : SqueezedControls(dialog))
            faults += control + "\n";
        EXPECT_TRUE(faults.empty()) << faults;
        const bool japanese = std::string(GetParam()).rfind("ja", 0) == 0;
        KeepPicture(dialog, "drill_format_dialog", japanese);
        for (const QLabel* extent : dialog.ExtentLabels) {
            bool number = false;
            extent->text().toDouble(&number);
            EXPECT_TRUE(number) << extent->accessibleName().toStdString() << " shows \""
                                << extent->text().toStdString() << "\"";
        }
        dialog.PageControl1->setCurrentWidget(dialog.TabSheet1);
        EXPECT_TRUE(SqueezedControls(dialog).empty());
        const std::vector<std::string> cut = CutCells(*dialog.StringGrid2);
        EXPECT_TRUE(cut.empty()) << cut.front();
        KeepPicture(dialog, "drill_tool_table", japanese);
        dialog.Button1->click();
    });
    form->PendingOpenFileName = drill;
    form->RunAction(form->Action("FileLoadDrill"));
    EXPECT_TRUE(shown);
    form->EndProcess();
}

INSTANTIATE_TEST_SUITE_P(BothLanguages, DialogNaturalSize, testing::Values("C", "ja_JP.UTF-8"));

} // namespace
