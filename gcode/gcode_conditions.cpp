#include "gcode/gcode_conditions.h"

#include "gcode/number_text.h"
#include "mware/settings_fields.h"
#include "platform/ini_file.h"

#include <algorithm>
#include <cctype>

namespace gcode {

namespace {

constexpr const char* kCentre = "centre";

// A length key with its place in the record and the least value it may take (exclusive or
// not).
struct LengthKey {
    const char* key;
    double TGcodeConditions::*field;
    double lowest;
    bool lowest_allowed;
};
constexpr LengthKey kLengthKeys[] = {
    {"SafeZ", &TGcodeConditions::safe_z, 0.0, false},
    {"TravelZ", &TGcodeConditions::travel_z, 0.0, false},
    {"ContourDepth", &TGcodeConditions::contour_depth, 0.0, false},
    {"RoutingDepth", &TGcodeConditions::routing_depth, 0.0, false},
    {"DrillDepth", &TGcodeConditions::drill_depth, 0.0, false},
    {"StepDown", &TGcodeConditions::step_down, 0.0, false},
    {"SpinUpDwell", &TGcodeConditions::spin_up_seconds, 0.0, true},
    {"RapidSpeed", &TGcodeConditions::rapid_speed, 0.0, false},
};

std::string lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

std::string trimmed(const std::string& text) {
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string::npos)
        return "";
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

} // namespace

TGcodeConditions ReadGcodeConditions(const TMemIniFile& ini, const std::string& path) {
    TGcodeConditions conditions;
    const auto value = [&](const char* key) {
        return trimmed(ini.ReadString(gcode_section, key, ""));
    };
    const auto reader = [&](const char* key) {
        return mware::FieldReader(path, gcode_section, key);
    };
    for (const LengthKey& entry : kLengthKeys) {
        const std::string text = value(entry.key);
        if (text.empty())
            continue;
        const double number = reader(entry.key).finite(text);
        if (number < entry.lowest || (number == entry.lowest && !entry.lowest_allowed))
            throw reader(entry.key).located("'" + text + "' must be above " +
                                            NumberText(entry.lowest));
        conditions.*entry.field = number;
    }
    if (conditions.travel_z > conditions.safe_z)
        throw reader("TravelZ").located("the travel height lies above SafeZ");

    if (const std::string dialect = value("Dialect"); !dialect.empty())
        if (!DialectOfKey(dialect, conditions.dialect))
            throw reader("Dialect").located("'" + dialect + "' is none of grbl, linuxcnc, ngc");
    if (const std::string axis = lower(value("MirrorAxis")); !axis.empty()) {
        if (axis != "x" && axis != "y")
            throw reader("MirrorAxis").located("'" + axis + "' is neither X nor Y");
        conditions.mirror_axis = axis == "x" ? TMirrorAxis::X : TMirrorAxis::Y;
    }
    if (const std::string at = lower(value("MirrorAt")); !at.empty() && at != kCentre) {
        conditions.mirror_at_centre = false;
        conditions.mirror_at = reader("MirrorAt").finite(at);
    }
    return conditions;
}

void WriteGcodeConditions(TMemIniFile& ini, const TGcodeConditions& conditions) {
    ini.WriteString(gcode_section, "Dialect", DialectTraits(conditions.dialect).key);
    for (const LengthKey& entry : kLengthKeys)
        ini.WriteString(gcode_section, entry.key, NumberText(conditions.*entry.field));
    ini.WriteString(gcode_section, "MirrorAxis",
                    conditions.mirror_axis == TMirrorAxis::X ? "X" : "Y");
    ini.WriteString(gcode_section, "MirrorAt",
                    conditions.mirror_at_centre ? kCentre : NumberText(conditions.mirror_at));
}

} // namespace gcode
