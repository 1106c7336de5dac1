#pragma once

// A Lumora installation of its own for one test: the install folder copied from the source
// tree's data/, an empty plug-in folder, the shared data folder seeded from data/shared/, the
// user's language chosen, every message the program shows recorded, and every question of the
// dialog library answered from the test's script (cancelled when the script holds no answer).

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "app/main_window.h"
#include "platform/dialogs/dialogs.h"
#include "platform/user_services.h"
#include "support/scoped_env.h"
#include "support/temp_dir.h"

class ShellFixture {
public:
    explicit ShellFixture(const std::string& language = "C")
        : install_env_("QXPATH_INSTALL_DIR", install()),
          plugin_env_("QXPATH_PLUGIN_DIR", plugins()),
          documents_env_("QXPATH_COMMON_DOCUMENTS", dir_.file("documents")),
          all_env_("LC_ALL", language), messages_env_("LC_MESSAGES", std::nullopt),
          lang_env_("LANG", language), scoped_(services) {
        namespace fs = std::filesystem;
        fs::copy(QX_SOURCE_DATA_DIR, install(), fs::copy_options::recursive);
        fs::create_directories(data());
        fs::create_directories(plugins());
        fs::copy(std::string(QX_SOURCE_DATA_DIR) + "/shared", data(),
                 fs::copy_options::recursive | fs::copy_options::overwrite_existing);
        dialogs::SetScriptedOnly(true);
    }

    std::string install() const { return dir_.file("install"); }
    std::string plugins() const { return dir_.file("plugins"); }
    std::string data() const { return dir_.file("documents/Veltris Software/QX Path"); }
    std::string data_file(const std::string& name) const { return data() + "/" + name; }

    ~ShellFixture() { dialogs::SetScriptedOnly(false); }

    std::unique_ptr<TForm1> NewWindow() { return std::make_unique<TForm1>(nullptr); }

    platform::ScriptedUserServices services;

private:
    testing_support::TempDir dir_;
    testing_support::ScopedEnv install_env_;
    testing_support::ScopedEnv plugin_env_;
    testing_support::ScopedEnv documents_env_;
    testing_support::ScopedEnv all_env_;
    testing_support::ScopedEnv messages_env_;
    testing_support::ScopedEnv lang_env_;
    platform::ScopedUserServices scoped_;
};

// The snap box on "free", so that a point pick takes the point where the test clicks (a fresh
// installation snaps to the grid).
inline void ChooseFreeSnap(TForm1& form) {
    form.ComboBox2->SetItemIndex(2);
    form.ComboBox2Change(form.ComboBox2);
}

// A test of a started main window: its first show has run, the snap box is on "free", and the
// dialog library's script is empty before and after the test.
class StartedWindowTest : public testing::Test {
protected:
    void SetUp() override {
        dialogs::ResetScript();
        form_ = shell_.NewWindow();
        ASSERT_TRUE(form_->FirstShow());
        ChooseFreeSnap(*form_);
    }
    void TearDown() override { dialogs::ResetScript(); }

    ShellFixture shell_;
    std::unique_ptr<TForm1> form_;
};
