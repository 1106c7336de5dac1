#include "engine/layers/apt_names.h"

#include "engine/base/strings.h"
#include "engine/element/apt_record.h"

namespace {

constexpr const char* kUpper[APT_NAME_COUNT] = {
    "UNDEFINED", "ROUND",   "SQUARE", "RECTANGLE", "TARGET",    "THERMAL",
    "DONUT",     "OCTAGON", "OBLONG", "LASER_ON",  "LASER_OFF", "CUSTOM",
};

constexpr const char* kLower[APT_NAME_COUNT] = {
    "undefined", "round",   "square", "rectangle", "target",    "thermal",
    "donut",     "octagon", "oblong", "laser_on",  "laser_off", "custom",
};

constexpr int32_t kTypes[APT_NAME_COUNT] = {
    APT_NONE,  APT_ROUND,   APT_SQUARE, APT_RECTANGLE, APT_TARGET,    APT_THERMAL,
    APT_DONUT, APT_OCTAGON, APT_OBLONG, APT_LASER_ON,  APT_LASER_OFF, APT_CUSTOM,
};

// Index of the laser-on entry; the types after the classic ones continue behind both switches.
constexpr int32_t kLaserOnIndex = 9;

const char* const* table(const char* const* names, int32_t* count) {
    if (count)
        *count = APT_NAME_COUNT;
    return names;
}

} // namespace

const char* const* apt_names_upper(int32_t* count) {
    return table(kUpper, count);
}

const char* const* apt_names(int32_t* count) {
    return table(kLower, count);
}

int32_t apt_type_by_name(const char* name) {
    for (int32_t i = 0; i < APT_NAME_COUNT; ++i)
        if (str_cmp(kLower[i], name) == 0)
            return kTypes[i];
    return 0;
}

int32_t apt_type_of_index(int32_t index) {
    return index >= 0 && index < APT_NAME_COUNT ? kTypes[index] : 0;
}

int32_t apt_index_of_type(int32_t type) {
    if (type >= APT_ROUND && type <= APT_OBLONG)
        return type;
    if (type == APT_LASER_ON || type == APT_LASER_OFF)
        return kLaserOnIndex + (type - APT_LASER_ON);
    if (type >= APT_CUSTOM && type <= APT_SQUARE_LINE)
        return type + 2;
    return 0;
}
