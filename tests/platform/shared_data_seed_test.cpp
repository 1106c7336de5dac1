#include <gtest/gtest.h>

#include <filesystem>
#include <sys/stat.h>

#include "platform/folders.h"
#include "platform/shared_data_seed.h"
#include "platform/user_services.h"
#include "support/file_contents.h"
#include "support/scoped_env.h"
#include "support/temp_dir.h"
#include "support/write_faults.h"

namespace {

namespace fs = std::filesystem;
using testing_support::file_contents;
using testing_support::write_file;

TEST(SharedDataSeedTest, MissingFilesAreAddedAndTheUsersFilesKept) {
    testing_support::TempDir from;
    testing_support::TempDir to;
    fs::create_directories(from.file("Line/Sub"));
    write_file(from.file("a.ini"), "default a");
    write_file(from.file("Line/b.ini"), "default b");
    write_file(from.file("Line/Sub/tool"), "#!/bin/sh\n");
    ::chmod(from.file("Line/Sub/tool").c_str(), 0755);
    fs::create_directory_symlink("Line", from.file("Linked"));
    write_file(to.file("a.ini"), "the user's a");

    EXPECT_TRUE(platform::seed_folder(from.path(), to.path()));
    EXPECT_EQ(file_contents(to.file("a.ini")), "the user's a");
    EXPECT_EQ(file_contents(to.file("Line/b.ini")), "default b");
    EXPECT_EQ(file_contents(to.file("Linked/b.ini")), "default b");
    EXPECT_FALSE(fs::is_symlink(to.file("Linked"))) << "a link is seeded as a copy";
    EXPECT_NE(fs::status(to.file("Line/Sub/tool")).permissions() & fs::perms::owner_exec,
              fs::perms::none);

    // Seeding again changes nothing the user edited.
    write_file(to.file("Line/b.ini"), "edited");
    EXPECT_TRUE(platform::seed_folder(from.path(), to.path()));
    EXPECT_EQ(file_contents(to.file("Line/b.ini")), "edited");
}

TEST(SharedDataSeedTest, NoSourceCopiesNothingAndAFileInTheWayFails) {
    testing_support::TempDir from;
    testing_support::TempDir to;
    EXPECT_TRUE(platform::seed_folder(from.file("missing"), to.path()));
    EXPECT_TRUE(fs::is_empty(to.path()));

    fs::create_directories(from.file("Line"));
    write_file(from.file("Line/b.ini"), "b");
    write_file(from.file("c.ini"), "c");
    write_file(to.file("Line"), "a file where the folder belongs");
    EXPECT_FALSE(platform::seed_folder(from.path(), to.path()));
    EXPECT_EQ(file_contents(to.file("Line")), "a file where the folder belongs");
    EXPECT_EQ(file_contents(to.file("c.ini")), "c") << "the rest is still seeded";
}

TEST(SharedDataSeedTest, TheSharedDataFolderIsSeededFromTheInstallFolder) {
    testing_support::TempDir install;
    testing_support::TempDir documents;
    fs::create_directories(install.file("shared/DriverX64"));
    write_file(install.file("shared/DriverX64/install-udev-rule"), "script");
    testing_support::ScopedEnv install_dir("QXPATH_INSTALL_DIR", install.path());
    testing_support::ScopedEnv documents_dir("QXPATH_COMMON_DOCUMENTS", documents.path());
    EXPECT_TRUE(platform::seed_shared_data_folder());
    EXPECT_EQ(file_contents(platform::shared_data_folder() + "/DriverX64/install-udev-rule"),
              "script");
    EXPECT_TRUE(fs::is_directory(platform::temp_folder()));
}

// An install folder with the defaults of one machine line and the user's shared data folder.
class SharedDataRepairTest : public ::testing::Test {
protected:
    SharedDataRepairTest() : scoped_(services_) {
        fs::create_directories(install_.file("shared/wb"));
        write_file(install_.file("shared/wb/PROC.SYS"), "[ProcSection]\nType=16\n");
        write_file(install_.file("shared/ConvConditions.ini"), "[Conditions]\nA=1\n");
        write_file(install_.file("shared/empty.ini"), "");
    }
    std::string data(const std::string& name) const {
        return platform::join_path(platform::shared_data_folder(), name);
    }
    const std::vector<platform::ScriptedUserServices::Message>& messages() const {
        return services_.messages();
    }

