#pragma once

// Shared by the tests of the CAD dialogs: a settings file the dialogs' settings calls read and
// write while the test lives, and a runner that plays the user of every modal show.

#include <string>

#include "Usrvcl/modal_runner.h"
#include "mware/program_ini.h"
#include "support/file_contents.h"
#include "support/temp_dir.h"

#include <fstream>

// The program settings: a file with the given text, named to the settings calls.
class ScopedProgramIni {
public:
    explicit ScopedProgramIni(const std::string& text) : path_(folder_.file("settings.ini")) {
        std::ofstream(path_) << text;
        mware::SetProgramIniFile(path_);
    }
    ~ScopedProgramIni() { mware::SetProgramIniFile(""); }

    std::string contents() const { return testing_support::file_contents(path_); }
    const std::string& path() const { return path_; }

private:
    testing_support::TempDir folder_;
    std::string path_;
};

// While alive, each modal show is handed to the action, which answers for the user; the show
// returns the result the dialog was closed with (0 when it stayed open).
class ScopedUser {
public:
    template <class Dialog, class Action> static Usrvcl::TModalRunner For(Action act) {
        return [act](QDialog& shown) {
            act(dynamic_cast<Dialog&>(shown));
            return shown.isVisible() ? 0 : shown.result();
        };
    }
    explicit ScopedUser(Usrvcl::TModalRunner runner)
        : previous_(Usrvcl::SetModalRunner(std::move(runner))) {}
    ~ScopedUser() { Usrvcl::SetModalRunner(previous_); }

private:
    Usrvcl::TModalRunner previous_;
};
