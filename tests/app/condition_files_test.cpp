// The condition files the main window keeps: read at the first show, the artwork apertures on
// the artwork board's template, saved at the end as the user chose, and kept without a
// question when the program ends after a failure.
#include <gtest/gtest.h>

#include <filesystem>

#include "mware/condition_file.h"
#include "platform/dialogs/dialogs.h"
#include "platform/ini_file.h"
#include "shell_fixture.h"
#include "support/file_contents.h"

namespace {

using testing_support::file_contents;
using testing_support::write_file;

// The dialog script is shared by all tests of the process, so it is reset on both sides of each
// one. A queued answer or a recorded dialog left behind would otherwise be counted by the next
// test.
class ConditionFiles : public testing::Test {
protected:
    void SetUp() override { dialogs::ResetScript(); }
    void TearDown() override { dialogs::ResetScript(); }

    // A condition file with one rectangle artwork entry (D-code 400 at list position 4).
    void write_standard_file() {
        // Starting from the defaults keeps the artwork list at its full length; only entry 4 and
        // the first hole differ, so a test can tell this file from the built-in values.
        mware::TMWConditions conditions;
        mware::SetDefaultConditions(conditions);
        conditions.ArtWorks[4].DCode = 400;
        conditions.ArtWorks[4].Division = 2;
        conditions.ArtWorks[4].Width1 = 1.5;
        conditions.ArtWorks[4].Width2 = 0.75;
        conditions.Holes[0] = 0.8;
        int code = 0;
        ASSERT_TRUE(mware::WriteConditionFile(standard_path(), conditions, code));
    }
    std::string standard_path() const { return shell_.data_file("Standard.cnd"); }
    // The two switches are independent: "1" for save with "0" for ask saves without a question,
    // while "1" for both would normally bring up the question.
    void store_switches(const char* save, const char* ask) {
        TMemIniFile ini(shell_.data_file("qxpath.ini"));
        ini.WriteString("SystemDefine", "SAVE_CONDITION_FILES", save);
        ini.WriteString("SystemDefine", "ASK_SAVE_CONDITION_FILES", ask);
        ini.UpdateFile();
    }