    testing_support::TempDir install_;
    testing_support::TempDir documents_;
    testing_support::ScopedEnv install_env_{"QXPATH_INSTALL_DIR", install_.path()};
    testing_support::ScopedEnv documents_env_{"QXPATH_COMMON_DOCUMENTS", documents_.path()};
    testing_support::ScopedEnv language_{"LC_ALL", "C"};
    platform::ScriptedUserServices services_;
    platform::ScopedUserServices scoped_;
};

// A nearly full disk once left settings files empty on the first start, and no later start
// noticed. Each copy is whole or not made, and what is missing is told and made next time.
TEST_F(SharedDataRepairTest, ACopyCutShortLeavesNoFileAndIsToldAndALaterStartMakesIt) {
    for (const platform::write_step step : testing_support::kWriteSteps) {
        SCOPED_TRACE(testing_support::write_step_name(step));
        fs::remove_all(documents_.path() + "/Veltris Software");
        services_ = platform::ScriptedUserServices();
        {
            testing_support::WriteFaultAt fault(step);
            EXPECT_FALSE(platform::seed_shared_data_folder());
        }
        EXPECT_FALSE(fs::exists(data("wb/PROC.SYS")));
        EXPECT_FALSE(fs::exists(data("ConvConditions.ini")));
        EXPECT_EQ(std::distance(fs::directory_iterator(data("wb")), {}), 0)
            << "no temporary is left";
        ASSERT_EQ(messages().size(), 1u);
        EXPECT_EQ(messages()[0].text.rfind("The default settings could not all be copied into " +
                                               platform::shared_data_folder() + ":",
                                           0),
                  0u)
            << messages()[0].text;
        EXPECT_NE(messages()[0].text.find(data("wb/PROC.SYS") + ": "), std::string::npos);

        EXPECT_TRUE(platform::seed_shared_data_folder());
        EXPECT_EQ(file_contents(data("wb/PROC.SYS")), "[ProcSection]\nType=16\n");
        EXPECT_EQ(messages().size(), 1u);
    }
}

TEST_F(SharedDataRepairTest, AnEmptySettingsFileIsRestoredFromTheDefaultAfterTheQuestion) {
    ASSERT_TRUE(platform::seed_shared_data_folder());
    write_file(data("wb/PROC.SYS"), "");
    write_file(data("ConvConditions.ini"), "[Conditions]\nA=2\n");
    services_.answer_next(platform::IDYES);
    EXPECT_TRUE(platform::seed_shared_data_folder());
    ASSERT_EQ(messages().size(), 1u);
    EXPECT_EQ(messages()[0].text, "These settings files in " + platform::shared_data_folder() +
                                      " are empty or cannot be read:\n  wb/PROC.SYS\n"
                                      "Restore them from the installed defaults?");
    EXPECT_EQ(messages()[0].flags & platform::MB_BUTTONS_MASK, platform::MB_YESNO);
    EXPECT_EQ(file_contents(data("wb/PROC.SYS")), "[ProcSection]\nType=16\n");
    EXPECT_EQ(file_contents(data("ConvConditions.ini")), "[Conditions]\nA=2\n")
        << "the user's own settings stay";
    EXPECT_EQ(file_contents(data("empty.ini")), "") << "an empty default is no damage";

    // Repaired, the next start asks nothing.
    EXPECT_TRUE(platform::seed_shared_data_folder());
    EXPECT_EQ(messages().size(), 1u);
}

TEST_F(SharedDataRepairTest, ARestoreDeclinedLeavesTheFileAndIsAskedInTheUsersLanguage) {
    ASSERT_TRUE(platform::seed_shared_data_folder());
    write_file(data("wb/PROC.SYS"), "");
    testing_support::ScopedEnv japanese("LC_ALL", "ja_JP.UTF-8");
    services_.answer_next(platform::IDNO);
    EXPECT_FALSE(platform::seed_shared_data_folder());
    ASSERT_EQ(messages().size(), 1u);
    EXPECT_EQ(messages()[0].text, platform::shared_data_folder() +
                                      " の次の設定ファイルが空か、読み込めません:\n  wb/PROC.SYS\n"
                                      "インストールされた既定の設定に戻しますか?");
    EXPECT_EQ(file_contents(data("wb/PROC.SYS")), "");
}

TEST_F(SharedDataRepairTest, ARestoreThatFailsIsToldAndKeepsTheFile) {
    ASSERT_TRUE(platform::seed_shared_data_folder());
    write_file(data("wb/PROC.SYS"), "");
    services_.answer_next(platform::IDYES);
    {
        testing_support::WriteFaultAt fault(platform::write_step::sync);
        EXPECT_FALSE(platform::seed_shared_data_folder());
    }
    ASSERT_EQ(messages().size(), 2u);
    EXPECT_EQ(messages()[1].text.rfind("These settings files in " + platform::shared_data_folder() +
                                           " could not be restored from the defaults:\n"
                                           "  wb/PROC.SYS: ",
                                       0),
              0u)
        << messages()[1].text;
    EXPECT_EQ(file_contents(data("wb/PROC.SYS")), "");
}

} // namespace
