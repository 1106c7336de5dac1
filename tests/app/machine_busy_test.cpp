// The machine-busy flag: set, it takes the suspend lock, cleared, it lets it go; a lock that
// cannot be had leaves the flag set and says so in the process log.

#include <gtest/gtest.h>

#include "app/machine_busy.h"
#include "app/process_log.h"
#include "platform/folders.h"
#include "platform/vcl/suspend_inhibitor.h"
#include "support/scoped_env.h"
#include "support/temp_dir.h"

#include <fstream>
#include <sstream>

namespace {

// The recording inhibitor is handed over to SetSuspendInhibitor, so it writes what happens to it
// into a LockRecord that the fixture keeps and the tests read. SetMachineBusy, called directly or
// through TMachineBusyScope, leads to Acquire and Release. With grant false, Acquire gives an
// error text, which the second test looks for in the process log.
struct LockRecord {
    int acquired = 0;
    int released = 0;
    bool held = false;
    std::string why;
};

class RecordingInhibitor : public platform::SuspendInhibitor {
public:
    RecordingInhibitor(LockRecord& record, bool grant) : record_(record), grant_(grant) {}
    bool Acquire(const std::string& why, std::string& error) override {
        ++record_.acquired;
        record_.why = why;
        // The attempt is already counted when it is refused, and held stays false.
        if (!grant_) {
            error = "no system bus: test";
            return false;
        }
        record_.held = true;
        return true;
    }
    void Release() override {
        ++record_.released;
        record_.held = false;
    }
    bool Held() const override { return record_.held; }

private:
    LockRecord& record_;
    bool grant_;
};

class MachineBusyFlag : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(platform::ensure_shared_data_folder()); }
    // The flag is global. It is cleared while the recording inhibitor is still in place, and that
    // inhibitor goes before the record it refers to.
    void TearDown() override {
        SetMachineBusy(false);
        SetSuspendInhibitor(nullptr);
    }
    std::string Log() const {
        std::ifstream in(ProcessLogPath());
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }
    testing_support::TempDir documents_;
    // Needs the path of documents_, so it must stay declared after it.
    testing_support::ScopedEnv env_{"QXPATH_COMMON_DOCUMENTS", documents_.path()};
    LockRecord record_;
};

TEST_F(MachineBusyFlag, HoldsTheSuspendLockWhileTheMachineIsDriven) {
    SetSuspendInhibitor(std::make_unique<RecordingInhibitor>(record_, true));
    {
        TMachineBusyScope busy;
        EXPECT_TRUE(MachineBusy);
        EXPECT_TRUE(record_.held);
        EXPECT_EQ(record_.why, "The machine is working");
    }
    EXPECT_FALSE(MachineBusy);
    EXPECT_FALSE(record_.held);
    EXPECT_EQ(record_.acquired, 1);
    EXPECT_EQ(Log().find("suspend"), std::string::npos) << Log();
}

TEST_F(MachineBusyFlag, ALockThatCannotBeHadIsLoggedAndTheWorkGoesOn) {
    SetSuspendInhibitor(std::make_unique<RecordingInhibitor>(record_, false));
    SetMachineBusy(true);
    EXPECT_TRUE(MachineBusy);
    EXPECT_FALSE(record_.held);
    EXPECT_NE(Log().find("system suspend not blocked: no system bus: test"), std::string::npos)
        << Log();
    // Clears the flag although no lock was ever held.
    SetMachineBusy(false);
    EXPECT_FALSE(MachineBusy);
}

} // namespace
