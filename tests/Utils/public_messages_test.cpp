/*
 * Checks the message table: how definition lines are parsed, how a number is looked up, and how
 * the text reaches a dialog or the status bar. Dialogs go to scripted user services, which return
 * a prepared answer and record what was shown, so nothing waits for a user. Entry 99997 serves as
 * the fallback for numbers that have no entry. The last group loads the delivered definition files
 * under several locales and looks up a list of numbers in each.
 */
#include "Utils/public_messages.h"

#include "platform/file_io.h"
#include "platform/folders.h"
#include "platform/text_encoding.h"
#include "platform/user_services.h"
#include "support/scoped_env.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

namespace {

using mware::TPublicMessages;
using testing_support::ScopedEnv;
using testing_support::TempDir;

struct Entry {
    int number;
    std::string caption;
    std::string text;
};

// Copies the parsed messages into a plain type that has the comparison and printing the assertions
// need.
std::vector<Entry> parsed(const std::string& contents) {
    std::vector<Entry> entries;
    for (const auto& message : mware::parse_message_definitions(contents))
        entries.push_back({message.number, message.caption, message.text});
    return entries;
}

// Found through the argument's namespace when the vectors are compared, so it has to stay in the
// same namespace as Entry, as does PrintTo, which makes failures readable.
bool operator==(const Entry& a, const Entry& b) {
    return a.number == b.number && a.caption == b.caption && a.text == b.text;
}

void PrintTo(const Entry& e, std::ostream* out) {
    *out << e.number << " [" << e.caption << "] [" << e.text << "]";
}

struct ParseCase {
    const char* name;
    std::string contents;
    std::vector<Entry> expected;
};

class DefinitionFormat : public testing::TestWithParam<ParseCase> {};

TEST_P(DefinitionFormat, ReadsEntriesLineByLine) {
    EXPECT_EQ(parsed(GetParam().contents), GetParam().expected);
}

// Several rows pin down surprising results. Quotes keep a comma in its field but stay in the text,
// and they do not shield a hash, which drops the whole line. Fields are split before a backslash
// can protect a comma, so a\,b gives the caption "a" and the text "\b". In C:\temp the \t turns
// into a tab, while an unknown pair such as \d stays as written. A last line without a line feed
// is lost.
INSTANTIATE_TEST_SUITE_P(
    Lines, DefinitionFormat,
    testing::Values(
        ParseCase{"plain", "1010,Save,Cannot save.\n", {{1010, "Save", "Cannot save."}}},
        ParseCase{"crlf", "1010,Save,Cannot save.\r\n", {{1010, "Save", "Cannot save."}}},
        ParseCase{"last_line_without_feed_is_lost", "1,a,b\n2,c,d", {{1, "a", "b"}}},
        ParseCase{"quoted_comma_stays_with_quotes", "5, \"x,y\",t\n", {{5, " \"x,y\"", "t"}}},
        ParseCase{"blank_after_number_loses_line", "7 ,a,b\n8,c,d\n", {{8, "c", "d"}}},
        ParseCase{"leading_blank_and_sign_in_number", " -9,a,b\n", {{-9, "a", "b"}}},
        ParseCase{"escapes", "1,c,a\\nb\\tc\\rd\\de\\\\bf\n", {{1, "c", "a\nb\tc\rd\\de\\bf"}}},
        ParseCase{"tab_in_a_path", "1,c,C:\\temp\n", {{1, "c", "C:\temp"}}},
        ParseCase{"escape_in_number_field_is_dropped", "1\\2,c,t\n", {{12, "c", "t"}}},
        ParseCase{"escape_does_not_protect_a_comma", "1,a\\,b,c\n", {{1, "a", "\\b"}}},
        ParseCase{
            "hash_inside_quotes_makes_a_comment", "1,c,\"50 # pins\"\n2,c,t\n", {{2, "c", "t"}}},
        ParseCase{"empty_or_zero_number_stores_nothing", ",a,b\n0,a,b\n", {}},
        ParseCase{"fourth_field_is_ignored", "3,a,b,c\n", {{3, "a", "b"}}},
        ParseCase{"missing_fields_are_empty", "4\n5,cap\n", {{4, "", ""}, {5, "cap", ""}}},
        ParseCase{"blanks_are_kept", "6, cap , text \n", {{6, " cap ", " text "}}},
        ParseCase{"shift_jis_is_converted",
                  "1,\x83\x65\x83\x58\x83\x67,x\n", // "テスト" in Shift-JIS
                  {{1, "\xE3\x83\x86\xE3\x82\xB9\xE3\x83\x88", "x"}}}),
    [](const testing::TestParamInfo<ParseCase>& info) { return std::string(info.param.name); });

class MessageTable : public testing::Test {
protected:
    void SetUp() override {
        // Number 1000 appears twice on purpose, to show which entry wins, and 99997 supplies the
        // text for unknown numbers.
        table.messages = mware::parse_message_definitions("1000,Cap,First\n"
                                                          "99997,,Unknown message: \n"
                                                          "1000,Cap,Second\n"
                                                          "2000,Question,Save?\n");
    }
    // The order of these members matters: scope refers to services, so services must be built
    // before it and destroyed after it.
    platform::ScriptedUserServices services;
    platform::ScopedUserServices scope{services};
    TPublicMessages table;
};

// The number is appended to the fallback text only when the lookup fails. Asking for 99997 itself
// is an ordinary hit and returns the bare text.
TEST_F(MessageTable, LooksUpTheFirstEntryAndFallsBackWithTheNumber) {
    EXPECT_EQ(table.GetMessage(1000), "First");
    EXPECT_EQ(table.GetMessage(123), "Unknown message: 123");
    EXPECT_EQ(table.GetMessage(99997), "Unknown message: ");
}

TEST_F(MessageTable, FallbackComesFromTheLastFallbackEntryPassed) {
    // With two fallback entries, a failed search has passed both and uses the later one, while a
    // direct lookup stops at the first. With an empty table there is no fallback either, and the
    // result is an empty string.
    table.messages.emplace_back(99997, "", "Later: ");
    EXPECT_EQ(table.GetMessage(5), "Later: 5");
    EXPECT_EQ(table.GetMessage(99997), "Unknown message: ");
    table.messages.clear();
    EXPECT_EQ(table.GetMessage(5), "");
}

TEST_F(MessageTable, ShowMessageAsksWithTheCallersButtons) {
    // The answer must be queued before the call, because ShowMessage returns it at once.
    services.answer_next(platform::IDNO);
    EXPECT_EQ(table.ShowMessage(2000, platform::MB_YESNO), platform::IDNO);
    ASSERT_EQ(services.messages().size(), 1u);
    EXPECT_EQ(services.messages()[0].text, "Save?");
    EXPECT_EQ(services.messages()[0].caption, "Question");
    EXPECT_EQ(services.messages()[0].flags, platform::MB_YESNO);
}

TEST_F(MessageTable, UnknownNumberShowsTheFallbackWithOkOnly) {
    // IDYES is queued to show that it is not passed on: an unknown number returns 0, and the
    // caller's three buttons are replaced by a single OK.
    services.answer_next(platform::IDYES);
    EXPECT_EQ(table.ShowMessage(4321, platform::MB_YESNOCANCEL), 0);
    ASSERT_EQ(services.messages().size(), 1u);
    EXPECT_EQ(services.messages()[0].text, "Unknown message: 4321");
    EXPECT_EQ(services.messages()[0].caption, "");
    EXPECT_EQ(services.messages()[0].flags, platform::MB_OK);
}

TEST_F(MessageTable, StatusTextGoesToTheThirdPanel) {
    struct Recorder : TPublicMessages::StatusBar {
        void SetPanelText(int panel, const std::string& text) override {
            written.emplace_back(panel, text);
        }
        std::vector<std::pair<int, std::string>> written;
    } bar;
    table.SetStatusText("ignored without a status bar");
    // The table borrows this pointer. The recorder lives on the test's stack and ends before the
    // fixture does, so the bar must not be used once the test body is over.
    table.status_bar = &bar;
    table.SetStatusText("Ready");
    ASSERT_EQ(bar.written.size(), 1u);
    // Panels are counted from 0, so index 2 is the third. The text sent before a bar was set is
    // not delivered later.
    EXPECT_EQ(bar.written[0], std::make_pair(2, std::string("Ready")));
}

TEST_F(MessageTable, MissingFileIsReportedAndKeepsTheOldEntries) {
    TempDir dir;
    const std::string path = dir.file("missing.def");
    EXPECT_FALSE(table.LoadDefinitionFile(path));
    // The path is stored even when loading fails, but the entries are replaced only on success, so
    // the old texts stay available.
    EXPECT_EQ(table.file_name, path);
    EXPECT_EQ(table.GetMessage(1000), "First");
    ASSERT_EQ(services.messages().size(), 1u);
    // Matched letter for letter, path included, so a change to the loader's wording has to be made
    // here too.
    EXPECT_EQ(services.messages()[0].text,
              path + "\nCannot load message definition file.\nAbort this porgram.");
    EXPECT_EQ(services.messages()[0].flags, platform::MB_OK);

    EXPECT_FALSE(table.LoadDefinitionFile(dir.path())); // a folder is no definition file
    EXPECT_EQ(table.GetMessage(1000), "First");
}

TEST_F(MessageTable, LoadReplacesTheEntries) {
    TempDir dir;
    // The file holds neither 1000 nor a fallback entry, so the empty result for 1000 below proves
    // that the old entries are gone, not just hidden behind new ones.
    platform::write_file_atomically(dir.file("m.def"), "# comment\n1,c,Loaded\n");
    EXPECT_TRUE(table.LoadDefinitionFile(dir.file("m.def")));
    EXPECT_EQ(table.messages.size(), 1u);
    EXPECT_EQ(table.GetMessage(1), "Loaded");
    EXPECT_EQ(table.GetMessage(1000), "");
}

// The definition files delivered in the install folder.
class DeliveredFiles : public testing::TestWithParam<const char*> {};

TEST_P(DeliveredFiles, LanguageChoosesTheFileAndEveryUsedNumberHasAText) {
    // Both variables must be set up before the load. Clearing the install folder keeps a value
    // from the developer's own environment out of the test.
    ScopedEnv locale("LC_ALL", GetParam());
    ScopedEnv install("QXPATH_INSTALL_DIR", std::nullopt);
    platform::ScriptedUserServices services;
    platform::ScopedUserServices scope(services);
    TPublicMessages table;
    ASSERT_TRUE(table.LoadForLanguage(QX_TEST_DATA_DIR "/../../data"));
    // True when the locale name begins with "ja". Other languages, German among them, are expected
    // to get the English file.
    const bool japanese = std::string(GetParam()).rfind("ja", 0) == 0;
    EXPECT_EQ(platform::join_path(QX_TEST_DATA_DIR "/../../data",
                                  japanese ? TPublicMessages::kJapaneseFile
                                           : TPublicMessages::kEnglishFile),
              table.file_name);
    for (const int number : {1010, 1052, 1054, 1064, 1065, 99997}) {
        const std::string text = table.GetMessage(number);
        EXPECT_FALSE(text.empty()) << number;
        EXPECT_TRUE(platform::is_valid_utf8(text)) << number;
        // The fallback ends with the number asked for, so finding the digits in the text would
        // mean that the entry is missing.
        EXPECT_EQ(text.find(std::to_string(number)), std::string::npos)
            << number << " has an entry of its own";
    }
    // A failed load would have shown a dialog, so an empty record confirms that the file was read
    // without complaint.
    EXPECT_TRUE(services.messages().empty());
}

INSTANTIATE_TEST_SUITE_P(Languages, DeliveredFiles,
                         testing::Values("ja_JP.UTF-8", "en_US.UTF-8", "de_DE.UTF-8"));

} // namespace
