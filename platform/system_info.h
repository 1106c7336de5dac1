#pragma once

// The user's language, the local time and the suite's version.

#include <string>

namespace platform {

constexpr int LANG_ENGLISH = 9;
constexpr int LANG_GERMAN = 7;
constexpr int LANG_JAPANESE = 17;
constexpr int LANG_KOREAN = 18;

// The primary language of the user's locale (LC_ALL, LC_MESSAGES, then LANG): 17 Japanese,
// 7 German, 18 Korean, else 9 English.
int GetUserPrimaryLangID();

// Broken-down local time with milliseconds; day_of_week 0 is Sunday.
struct LocalTime {
    int year = 0;
    int month = 0; // 1-12
    int day = 0;   // 1-31
    int day_of_week = 0;
    int hour = 0;
    int minute = 0;
    int second = 0;
    int millisecond = 0;
};

LocalTime local_time_now();

// The suite's version, "major.minor.patch", compiled in from the build.
std::string suite_version();

} // namespace platform