    ShellFixture shell_;
};

TEST_F(ConditionFiles, TheFirstShowReadsBothFilesAndHandsTheArtworkToTheTemplates) {
    write_standard_file();
    // The two sections must not be mixed up: FS under [Artwork] has to come back as TIX25Y25,
    // Hole_FS under [Hole] as LAX24Y24, and MO=IN as the inch flag.
    write_file(shell_.data_file("ConvConditions.ini"),
               "[Artwork]\nFS=TIX25Y25\nMO=IN\nIP=NEG\n[Hole]\nHole_FS=LAX24Y24\n");
    auto form = shell_.NewWindow();
    ASSERT_TRUE(form->FirstShow());
    EXPECT_TRUE(shell_.services.messages().empty());
    EXPECT_EQ(form->Conditions.FileName, standard_path());
    EXPECT_EQ(form->Conditions.Holes.at(0), 0.8);
    EXPECT_EQ(mware::FormatStatementText(form->TransCondition.Artwork()), "TIX25Y25");
    EXPECT_TRUE(form->TransCondition.Artwork().inch);
    EXPECT_EQ(mware::FormatStatementText(form->TransCondition.Drill()), "LAX24Y24");

    ASSERT_FALSE(form->CadFolders.empty());
    // The first template takes one aperture for each artwork entry, in the same order, so entry 4
    // is aperture 4 with number 400. Its Division of 2 and sizes 1.5 by 0.75 make it a rectangle.
    const auto& apertures = form->CadFolders.front().apertures;
    ASSERT_EQ(apertures.size(), form->Conditions.ArtWorks.size());
    EXPECT_EQ(apertures[4].number, 400);
    EXPECT_EQ(apertures[4].kind, cutils::apRectangle);
    form->EndProcess();
}

TEST_F(ConditionFiles, MissingFilesStartFromTheDefaultsWithAMessageEach) {
    std::filesystem::remove(standard_path());
    std::filesystem::remove(shell_.data_file("ConvConditions.ini"));
    auto form = shell_.NewWindow();
    ASSERT_TRUE(form->FirstShow());
    // One message for each missing file, the condition file first, and FirstShow still succeeds.
    ASSERT_EQ(shell_.services.messages().size(), 2u);
    EXPECT_NE(shell_.services.messages()[0].text.find("Standard.cnd"), std::string::npos)
        << shell_.services.messages()[0].text;
    EXPECT_NE(shell_.services.messages()[1].text.find("ConvConditions.ini"), std::string::npos)
        << shell_.services.messages()[1].text;
    EXPECT_EQ(form->Conditions.ArtWorks.size(), 300u);
    // The record carries the standard path even though no file was there to read, so a later save
    // knows where to go.
    EXPECT_EQ(form->Conditions.FileName, standard_path());
    EXPECT_EQ(mware::FormatStatementText(form->TransCondition.Artwork()), "LAX34Y34");
    EXPECT_EQ(mware::FormatStatementText(form->TransCondition.Drill()), "LAX23Y23");
    form->EndProcess();
}

TEST_F(ConditionFiles, TheEndSavesChangedConditionsWhenTheUserSaysYes) {
    auto form = shell_.NewWindow();
    ASSERT_TRUE(form->FirstShow());
    form->Conditions.SetHoles({0.6, 1.0});
    // Answer 1 is yes and 0 is no. It must be queued before EndProcess, which asks the question
    // and takes the answer in the same call.
    dialogs::QueueAnswer({1, false, {}});
    form->EndProcess();
    // A single question covers both files.
    ASSERT_EQ(dialogs::ShownDialogs().size(), 1u);
    // Read back from disk into a fresh record, since the form's own record would hold 1.0 whether
    // or not it was saved.
    mware::TMWConditions read;
    int code = 0;
    ASSERT_TRUE(mware::ReadConditionFile(standard_path(), read, code));
    EXPECT_EQ(read.Holes.at(1), 1.0);
    EXPECT_NE(file_contents(shell_.data_file("ConvConditions.ini")).find("Hole_FS=LAX23Y23"),
              std::string::npos);
}

TEST_F(ConditionFiles, NoLeavesTheFilesAndUnchangedConditionsAreNotRewritten) {
    write_standard_file();
    const std::string before = file_contents(standard_path());
    {
        auto form = shell_.NewWindow();
        ASSERT_TRUE(form->FirstShow());
        // The change matters: without it the file would stay the same whatever the answer, and the
        // no would prove nothing.
        form->Conditions.SetHoles({2.0});
        dialogs::QueueAnswer({0, false, {}});
        form->EndProcess();
    }
    EXPECT_EQ(file_contents(standard_path()), before);

    // Yes with nothing changed writes the conversion file only.
    store_switches("1", "0");
    // Removed so that its presence at the end proves this run wrote it.
    std::filesystem::remove(shell_.data_file("ConvConditions.ini"));
    auto form = shell_.NewWindow();
    ASSERT_TRUE(form->FirstShow());
    form->EndProcess();
    // The count runs over both windows, as the script is not reset between them: the one dialog is
    // the question answered with no above, and the second end added none.
    EXPECT_TRUE(dialogs::ShownDialogs().size() == 1u) << "the stored answer is not asked again";
    EXPECT_EQ(file_contents(standard_path()), before);
    EXPECT_TRUE(std::filesystem::exists(shell_.data_file("ConvConditions.ini")));
}

TEST_F(ConditionFiles, AnEndAfterAFailureAsksNothingAndKeepsTheStoredAnswer) {
    // With asking switched on, a normal end would show the question, so the empty dialog list
    // below is due to AbnormalEnd alone.
    store_switches("1", "1");
    const std::string settings_before = file_contents(shell_.data_file("qxpath.ini"));
    auto form = shell_.NewWindow();
    ASSERT_TRUE(form->FirstShow());
    form->ConditionsChanged = true;
    form->AbnormalEnd = true;
    form->EndProcess();
    EXPECT_TRUE(dialogs::ShownDialogs().empty());
    // Compared as whole text, so an end after a failure may not alter the stored switches or
    // anything else in the settings.
    EXPECT_EQ(file_contents(shell_.data_file("qxpath.ini")), settings_before);
    mware::TMWConditions read;
    int code = 0;
    EXPECT_TRUE(mware::ReadConditionFile(standard_path(), read, code));
    EXPECT_NE(file_contents(standard_path()).find("ArtWorkTotal=300"), std::string::npos);
}

TEST_F(ConditionFiles, AStartThatFailsBeforeTheLoadLeavesTheFilesAlone) {
    const std::string before = file_contents(shell_.data_file("ConvConditions.ini"));
    // The variable points to a folder that does not exist and InstallFolder is emptied as well, so
    // no install folder is left to find and FirstShow gives up. Nothing has been read by then, so
    // a save would put values that never came from the files over the user's own.
    testing_support::ScopedEnv no_install("QXPATH_INSTALL_DIR", shell_.data_file("nowhere"));
    auto form = shell_.NewWindow();
    form->InstallFolder.clear();
    EXPECT_FALSE(form->FirstShow());
    EXPECT_TRUE(dialogs::ShownDialogs().empty());
    EXPECT_EQ(file_contents(shell_.data_file("ConvConditions.ini")), before);
}

} // namespace
