/*
 * Turns message numbers into filled texts and boxes, and uses them to warn when a Z level exceeds
 * the soft limit.
 */
#include "machine/machine_messages.h"

#include "Utils/public_messages.h"
#include "machine/machine_state.h"
#include "platform/user_services.h"

namespace machine {

std::string MessageText(int number, const std::vector<mware::TMessageArgument>& arguments) {
    const mware::TPublicMessages* table = mware::public_messages();
    const std::string format =
        table ? table->GetMessage(number) : "Message " + std::to_string(number);
    return mware::FormatMessageText(format, arguments);
}

int ShowNumbered(int number, const std::vector<mware::TMessageArgument>& arguments,
                 const std::string& caption, unsigned flags) {
    return platform::user_services().message_box(MessageText(number, arguments), caption, flags);
}

// A limit of 0 or less turns the test off, and a level equal to the limit passes. With a limit of
// 10000, level 10001 warns and yields the replacement, which is not tested itself.
std::int32_t WithinZSoftLimit(std::int32_t level, std::int32_t replacement) {
    const std::int32_t limit = MachineState().SoftLimits().ZSLimit;
    if (limit <= 0 || level <= limit)
        return level;
    ShowNumbered(32031, {static_cast<long long>(level), static_cast<long long>(limit)}, "Warning",
                 platform::MB_OK | platform::MB_ICONWARNING);
    return replacement;
}

} // namespace machine
