#include "platform/assertion.h"
#include "platform/system_info.h"
#include "platform/user_services.h"
#include "support/scoped_env.h"

#include <gtest/gtest.h>

namespace {

using testing_support::ScopedEnv;

TEST(AssertionDeathTest, ReportsExpressionFileAndLineThenEnds) {
    EXPECT_DEATH(QX_ASSERT(1 + 1 == 3),
                 "Assertion failed: 1 \\+ 1 == 3, file .*services_test\\.cpp, line [0-9]+");
}

TEST(Assertion, PassingCheckDoesNothing) {
    int evaluated = 0;
    QX_ASSERT(++evaluated == 1);
    EXPECT_EQ(evaluated, 1);
}

TEST(UserServices, ScriptedAnswersAreUsedInOrderThenTheCautiousOne) {
    platform::ScriptedUserServices script;
    platform::ScopedUserServices installed(script);
    script.answer_next(platform::IDYES);
    auto& services = platform::user_services();
    EXPECT_EQ(services.message_box("Save?", "Lumora", platform::MB_YESNOCANCEL), platform::IDYES);
    EXPECT_EQ(services.message_box("Save?", "Lumora", platform::MB_YESNOCANCEL),
              platform::IDCANCEL);
    EXPECT_EQ(services.message_box("Go on?", "", platform::MB_YESNO), platform::IDNO);
    services.show_message("Done", "Lumora");
    ASSERT_EQ(script.messages().size(), 4u);
    EXPECT_EQ(script.messages()[3].answer, platform::IDOK);
    EXPECT_EQ(script.messages()[3].flags, platform::MB_OK | platform::MB_ICONINFORMATION);
}

TEST(UserServices, ScopedServiceIsRemovedAgain) {
    platform::UserServices* before = &platform::user_services();
    {
        platform::ScriptedUserServices script;
        platform::ScopedUserServices installed(script);
        EXPECT_EQ(&platform::user_services(), &script);
    }
    EXPECT_EQ(&platform::user_services(), before);
}

TEST(UserServices, ProgressReportsCancelFromTheScript) {
    platform::ScriptedUserServices script;
    script.cancel_at(3);
    script.progress_begin("Outline", 10);
    int position = 0;
    while (!script.progress_cancelled() && position < 10)
        script.progress_step(++position, "");
    script.progress_end();
    EXPECT_EQ(position, 3);
    EXPECT_EQ(script.progress().size(), 5u);
}

TEST(SystemInfo, PrimaryLanguageFromTheLocale) {
    const struct {
        const char* locale;
        int language;
    } cases[] = {{"ja_JP.UTF-8", 17}, {"de_DE.UTF-8", 7}, {"ko_KR", 18},
                 {"en_US.UTF-8", 9},  {"C", 9},           {"", 9}};
    ScopedEnv all("LC_ALL", std::nullopt);
    ScopedEnv messages("LC_MESSAGES", std::nullopt);
    for (const auto& c : cases) {
        ScopedEnv lang("LANG", std::string(c.locale));
        EXPECT_EQ(platform::GetUserPrimaryLangID(), c.language) << c.locale;
    }
    ScopedEnv lang("LANG", "en_US.UTF-8");
    ScopedEnv override_all("LC_ALL", "ja_JP.UTF-8");
    EXPECT_EQ(platform::GetUserPrimaryLangID(), 17);
}

TEST(SystemInfo, LocalTimeFieldsAreInRange) {
    const platform::LocalTime now = platform::local_time_now();
    EXPECT_GE(now.year, 2024);
    EXPECT_TRUE(now.month >= 1 && now.month <= 12);
    EXPECT_TRUE(now.millisecond >= 0 && now.millisecond < 1000);
    EXPECT_FALSE(platform::suite_version().empty());
}

} // namespace
