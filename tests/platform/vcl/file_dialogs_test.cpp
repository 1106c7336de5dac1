// The open and save dialogs: what they ask the chooser, what they keep of its answer, and the
// filter text Qt's file dialog gets.
#include <gtest/gtest.h>

#include "platform/vcl/file_filter_names.h"
#include "support/scoped_env.h"

#include "platform/vcl/file_dialogs.h"
#include "support/file_chooser.h"

namespace {

TEST(FileDialogs, TheChooserSeesTheRequestAndACancelKeepsTheName) {
    testing_support::ScriptedFileChooser chooser;
    TSaveDialog save(nullptr);
    save.InitialDir = "/data";
    save.Filter = "PCB Files *.vlt|*.vlt|All Files *.*|*.*";
    save.FileName = "board.vlt";
    chooser.cancel();
    EXPECT_FALSE(save.Execute());
    EXPECT_EQ(save.FileName, "board.vlt");
    chooser.choose("/data/other.vlt");
    EXPECT_TRUE(save.Execute());
    EXPECT_EQ(save.FileName, "/data/other.vlt");
    ASSERT_EQ(chooser.requests().size(), 2u);
    EXPECT_EQ(chooser.requests()[0].kind, TFileRequest::Save);
    EXPECT_EQ(chooser.requests()[0].initial_dir, "/data");
    EXPECT_EQ(chooser.requests()[0].file_name, "board.vlt");
    EXPECT_TRUE(chooser.requests()[0].overwrite_prompt);

    TOpenDialog open(nullptr);
    EXPECT_FALSE(open.Execute()) << "an empty script cancels instead of opening a window";
    EXPECT_EQ(chooser.requests().back().kind, TFileRequest::Open);
    EXPECT_FALSE(chooser.requests().back().overwrite_prompt);
}

TEST(FileDialogs, FiltersBecomeQtFilters) {
    EXPECT_EQ(QtFileFilter("PCB Files *.vlt|*.vlt|All Files *.*|*.*"),
              "PCB Files *.vlt (*.vlt);;All Files *.* (*)");
    EXPECT_EQ(QtFileFilter("GerBer Files|*.gbr;*.pho"), "GerBer Files (*.gbr *.pho)");
    EXPECT_EQ(QtFileFilter(""), "");
    EXPECT_EQ(QtFileFilter("odd"), "") << "a description without patterns is left out";
}

TEST(FileDialogs, TheFiltersKindsAreNamedInTheUsersLanguage) {
    struct Case {
        const char* label;
        const char* english;
        const char* japanese;
    } const cases[] = {
        {"PCB Files *.vlt", "PCB Files *.vlt", "PCBファイル *.vlt"},
        {"All Files *.*", "All Files *.*", "すべてのファイル *.*"},
        {"Condition Files *.cnd", "Condition Files *.cnd", "条件ファイル *.cnd"},
        {"Part files *.vlpt", "Part files *.vlpt", "部品ファイル *.vlpt"},
        {"Result File *.nrw", "Result File *.nrw", "結果ファイル *.nrw"},
        {"Odd Files", "Odd Files", "Oddファイル"},
        {"テキストファイル (*.txt)", "テキストファイル (*.txt)", "テキストファイル (*.txt)"},
    };
    for (const bool japanese : {false, true}) {
        testing_support::ScopedEnv language("LC_ALL", japanese ? "ja_JP.UTF-8" : "C");
        for (const Case& c : cases)
            EXPECT_EQ(platform::FilterLabelInUserLanguage(c.label),
                      japanese ? c.japanese : c.english)
                << c.label;
    }
    testing_support::ScopedEnv language("LC_ALL", "ja_JP.UTF-8");
    EXPECT_EQ(QtFileFilter("PCB Files *.vlt|*.vlt|All Files *.*|*.*"),
              "PCBファイル *.vlt (*.vlt);;すべてのファイル *.* (*)");
}

} // namespace
