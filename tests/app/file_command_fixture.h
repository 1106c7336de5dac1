#pragma once

// A started main window for the file commands' tests: its own installation, every message
// recorded, and the file dialogs answering from the test's script.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "shell_fixture.h"
#include "support/file_chooser.h"

class FileCommandFixture : public ::testing::Test {
protected:
    void SetUp() override {
        form = shell.NewWindow();
        ASSERT_TRUE(form->FirstShow());
    }

    // Several files chosen in one open dialog.
    void choose_files(const std::vector<std::string>& files) {
        std::string answer;
        for (const std::string& file : files)
            answer += file + "\n";
        chooser.choose(answer);
    }

    // The text of a message of the table, as the program shows it.
    std::string message(int number) const { return form->Messages->GetMessage(number); }
    std::vector<std::string> message_texts() const {
        std::vector<std::string> out;
        for (const auto& shown : shell.services.messages())
            out.push_back(shown.text);
        return out;
    }

    ShellFixture shell;
    testing_support::ScriptedFileChooser chooser;
    std::unique_ptr<TForm1> form;
};
