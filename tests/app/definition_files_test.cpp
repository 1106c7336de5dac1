// The grammar of the command, tool-bar and menu definition files.
#include <gtest/gtest.h>

#include "app/definition_files.h"
#include "support/file_contents.h"
#include "support/temp_dir.h"

namespace {

std::vector<TToolBarList> toolbars(const std::string& bytes,
                                   const std::vector<std::string>& suppressed = {}) {
    std::vector<TToolBarList> lists;
    ParseToolBarDefinitions(bytes, suppressed, lists);
    return lists;
}

std::vector<TCommandList> commands(const std::string& bytes) {
    std::vector<TCommandList> lists;
    CommandFileContext context;
    context.plugin_folder = "/opt/qx/plugins";
    ParseCommandDefinitions(bytes, "/opt/qx/ENG", context, lists);
    return lists;
}

std::vector<TMenuBarList> menus(const std::string& bytes) {
    std::vector<TMenuBarList> lists;
    ParseMenuDefinitions(bytes, lists);
    return lists;
}

TEST(DefinitionFiles, ToolBarHeaderAndEntries) {
    const auto lists = toolbars("note before any section\r\n[Bar1]1,30,40\r\nA,0\r\nSEPARATOR,0\r\n"
                                "B,1,9,9,9,9\r\n");
    ASSERT_EQ(lists.size(), 1u);
    EXPECT_EQ(lists[0].Name, "Bar1");
    EXPECT_EQ(lists[0].Header, (std::array<std::int32_t, 5>{1, 30, 40, 16, 16}));
    ASSERT_EQ(lists[0].Buttons.size(), 3u);
    EXPECT_EQ(lists[0].Buttons[1].Name, "SEPARATOR");
    EXPECT_EQ(lists[0].Buttons[2].Name, "B");
    EXPECT_EQ(lists[0].Buttons[2].Number, 1);
}

TEST(DefinitionFiles, QuotesKeepCommasBlanksAndBrackets) {
    const auto lists = toolbars("[Bar]\r\n\"Load, [File]\",5\r\nLoad File,2\r\n");
    ASSERT_EQ(lists[0].Buttons.size(), 2u);
    EXPECT_EQ(lists[0].Buttons[0].Name, "Load, [File]");
    EXPECT_EQ(lists[0].Buttons[0].Number, 5);
    // Blanks outside quotes disappear.
    EXPECT_EQ(lists[0].Buttons[1].Name, "LoadFile");
}

TEST(DefinitionFiles, LineEndsOfEveryKind) {
    // CR LF, a lone CR and a lone LF each end a line.
    for (const std::string& end : std::vector<std::string>{"\r\n", "\r", "\n"}) {
        const auto lists = toolbars("[Bar]" + end + "A,1" + end + "B,2" + end);
        ASSERT_EQ(lists[0].Buttons.size(), 2u) << "line end " << static_cast<int>(end.back());
        EXPECT_EQ(lists[0].Buttons[1].Number, 2);
    }
}

TEST(DefinitionFiles, MalformedNumbersTakeDefaults) {
    const auto lists = toolbars("[Bar]x,,y,z,w\r\nA,12abc\r\nB,99999999999\r\n");
    EXPECT_EQ(lists[0].Header, (std::array<std::int32_t, 5>{0, 0, 0, 16, 16}));
    EXPECT_EQ(lists[0].Buttons[0].Number, 0);
    EXPECT_EQ(lists[0].Buttons[1].Number, 0);
}

TEST(DefinitionFiles, SuppressedAndEmptyNamesAreDropped) {
    const auto lists =
        toolbars("[Bar]\r\nAutoDivideBoard,0\r\n,3\r\nKeep,0\r\n", {"AutoDivideBoard"});
    ASSERT_EQ(lists[0].Buttons.size(), 1u);
    EXPECT_EQ(lists[0].Buttons[0].Name, "Keep");
}

TEST(DefinitionFiles, EmptyBracketsLeaveAnEmptyRecordExceptInMenus) {
    EXPECT_EQ(toolbars("[]\r\nA,0\r\n").size(), 1u);
    EXPECT_TRUE(toolbars("[]\r\nA,0\r\n")[0].Buttons.empty());
    EXPECT_EQ(commands("[]aux.so\r\n1,0\r\n").size(), 1u);
    EXPECT_TRUE(commands("[]aux.so\r\n1,0\r\n")[0].Commands.empty());
    EXPECT_TRUE(menus("[]Menu\r\nMENUITEM,A,B,0\r\n").empty());
}

TEST(DefinitionFiles, ByteFFEndsTheFileAndCompletesTheSection) {
    const auto lists = toolbars(std::string("[Bar]\r\nA,0\r\nB,0") + '\xFF' + "\r\nC,0\r\n[X]\r\n");
    ASSERT_EQ(lists.size(), 1u);
    ASSERT_EQ(lists[0].Buttons.size(), 2u);
    EXPECT_EQ(lists[0].Buttons[1].Name, "B");
}

TEST(DefinitionFiles, CommandSectionsNameTheirActionsAndFiles) {
    const auto lists =
        commands("[aux]auxdev.so\r\n0,0,1,0,a.bmp,Key0,First\r\n1,2,3,4,,Key1,\"Second, part\"\r\n"
                 "2,0\r\n5,,0\r\n");
    ASSERT_EQ(lists.size(), 1u);
    const TCommandList& list = lists[0];
    EXPECT_EQ(list.SectionName, "aux");
    EXPECT_EQ(list.ModulePath, "/opt/qx/plugins/auxdev.so");
    EXPECT_EQ(list.CaptionDefPath, "/opt/qx/ENG/auxdev.def");
    // The line 5,,0 has no parameter and is no command.
    ASSERT_EQ(list.Commands.size(), 3u);
    EXPECT_EQ(list.Commands[0].ActionName, "aux0");
    EXPECT_EQ(list.Commands[1].ActionName, "aux01");
    EXPECT_EQ(list.Commands[2].ActionName, "aux012");
    EXPECT_EQ(list.Commands[1].Param, 2);
    EXPECT_EQ(list.Commands[1].Tag, 3);
    EXPECT_EQ(list.Commands[1].Fourth, 4);
    EXPECT_EQ(list.Commands[1].Caption, "Second, part");
    EXPECT_EQ(list.Commands[0].Bitmap, "a.bmp");
    EXPECT_EQ(list.Commands[0].HelpKeyword, "Key0");
}

TEST(DefinitionFiles, CommandFilesDropTabsAndReadAfterAHeaderComma) {
    // Tabs vanish, also inside quotes; what follows a comma on the header line is an entry.
    const auto lists = commands("[aux]\taux.so,7,1\r\n\"8\t\",0\r\n");
    ASSERT_EQ(lists[0].Commands.size(), 2u);
    EXPECT_EQ(lists[0].ModulePath, "/opt/qx/plugins/aux.so");
    EXPECT_EQ(lists[0].Commands[0].Number, 7);
    EXPECT_EQ(lists[0].Commands[0].Param, 1);
    EXPECT_EQ(lists[0].Commands[1].Number, 8);
}

TEST(DefinitionFiles, MenuEntriesCountOnlyWithACommandNumber) {
    const auto lists = menus("[My Menu]MenuMine,MENUITEM,Top,1\r\n"
                             "MENUITEM,Open,MENUSUBITEM,0\r\nMENUSUBITEM,Sub,Act,\r\n"
                             "MENUSUBITEM,Sub2,Act,3\r\nMENUITEM,-,SEPARATOR,0\r\n");
    ASSERT_EQ(lists.size(), 1u);
    EXPECT_EQ(lists[0].Caption, "MyMenu");
    EXPECT_EQ(lists[0].ComponentName, "MenuMine");
    // The header's further fields form an entry without kind.
    ASSERT_EQ(lists[0].Entries.size(), 4u);
    EXPECT_EQ(lists[0].Entries[0].Kind, "");
    EXPECT_EQ(lists[0].Entries[0].Caption, "MENUITEM");
    EXPECT_EQ(lists[0].Entries[0].Target, "Top");
    EXPECT_EQ(lists[0].Entries[2].Caption, "Sub2");
    EXPECT_EQ(lists[0].Entries[2].Number, 3);
    EXPECT_EQ(lists[0].Entries[3].Target, "SEPARATOR");
}

TEST(DefinitionFiles, MissingFileChangesNothing) {
    testing_support::TempDir dir;
    std::vector<TToolBarList> bars;
    std::vector<TMenuBarList> menu_lists;
    std::vector<TCommandList> command_lists;
    EXPECT_EQ(ReadToolBarDefinitionFile(dir.file("none.atb"), {}, bars), 1);
    EXPECT_EQ(ReadMenuDefinitionFile(dir.file("none.ami"), menu_lists), 1);
    EXPECT_EQ(ReadCommandDefinitionFile(dir.file("none.acl"), {}, command_lists), 1);
    EXPECT_TRUE(bars.empty() && menu_lists.empty() && command_lists.empty());
    testing_support::write_file(dir.file("bars.atb"), "[Bar]\nA,0\n");
    EXPECT_EQ(ReadToolBarDefinitionFile(dir.file("bars.atb"), {}, bars), 0);
    EXPECT_EQ(bars.size(), 1u);
}

} // namespace
