// Which files may be trusted to hold code: none that a user other than the owner (this user or
// root) can change, nor one in a folder that others can write, reached by a link or not.

#include <gtest/gtest.h>

#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/file_trust.h"
#include "support/file_contents.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using Problem = platform::FileTrust::Problem;

constexpr uid_t kOtherUser = 4242;

class FileTrustTest : public ::testing::Test {
protected:
    FileTrustTest() {
        fs::create_directories(dir_.file("lib/qxpath"));
        ::chmod(dir_.file("lib").c_str(), 0755);
        ::chmod(dir_.file("lib/qxpath").c_str(), 0755);
        testing_support::write_file(plugin(), "code");
        ::chmod(plugin().c_str(), 0644);
    }
    std::string plugin() const { return dir_.file("lib/qxpath/auxdev.so"); }

    testing_support::TempDir dir_;
};

TEST_F(FileTrustTest, AFileOnlyItsOwnerCanChangeIsTrusted) {
    EXPECT_TRUE(platform::check_file_trust(plugin()).trusted());
    // The temporary folder above is writable by all but sticky: no one else can replace what
    // this user made in it.
    EXPECT_TRUE(
        platform::check_file_trust(dir_.file("lib/./qxpath/../qxpath/auxdev.so")).trusted());
}

TEST_F(FileTrustTest, AFileOrFolderOthersCanWriteIsNamed) {
    const struct {
        std::string place;
        mode_t mode;
        Problem problem;
    } cases[] = {
        {plugin(), 0664, Problem::GroupWritable},
        {plugin(), 0646, Problem::WorldWritable},
        {dir_.file("lib/qxpath"), 0775, Problem::GroupWritable},
        {dir_.file("lib"), 0777, Problem::WorldWritable},
        // A sticky bit does not protect the file itself.
        {plugin(), 01666, Problem::WorldWritable},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.place);
        ASSERT_EQ(::chmod(c.place.c_str(), c.mode), 0);
        const platform::FileTrust trust = platform::check_file_trust(plugin());
        EXPECT_EQ(trust.problem, c.problem);
        EXPECT_EQ(trust.place, c.place);
        ::chmod(c.place.c_str(), c.place == plugin() ? 0644 : 0755);
    }
    EXPECT_TRUE(platform::check_file_trust(plugin()).trusted());
}

// A link is followed: the folder it leads into counts, and so does the one that holds it.
TEST_F(FileTrustTest, ALinkIntoAFolderOthersCanWriteIsNamed) {
    fs::create_directories(dir_.file("shared"));
    ::chmod(dir_.file("shared").c_str(), 0777);
    testing_support::write_file(dir_.file("shared/real.so"), "code");
    ::chmod(dir_.file("shared/real.so").c_str(), 0644);
    fs::create_symlink("../../shared/real.so", dir_.file("lib/qxpath/linked.so"));
    platform::FileTrust trust = platform::check_file_trust(dir_.file("lib/qxpath/linked.so"));
    EXPECT_EQ(trust.problem, Problem::WorldWritable);
    EXPECT_EQ(trust.place, dir_.file("shared"));

    // A folder reached through a link of a trusted folder.
    fs::create_directory_symlink(dir_.file("shared"), dir_.file("lib/via"));
    trust = platform::check_file_trust(dir_.file("lib/via/real.so"));
    EXPECT_EQ(trust.problem, Problem::WorldWritable);
    EXPECT_EQ(trust.place, dir_.file("shared"));

    ::chmod(dir_.file("shared").c_str(), 0755);
    EXPECT_TRUE(platform::check_file_trust(dir_.file("lib/qxpath/linked.so")).trusted());
    EXPECT_TRUE(platform::check_file_trust(dir_.file("lib/via/real.so")).trusted());
}

TEST_F(FileTrustTest, LinksThatDoNotEndOrMissingFilesAreNotTrusted) {
    fs::create_symlink("loop.so", dir_.file("lib/qxpath/loop.so"));
    EXPECT_EQ(platform::check_file_trust(dir_.file("lib/qxpath/loop.so")).problem,
              Problem::TooManyLinks);
    EXPECT_EQ(platform::check_file_trust(dir_.file("lib/qxpath/none.so")).problem,
              Problem::Unreadable);
    EXPECT_EQ(platform::check_file_trust(dir_.file("lib/qxpath")).problem, Problem::NotAFile);
}

TEST_F(FileTrustTest, AFileOfAnotherUserIsNamedWithItsOwner) {
    if (::chown(plugin().c_str(), kOtherUser, kOtherUser) != 0)
        GTEST_SKIP() << "a file of another user can be made by root only";
    const platform::FileTrust trust = platform::check_file_trust(plugin());
    EXPECT_EQ(trust.problem, Problem::OtherOwner);
    EXPECT_EQ(trust.owner, kOtherUser);
    EXPECT_EQ(trust.place, plugin());
}

} // namespace
