#pragma once

// The editing commands' window for a command that asks its parameters in a dialog of the
// dialog library: the dialogs answer from a script (never a window that waits for a user), the
// current layer is the test's layer, and a run checks that the command ends clean.

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "edit_command_driver.h"
#include "edit_command_fixture.h"
#include "platform/dialogs/dialogs.h"

class ScriptedDialogCommandFixture : public EditCommandFixture {
protected:
    explicit ScriptedDialogCommandFixture(const char* action_name) : action_name_(action_name) {}

    void SetUp() override {
        EditCommandFixture::SetUp();
        ASSERT_FALSE(HasFatalFailure());
        action = dynamic_cast<TAction*>(form->FindComponent(action_name_));
        ASSERT_NE(action, nullptr) << action_name_;
        form->TreePanel->currentBoardHandle = board;
        form->TreePanel->currentLayerHandle = layer;
        dialogs::ResetScript();
        dialogs::SetScriptedOnly(true);
    }
    void TearDown() override {
        dialogs::SetScriptedOnly(false);
        dialogs::ResetScript();
        EditCommandFixture::TearDown();
    }

    void Run(EditCommandDriver& user) {
        form->RunAction(action);
        EXPECT_TRUE(user.Finished());
        EXPECT_FALSE(action->Checked);
        EXPECT_TRUE(db().selected_geoms.empty());
    }

    // The next dialog's answer: its result (1 Ok), the texts typed and the check boxes.
    static void Answer(int result, const std::vector<std::string>& texts,
                       const std::vector<int>& checks = {}) {
        dialogs::ScriptedAnswer answer{result, false, texts};
        answer.checks = checks;
        dialogs::QueueAnswer(answer);
    }

    // The texts the dialog showed when the command ran once on everything, cancelled there.
    std::vector<std::string> ShownTexts() {
        dialogs::ResetScript();
        SelectAll();
        Answer(0, {});
        EditCommandDriver user(*form);
        Run(user);
        EXPECT_EQ(dialogs::ShownDialogs().size(), 1u);
        return dialogs::ShownDialogs().empty() ? std::vector<std::string>{}
                                                : dialogs::ShownDialogs()[0].texts;
    }

    // Whether the menus of both languages name the action.
    bool InMenus() {
        for (const char* language : {"ENG", "JPN"}) {
            const std::string menus = shell.install() + "/" + language + "/cad_menus.ami";
            std::ifstream in(menus);
            const std::string text((std::istreambuf_iterator<char>(in)), {});
            if (text.find(std::string(",") + action_name_ + ",") == std::string::npos)
                return false;
        }
        return true;
    }

    TAction* action = nullptr;

private:
    const char* action_name_;
};
