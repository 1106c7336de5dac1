#pragma once

// Where a road begins: the installed tree of this build (the ctest fixture "road.install"
// installs it once per build) and, for each test, a user's fresh home: an empty folder for the
// shared data (QXPATH_COMMON_DOCUMENTS), a private runtime folder (XDG_RUNTIME_DIR), a home
// folder and a work folder for the user's own files.

#include <ostream>
#include <string>

#include "support/temp_dir.h"

namespace road {

// The install prefix of the road tests; bin/, lib/ and share/qxpath below it.
std::string Prefix();
// An installed program, prefix/bin/name.
std::string InstalledProgram(const std::string& name);
// True when the fixture installed the tree (its programs are there).
bool PrefixInstalled();

// The language a road runs in.
struct Language {
    const char* locale; // LANG of the programs
    bool japanese;
    const char* name; // for the test's name
};
inline constexpr Language kEnglish{"en_US.UTF-8", false, "English"};
inline constexpr Language kJapanese{"ja_JP.UTF-8", true, "Japanese"};
inline constexpr Language kLanguages[] = {kEnglish, kJapanese};

// A language in a test's messages, by its name.
inline void PrintTo(const Language& language, std::ostream* out) {
    *out << language.name;
}

class RoadHome {
public:
    RoadHome();
    RoadHome(const RoadHome&) = delete;
    RoadHome& operator=(const RoadHome&) = delete;

    // The common documents folder the programs are pointed at; empty at the start.
    std::string Documents() const { return root_.file("documents"); }
    // The shared data folder the programs make and fill below it.
    std::string SharedData() const;
    std::string Runtime() const { return root_.file("runtime"); }
    std::string Home() const { return root_.file("home"); }
    // The user's own files (boards, documents saved).
    std::string Work() const { return root_.file("work"); }
    std::string WorkFile(const std::string& name) const { return Work() + "/" + name; }
    // The programs' output, one file per start.
    std::string Logs() const { return root_.file("logs"); }
    const std::string& Root() const { return root_.path(); }

private:
    testing_support::TempDir root_;
};

} // namespace road
