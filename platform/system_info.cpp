/*
 * Answers from the process environment, the system clock and a build constant, keeping no state
 * between calls. A missing or unknown locale counts as English.
 */
#include "platform/system_info.h"

#include "qx_version.h"

#include <cstdlib>
#include <ctime>

namespace platform {

namespace {

std::string locale_name() {
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(variable);
        // A variable set to an empty string counts as unset, so the next one is tried.
        if (value && *value)
            return value;
    }
    return {};
}

} // namespace

int GetUserPrimaryLangID() {
    const std::string name = locale_name();
    // "de_AT.UTF-8" and "de@euro" both give "de"; a name without a separator, such as "C", stays
    // whole.
    const std::string language = name.substr(0, name.find_first_of("_.@"));
    if (language == "ja")
        return LANG_JAPANESE;
    if (language == "de")
        return LANG_GERMAN;
    if (language == "ko")
        return LANG_KOREAN;
    return LANG_ENGLISH;
}

LocalTime local_time_now() {
    timespec now{};
    ::clock_gettime(CLOCK_REALTIME, &now);
    // Seconds and milliseconds come from this single reading, so they belong to the same instant.
    const time_t seconds = now.tv_sec;
    tm parts{};
    ::localtime_r(&seconds, &parts);
    LocalTime time;
    time.year = parts.tm_year + 1900;
    time.month = parts.tm_mon + 1;
    time.day = parts.tm_mday;
    time.day_of_week = parts.tm_wday;
    time.hour = parts.tm_hour;
    time.minute = parts.tm_min;
    time.second = parts.tm_sec;
    time.millisecond = static_cast<int>(now.tv_nsec / 1000000);
    return time;
}

std::string suite_version() {
    return QX_VERSION_STRING;
}

} // namespace platform
