// The runtime folder of the locks and sockets: used only when it is a folder of this user's own
// with mode 0700, whether $XDG_RUNTIME_DIR names it or it is the fallback in the temporary
// folder, which another user can make first.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/single_instance.h"
#include "support/file_contents.h"
#include "support/scoped_env.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

// Another user than this one, for a folder made in their name (only root can).
constexpr uid_t kOtherUser = 4242;

class RuntimeFolderTest : public ::testing::Test {
protected:
    std::string fallback() const {
        return temp_.file("qxpath-runtime-" + std::to_string(::getuid()));
    }

    testing_support::TempDir temp_;
    testing_support::ScopedEnv tmpdir_{"TMPDIR", temp_.path()};
    testing_support::ScopedEnv runtime_{"XDG_RUNTIME_DIR", std::nullopt};
};

TEST_F(RuntimeFolderTest, WithoutXdgRuntimeDirAPrivateFolderIsMadeInTheTemporaryFolder) {
    EXPECT_EQ(platform::runtime_folder(), fallback());
    struct stat status {};
    ASSERT_EQ(::lstat(fallback().c_str(), &status), 0);
    EXPECT_TRUE(S_ISDIR(status.st_mode));
    EXPECT_EQ(status.st_mode & 07777, 0700u);
    EXPECT_EQ(platform::runtime_folder(), fallback()) << "found again";
}

// What another user could have left in the fallback's place, or what lets others in.
TEST_F(RuntimeFolderTest, AFolderThatIsNotPrivateToTheUserIsRefused) {
    const struct {
        const char* what;
        std::function<bool(const std::string&)> make;
        const char* problem;
    } cases[] = {
        {"open to all",
         [](const std::string& path) {
             return ::mkdir(path.c_str(), 0777) == 0 && ::chmod(path.c_str(), 0777) == 0;
         },
         "mode 0777 instead of 0700"},
        {"readable by the group",
         [](const std::string& path) { return ::mkdir(path.c_str(), 0750) == 0; },
         "mode 0750 instead of 0700"},
        {"a link to a private folder",
         [this](const std::string& path) {
             return ::mkdir(temp_.file("elsewhere").c_str(), 0700) == 0 &&
                    ::symlink(temp_.file("elsewhere").c_str(), path.c_str()) == 0;
         },
         "not a folder"},
        {"a file", [](const std::string& path) { return testing_support::write_file(path, ""); },
         "not a folder"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(temp_.file("elsewhere"));
        fs::remove_all(fallback());
        ASSERT_TRUE(c.make(fallback()));
        const platform::RuntimeFolderCheck check = platform::check_runtime_folder();
        EXPECT_EQ(check.candidate, fallback());
        EXPECT_EQ(check.path, "");
        EXPECT_EQ(check.problem, c.problem);
        EXPECT_EQ(platform::runtime_folder(), "");
    }
}

TEST_F(RuntimeFolderTest, AFolderAnotherUserMadeFirstIsRefused) {
    ASSERT_EQ(::mkdir(fallback().c_str(), 0700), 0);
    if (::chown(fallback().c_str(), kOtherUser, kOtherUser) != 0)
        GTEST_SKIP() << "a folder of another user can be made by root only";
    const platform::RuntimeFolderCheck check = platform::check_runtime_folder();
    EXPECT_EQ(check.path, "");
    EXPECT_EQ(check.problem, "owned by user " + std::to_string(kOtherUser));
}

TEST_F(RuntimeFolderTest, XdgRuntimeDirIsUsedOnlyWhenPrivateAndNeverFallsBack) {
    const std::string own = temp_.file("run");
    ASSERT_EQ(::mkdir(own.c_str(), 0700), 0);
    testing_support::ScopedEnv runtime("XDG_RUNTIME_DIR", own);
    EXPECT_EQ(platform::runtime_folder(), own);

    ASSERT_EQ(::chmod(own.c_str(), 0755), 0);
    const platform::RuntimeFolderCheck check = platform::check_runtime_folder();
    EXPECT_EQ(check.candidate, own);
    EXPECT_EQ(check.path, "");
    EXPECT_EQ(check.problem, "mode 0755 instead of 0700");
    EXPECT_FALSE(fs::exists(fallback()));

    testing_support::ScopedEnv missing("XDG_RUNTIME_DIR", temp_.file("none"));
    EXPECT_EQ(platform::runtime_folder(), "");
}

// The lock and the hand-over socket live in the checked folder only: without one there is
// neither, and nothing is made elsewhere.
TEST_F(RuntimeFolderTest, WithoutAPrivateFolderNoLockOrSocketIsMade) {
    ASSERT_EQ(::mkdir(fallback().c_str(), 0777), 0);
    ASSERT_EQ(::chmod(fallback().c_str(), 0777), 0);
    platform::InstanceLock lock("Veltris Test.lock");
    EXPECT_EQ(lock.Path(), "");
    EXPECT_EQ(lock.Acquire(), platform::InstanceLock::Result::Failed);
    EXPECT_EQ(platform::InstanceListener::Listen("Veltris Test.socket"), nullptr);
    EXPECT_FALSE(platform::SendToInstance("Veltris Test.socket", {"a"}));
    EXPECT_TRUE(fs::is_empty(fallback()));
}

} // namespace
