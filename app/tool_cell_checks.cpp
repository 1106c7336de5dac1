/*
 * Turns the text typed into a tool table cell into a number and tests it against the limits held
 * by the checker. The Parse methods are silent and write their output only when the text is
 * accepted, so a caller's value survives a refusal. The Check methods throw the parsed value away
 * and, on refusal alone, open an error box through refuse(). Speeds and depths are converted to
 * millimetres before the comparison, while the other cell values are plain integers.
 */
#include "app/tool_cell_checks.h"

#include "Utils/message_format.h"
#include "Utils/public_messages.h"
#include "mware/display_units.h"
#include "platform/sysutils.h"
#include "platform/user_services.h"

namespace Usrvcl {

namespace {

constexpr int kOutOfRange = 1082;
constexpr int kNotAnInteger = 1083;
constexpr int kDepthOutOfRange = 40219;

// Both ends count as inside. A NaN fails both comparisons and so is refused.
bool within(double value, double lower, double upper) {
    return lower <= value && value <= upper;
}

mware::TMessageArgument whole(std::int32_t value) {
    return static_cast<long long>(value);
}

// The constant false lets a check be written as parse || refuse(...): the box opens only when the
// parse fails, and the check then returns false. The order of values must follow the conversions
// in the message text.
bool refuse(int number, const std::vector<mware::TMessageArgument>& values,
            const std::string& caption) {
    const mware::TPublicMessages* messages = mware::public_messages();
    // Without a message table the box shows the bare number, such as "1082".
    const std::string format = messages ? messages->GetMessage(number) : std::to_string(number);
    platform::user_services().message_box(mware::FormatMessageText(format, values), caption,
                                          platform::MB_OK | platform::MB_ICONERROR);
    return false;
}

} // namespace

bool TextToInner(const std::string& text, int unit_index, double& millimetres) {
    double value = 0;
    if (!TryStrToFloat(text, value))
        return false;
    // With the inch unit a text of 2 becomes 50.8.
    millimetres = value * mware::display_unit_factor(unit_index);
    return true;
}

bool IsZeroText(const std::string& text) {
    double value = 0;
    // The number is compared, not the characters, so 0.00 counts like 0.
    return TryStrToFloat(text, value) && value == 0;
}

bool TToolCellChecks::ParseSpeed(const std::string& text, double& value) const {
    double speed = 0;
    if (!TextToInner(text, unit_index_, speed) ||
        !within(speed, limits_.SpeedLower, limits_.SpeedUpper))
        return false;
    value = speed;
    return true;
}

bool TToolCellChecks::ParseSpeedOrZero(const std::string& text, double& value) const {
    // Zero is let through before the range test, which would refuse it whenever SpeedLower is
    // above 0.
    if (IsZeroText(text)) {
        value = 0;
        return true;
    }
    return ParseSpeed(text, value);
}

bool TToolCellChecks::ParseSpindle(const std::string& text, std::int32_t& value) const {
    int speed = 0;
    if (!TryStrToInt(text, speed) || !within(speed, limits_.SpindleLower, limits_.SpindleUpper))
        return false;
    value = speed;
    return true;
}

std::int32_t TToolCellChecks::DrillSpindleUpper(double diameter) const {
    // A diameter exactly on the bound still takes the thin limit: with a bound of 3, a 3 mm drill
    // gets the thin one and a 3.1 mm drill the thick one.
    return diameter > limits_.DrillSpindleBound ? limits_.DrillSpindleThick
                                                : limits_.DrillSpindleThin;
}

bool TToolCellChecks::ParseDrillSpindle(const std::string& text, double diameter,
                                        std::int32_t& value) const {
    int speed = 0;
    if (!TryStrToInt(text, speed) ||
        !within(speed, limits_.SpindleLower, DrillSpindleUpper(diameter)))
        return false;
    value = speed;
    return true;
}

bool TToolCellChecks::ParseAtcNo(const std::string& text, std::int32_t& value) const {
    int number = 0;
    if (!TryStrToInt(text, number) || !within(number, limits_.AtcLower, limits_.AtcUpper))
        return false;
    value = number;
    return true;
}

bool TToolCellChecks::ParseDepthOrZero(const std::string& text, double& value) const {
    double depth = 0;
    if (!TextToInner(text, unit_index_, depth))
        return false;
    // A depth of 0 skips the bounds; other depths are tested in millimetres.
    if (depth != 0 && !within(depth, limits_.DepthLower, limits_.DepthUpper))
        return false;
    value = depth;
    return true;
}

bool TToolCellChecks::CheckSpeed(const std::string& text, const std::string& caption) const {
    double value = 0;
    return ParseSpeed(text, value) ||
           refuse(kOutOfRange, {text, whole(limits_.SpeedLower), whole(limits_.SpeedUpper)},
                  caption);
}

bool TToolCellChecks::CheckDescentSpeed(const std::string& text, const std::string& caption) const {
    double value = 0;
    return ParseSpeedOrZero(text, value) ||
           refuse(kOutOfRange, {text, whole(limits_.SpeedLower), whole(limits_.SpeedUpper)},
                  caption);
}

bool TToolCellChecks::CheckSpindle(const std::string& text, const std::string& caption) const {
    std::int32_t value = 0;
    return ParseSpindle(text, value) ||
           refuse(kOutOfRange, {text, whole(limits_.SpindleLower), whole(limits_.SpindleUpper)},
                  caption);
}

bool TToolCellChecks::CheckDrillSpindle(const std::string& text, const std::string& diameter_text,
                                        const std::string& caption) const {
    double diameter = 0;
    // An unreadable diameter leaves 0 here, and the upper limit is then chosen for 0. The same
    // diameter feeds the test and the message, so the box names the limit that was applied.
    TextToInner(diameter_text, unit_index_, diameter);
    std::int32_t value = 0;
    return ParseDrillSpindle(text, diameter, value) ||
           refuse(kOutOfRange,
                  {text, whole(limits_.SpindleLower), whole(DrillSpindleUpper(diameter))}, caption);
}

bool TToolCellChecks::CheckAtcNo(const std::string& text, const std::string& caption) const {
    std::int32_t value = 0;
    return ParseAtcNo(text, value) ||
           refuse(kOutOfRange, {text, whole(limits_.AtcLower), whole(limits_.AtcUpper)}, caption);
}

bool TToolCellChecks::CheckDepth(const std::string& text, const std::string& caption) const {
    double value = 0;
    return ParseDepthOrZero(text, value) ||
           refuse(kDepthOutOfRange, {text, limits_.DepthLower, limits_.DepthUpper}, caption);
}

bool TToolCellChecks::CheckInteger(const std::string& text, const std::string& caption) const {
    int value = 0;
    // Only the form of the text is tested; none of limits_ applies.
    return TryStrToInt(text, value) || refuse(kNotAnInteger, {text}, caption);
}

} // namespace Usrvcl
