#include "app/typed_values.h"

#include "Utils/message_format.h"
#include "Utils/public_messages.h"
#include "mware/display_units.h"
#include "platform/sysutils.h"
#include "platform/user_services.h"

#include <cmath>

namespace {

bool refuse(int number, const std::vector<mware::TMessageArgument>& arguments,
            const std::string* caption) {
    const mware::TPublicMessages* messages = mware::public_messages();
    const std::string format = messages ? messages->GetMessage(number) : "%s";
    std::string table_caption;
    if (messages)
        for (const auto& entry : messages->messages)
            if (entry.number == number) {
                table_caption = entry.caption;
                break;
            }
    platform::user_services().message_box(mware::FormatMessageText(format, arguments),
                                          caption ? *caption : table_caption,
                                          platform::MB_OK | platform::MB_ICONERROR);
    return false;
}

} // namespace

bool RefuseTypedText(int number, const std::string& text) {
    return refuse(number, {text}, nullptr);
}

bool RefuseTypedValue(int number, const std::vector<mware::TMessageArgument>& arguments) {
    const std::string caption = "Error";
    return refuse(number, arguments, &caption);
}

bool TakeLengthInRange(const std::string& shown, const std::string& typed, int metric,
                       double lower, double upper, double& millimetres) {
    if (typed == shown)
        return true;
    double value = millimetres;
    if (!mware::take_display_length(shown, typed, metric, value) || !std::isfinite(value))
        return RefuseTypedValue(kNotANumber, {typed});
    if (value < lower || value > upper) {
        const double factor = mware::display_unit_factor(metric);
        return RefuseTypedValue(kRealOutOfRange, {typed, lower / factor, upper / factor});
    }
    millimetres = value;
    return true;
}

bool TakeIntegerInRange(const std::string& typed, int lower, int upper, int& value) {
    int read = 0;
    if (!TryStrToInt(typed, read))
        return RefuseTypedValue(kNotANumber, {typed});
    if (read < lower || read > upper)
        return RefuseTypedValue(kIntegerOutOfRange,
                                {typed, static_cast<long long>(lower), static_cast<long long>(upper)});
    value = read;
    return true;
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
