#include "Utils/stringutils.h"

#include "platform/file_io.h"
#include "platform/folders.h"
#include "platform/system_info.h"
#include "support/file_contents.h"
#include "support/scoped_env.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <list>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using testing_support::file_contents;
using testing_support::ScopedEnv;
using testing_support::TempDir;

struct Setting {
    std::string first, second, third;
};

TEST(IniTriples, ReadFillsEveryRequestAndEmptiesMissingOnes) {
    TempDir dir;
    platform::write_file_atomically(dir.file("a.ini"), "[Study]\nDEBUG=1\n[Dirs]\nLast=/tmp/x\n");
    std::list<Setting> requests = {
        {"study", "debug", "stale"}, {"Dirs", "LAST", ""}, {"Dirs", "Missing", "stale"}};
    cutils::ReadIniTriples(dir.file("a.ini"), requests);
    auto it = requests.begin();
    EXPECT_EQ((it++)->third, "1");
    EXPECT_EQ((it++)->third, "/tmp/x");
    EXPECT_EQ(it->third, "");

    std::vector<Setting> from_missing_file = {{"Study", "DEBUG", "stale"}};
    cutils::ReadIniTriples(dir.file("none.ini"), from_missing_file);
    EXPECT_EQ(from_missing_file[0].third, "");
}

TEST(IniTriples, WriteKeepsOtherSectionsAndCreatesMissingFiles) {
    TempDir dir;
    platform::write_file_atomically(dir.file("a.ini"), "; kept\n[Keep]\nA=1\n[Study]\nDEBUG=0\n");
    const std::vector<Setting> requests = {{"Study", "DEBUG", "2"}, {"New", "Key", "v"}};
    cutils::WriteIniTriples(dir.file("a.ini"), requests);
    EXPECT_EQ(file_contents(dir.file("a.ini")),
              "; kept\n[Keep]\nA=1\n[Study]\nDEBUG=2\n[New]\nKey=v\n");

    cutils::WriteIniTriples(dir.file("fresh.ini"), requests);
    std::vector<Setting> back = {{"New", "Key", ""}};
    cutils::ReadIniTriples(dir.file("fresh.ini"), back);
    EXPECT_EQ(back[0].third, "v");
}

TEST(IniTriples, WriteSkipsFilesThatCannotBeCreated) {
    TempDir dir;
    const std::vector<Setting> requests = {{"S", "K", "new"}};
    EXPECT_NO_THROW(cutils::WriteIniTriples(dir.file("no/such/folder/a.ini"), requests));
    EXPECT_FALSE(platform::file_exists(dir.file("no/such/folder/a.ini")));
}

TEST(IniTriples, WriteSkipsProtectedFiles) {
    if (::geteuid() == 0)
        GTEST_SKIP() << "file permissions do not bind the superuser";
    TempDir dir;
    const std::string protected_file = dir.file("ro.ini");
    platform::write_file_atomically(protected_file, "[S]\nK=old\n");
    ::chmod(protected_file.c_str(), 0444);
    const std::vector<Setting> requests = {{"S", "K", "new"}};
    EXPECT_NO_THROW(cutils::WriteIniTriples(protected_file, requests));
    EXPECT_EQ(file_contents(protected_file), "[S]\nK=old\n");
}

TEST(Registry, AppPathsAnswersTheInstallFolder) {
    TempDir dir;
    ScopedEnv install("QXPATH_INSTALL_DIR", dir.path());
    const std::string key = "Software\\Microsoft\\Windows\\CurrentVersion\\App Paths\\qxpath.exe";
    std::string out = "untouched";
    EXPECT_TRUE(
        cutils::ReadRegistryString(cutils::HKEY_LOCAL_MACHINE_INDEX, key, "Path", out, false));
    EXPECT_EQ(out, dir.path());
    EXPECT_TRUE(cutils::ReadRegistryString(2,
                                           "\\SOFTWARE\\microsoft\\Windows\\CurrentVersion\\"
                                           "App Paths\\QXPATH.EXE",
                                           "path", out, false));
    EXPECT_EQ(out, dir.path());
    EXPECT_TRUE(cutils::ReadRegistryString(2, key, "Other", out, false));
    EXPECT_EQ(out, "");
}

TEST(Registry, OtherKeysAndRootsCannotBeOpened) {
    std::string out = "untouched";
    EXPECT_FALSE(cutils::ReadRegistryString(5, "Software\\Any", "Path", out, true));
    EXPECT_FALSE(cutils::ReadRegistryString(-1, "Software\\Any", "Path", out, true));
    EXPECT_FALSE(cutils::ReadRegistryString(1, "Software\\Any", "Path", out, false));
    EXPECT_EQ(out, "untouched");
    EXPECT_TRUE(cutils::ReadRegistryString(1, "Software\\Any", "Path", out, true));
    EXPECT_EQ(out, "");
}

TEST(CommonDocuments, FollowsThePlatformFolder) {
    ScopedEnv documents("QXPATH_COMMON_DOCUMENTS", "/srv/shared/");
    EXPECT_EQ(cutils::GetCommonDocumentsFolder(), "/srv/shared");
}

TEST(VersionStrings, AppendsTwelveEntriesForAnExistingFile) {
    TempDir dir;
    platform::write_file_atomically(dir.file("lumora"), "");
    std::vector<std::string> versions;
    ASSERT_TRUE(cutils::GetFileVersionStrings(dir.file("lumora"), versions));
    ASSERT_EQ(versions.size(), 12u);
    EXPECT_EQ(versions[5], platform::suite_version()); // ProductVersion
    EXPECT_EQ(versions[9], platform::suite_version()); // FileVersion
    EXPECT_EQ(versions[8], "-");                       // PrivateBuild
    EXPECT_EQ(versions[10], "lumora");                 // OriginalFilename
}

TEST(VersionStrings, MissingFileAppendsNothing) {
    std::vector<std::string> versions;
    EXPECT_FALSE(cutils::GetFileVersionStrings("/no/such/file", versions));
    versions = {"kept"};
    EXPECT_TRUE(cutils::GetFileVersionStrings("/no/such/file", versions));
    EXPECT_EQ(versions.size(), 1u);
}

} // namespace
