#include <gtest/gtest.h>

#include <filesystem>
#include <sys/stat.h>

#include "platform/folders.h"
#include "platform/shared_data_seed.h"
#include "support/file_contents.h"
#include "support/scoped_env.h"
#include "support/temp_dir.h"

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

} // namespace
