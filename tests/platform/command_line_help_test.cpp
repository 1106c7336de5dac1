// The programs' answers to --help and --version: the help in the user's language with every
// option of the program and the two every program has, the version as the build names it,
// printed on the stream given with the exit status 0; any other command line is left to the
// program.
#include "platform/command_line_help.h"
#include "platform/system_info.h"
#include "support/scoped_env.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

using testing_support::ScopedEnv;

const platform::ProgramHelp kViewerHelp{
    "viewer",
    {"[FILE]", "[ファイル]"},
    {"Shows pictures.", "画像を表示します。"},
    {{"--pictures", "DIR", {"show the pictures of DIR", "DIR の画像を表示します"}},
     {"--quiet", "", {"say nothing", "何も言いません"}}},
    {"Ends with its window.", "ウィンドウとともに終わります。"}};

// What the answer wrote, and its status, for a command line.
struct Answer {
    std::optional<int> status;
    std::string printed;
};

Answer answer(std::vector<std::string> arguments) {
    std::vector<char*> argv;
    for (std::string& argument : arguments)
        argv.push_back(argument.data());
    argv.push_back(nullptr);
    std::FILE* out = std::tmpfile();
    Answer result;
    result.status = platform::answer_help_or_version(static_cast<int>(arguments.size()),
                                                     argv.data(), kViewerHelp, out);
    std::rewind(out);
    char buffer[512];
    while (std::fgets(buffer, sizeof buffer, out))
        result.printed += buffer;
    std::fclose(out);
    return result;
}

TEST(CommandLineHelp, TheHelpListsEveryOptionInOneColumnWithTheTwoEveryProgramHas) {
    EXPECT_EQ(platform::help_text(kViewerHelp, false),
              "Usage: viewer [OPTION]... [FILE]\n"
              "Shows pictures.\n"
              "\n"
              "Options:\n"
              "  --pictures DIR  show the pictures of DIR\n"
              "  --quiet         say nothing\n"
              "  --help          show this help and end\n"
              "  --version       show the version and end\n"
              "\n"
              "Ends with its window.\n");
}

TEST(CommandLineHelp, JapaneseHelpTakesTheJapaneseTexts) {
    const std::string text = platform::help_text(kViewerHelp, true);
    EXPECT_EQ(text.rfind("使い方: viewer [オプション] [ファイル]\n画像を表示します。\n", 0), 0u)
        << text;
    EXPECT_NE(text.find("  --pictures DIR  DIR の画像を表示します\n"), std::string::npos) << text;
    EXPECT_NE(text.find("  --help          このヘルプを表示して終了します\n"), std::string::npos)
        << text;
    EXPECT_NE(text.find("\nウィンドウとともに終わります。\n"), std::string::npos) << text;
}

TEST(CommandLineHelp, HelpAndVersionAreAnsweredWhereverTheyStandInTheUsersLanguage) {
    ScopedEnv messages("LC_MESSAGES", std::nullopt);
    ScopedEnv lang("LANG", std::nullopt);
    {
        ScopedEnv all("LC_ALL", "C");
        const Answer help = answer({"viewer", "board.vlt", "--help"});
        EXPECT_EQ(help.status, 0);
        EXPECT_EQ(help.printed, platform::help_text(kViewerHelp, false));
    }
    {
        ScopedEnv all("LC_ALL", "ja_JP.UTF-8");
        EXPECT_EQ(answer({"viewer", "--help"}).printed, platform::help_text(kViewerHelp, true));
    }
    const Answer version = answer({"viewer", "--version"});
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.printed, "viewer (QX Path) " + platform::suite_version() + "\n");
}

TEST(CommandLineHelp, OtherCommandLinesAreLeftToTheProgram) {
    for (const std::vector<std::string>& line : {std::vector<std::string>{"viewer"},
                                                 {"viewer", "--pictures", "/tmp"},
                                                 {"viewer", "-h"},
                                                 {"viewer", "--helpful"},
                                                 {"viewer", "help"}}) {
        const Answer left = answer(line);
        EXPECT_FALSE(left.status.has_value()) << line.back();
        EXPECT_EQ(left.printed, "") << line.back();
    }
}

} // namespace
