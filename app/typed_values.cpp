#include "app/typed_values.h"

#include "Utils/message_format.h"
#include "Utils/public_messages.h"
#include "mware/display_units.h"
#include "platform/sysutils.h"
#include "platform/user_services.h"

bool RefuseTypedText(int number, const std::string& text) {
    const mware::TPublicMessages* messages = mware::public_messages();
    const std::string format = messages ? messages->GetMessage(number) : "%s";
    std::string caption;
    if (messages)
        for (const auto& entry : messages->messages)
            if (entry.number == number) {
                caption = entry.caption;
                break;
            }
    platform::user_services().message_box(mware::FormatMessageText(format, {text}), caption,
                                          platform::MB_OK | platform::MB_ICONERROR);
    return false;
}

bool TakePositiveLength(const std::string& shown, const std::string& typed, int metric,
                        double& millimetres) {
    if (typed == shown)
        return true;
    double value = millimetres;
    if (!mware::take_display_length(shown, typed, metric, value) || !(value > 0))
        return RefuseTypedText(kNotAPositiveNumber, typed);
    millimetres = value;
    return true;
}

bool TakeTypedInteger(const std::string& typed, bool empty_keeps, int& value) {
    if (empty_keeps && typed.empty())
        return true;
    int read = 0;
    if (!TryStrToInt(typed, read))
        return RefuseTypedText(kNotAnInteger, typed);
    value = read;
    return true;
}
