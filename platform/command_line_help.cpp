#include "platform/command_line_help.h"

#include "platform/system_info.h"

#include <algorithm>
#include <cstring>

namespace platform {

namespace {

// The options every program answers, listed after its own.
const ProgramOption kHelpOption{
    "--help", "", {"show this help and end", "このヘルプを表示して終了します"}};
const ProgramOption kVersionOption{
    "--version", "", {"show the version and end", "バージョンを表示して終了します"}};

// Option names and arguments are padded to one column; the meaning follows.
constexpr std::size_t kOptionIndent = 2;
constexpr std::size_t kMeaningGap = 2;

const char* in_language(const BilingualText& text, bool japanese) {
    const char* chosen = japanese ? text.japanese : text.english;
    return chosen ? chosen : "";
}

std::string option_column(const ProgramOption& option) {
    std::string column = option.name;
    if (option.argument && *option.argument)
        column += std::string(" ") + option.argument;
    return column;
}

} // namespace

std::string help_text(const ProgramHelp& help, bool japanese) {
    std::vector<ProgramOption> options = help.options;
    options.push_back(kHelpOption);
    options.push_back(kVersionOption);
    std::size_t width = 0;
    for (const ProgramOption& option : options)
        width = std::max(width, option_column(option).size());

    std::string text = japanese ? "使い方: " : "Usage: ";
    text += std::string(help.program) + (japanese ? " [オプション]" : " [OPTION]...");
    const std::string arguments = in_language(help.arguments, japanese);
    if (!arguments.empty())
        text += " " + arguments;
    text += "\n" + std::string(in_language(help.summary, japanese)) + "\n\n";
    text += japanese ? "オプション:\n" : "Options:\n";
    for (const ProgramOption& option : options) {
        const std::string column = option_column(option);
        text += std::string(kOptionIndent, ' ') + column +
                std::string(width - column.size() + kMeaningGap, ' ') +
                in_language(option.meaning, japanese) + "\n";
    }
    const std::string notes = in_language(help.notes, japanese);
    if (!notes.empty())
        text += "\n" + notes + "\n";
    return text;
}

std::string version_text(const ProgramHelp& help) {
    return std::string(help.program) + " (QX Path) " + suite_version() + "\n";
}

std::optional<int> answer_help_or_version(int argc, char** argv, const ProgramHelp& help,
                                          std::FILE* out) {
    for (int i = 1; i < argc; ++i) {
        std::string answer;
        if (std::strcmp(argv[i], "--help") == 0)
            answer = help_text(help, GetUserPrimaryLangID() == LANG_JAPANESE);
        else if (std::strcmp(argv[i], "--version") == 0)
            answer = version_text(help);
        else
            continue;
        std::fputs(answer.c_str(), out);
        std::fflush(out);
        return 0;
    }
    return std::nullopt;
}

} // namespace platform
