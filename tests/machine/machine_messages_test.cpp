// Every message the machine layer shows has a text of its own in both languages' files.

#include "Utils/public_messages.h"
#include "machine/result_codes.h"
#include "platform/text_encoding.h"
#include "platform/user_services.h"

#include <gtest/gtest.h>

namespace {

class MachineMessageFiles : public testing::TestWithParam<const char*> {};

TEST_P(MachineMessageFiles, HoldEveryMachineMessage) {
    platform::ScriptedUserServices services;
    platform::ScopedUserServices scope(services);
    mware::TPublicMessages table;
    ASSERT_TRUE(
        table.LoadDefinitionFile(std::string(QX_TEST_DATA_DIR "/../../data/") + GetParam()));
    const std::string fallback = table.GetMessage(mware::TPublicMessages::kFallbackNumber);
    std::vector<int> numbers = {32010, 32012, 32030, 32031, 32032, 32033, 32098,
                                32099, 32101, 32102, 32104, 32105, 32106, 32108,
                                32109, 32110, 40700, 40701, 40710};
    for (int code : {1, -1, -2, -3, -4, -5, -6, -7, -8, -9, -10, -11, -12, -22, -23, -26, -30, -50})
        numbers.push_back(machine::ResultMessageNumber(code));
    for (const int number : numbers) {
        const std::string text = table.GetMessage(number);
        EXPECT_FALSE(text.empty()) << number;
        EXPECT_EQ(text.rfind(fallback, 0), std::string::npos) << number << " has no entry";
        EXPECT_TRUE(platform::is_valid_utf8(text)) << number;
    }
}

INSTANTIATE_TEST_SUITE_P(Languages, MachineMessageFiles,
                         testing::Values("mw_messages_e.def", "mw_messages_j.def"));

} // namespace
