#pragma once

// The answers of the suite's programs to --help and --version: printed on the standard output
// before the program starts anything else (no window, no instance lock, no display), in the
// user's language, so that a terminal, a package's manual pages and scripts can ask any
// program what it takes.

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

namespace platform {

// A text in the two languages the programs speak.
struct BilingualText {
    const char* english;
    const char* japanese;
};

// One option of a program's command line, as its help lists it.
struct ProgramOption {
    const char* name;     // "--pictures"
    const char* argument; // "DIR", or "" for an option without one
    BilingualText meaning;
};

struct ProgramHelp {
    const char* program;                // the installed file name, "lumora"
    BilingualText arguments;            // what follows the options in the usage line, or empty
    BilingualText summary;              // one line: what the program is
    std::vector<ProgramOption> options; // the program's own; --help and --version are added
    BilingualText notes;                // a closing paragraph, or empty
};

// The whole help text in the language asked for.
std::string help_text(const ProgramHelp& help, bool japanese);
// "<program> (QX Path) <version>".
std::string version_text(const ProgramHelp& help);

// When an argument is --help or --version, prints its answer on out and gives the exit status
// (0); otherwise nothing. The user's locale chooses the language.
std::optional<int> answer_help_or_version(int argc, char** argv, const ProgramHelp& help,
                                          std::FILE* out = stdout);

} // namespace platform
