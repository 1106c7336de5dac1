#pragma once

// Date and time texts of the run log, debug drawings and settings files.
//
// Time values are 64-bit seconds since 1970, so that dates after 2038 do not wrap.

#include <cstdint>
#include <cstdio>
#include <string>

struct date_t {
    int32_t year;  // four digits
    int32_t month; // 1 to 12
    int32_t day;
    int32_t weekday; // 0 Sunday to 6 Saturday
    int32_t hour;
    int32_t minute;
    int32_t second;
};

[[nodiscard]] int32_t date_now(date_t* date);
void date_now_date(int32_t* year, int32_t* month, int32_t* day, int32_t* weekday);
void date_now_time(int32_t* hour, int32_t* minute, int32_t* second);
void date_from_time(int64_t seconds, date_t* date);
void date_to_time(const date_t* date, int64_t* seconds);
[[nodiscard]] int32_t date_clear(date_t* date);
int64_t time_now();
// Milliseconds since the system started.
uint32_t tick_now();

// "14:05:09 31-Jan-2024"
void date_text_log_of(const date_t* date, std::string* out);
void date_text_log(std::string* out);
const char* date_text_log_scratch();
// "14:05:09 31-Jan-2024 Wed"
void date_text_log_weekday(std::string* out);
void date_text_print(std::FILE* file, const char* message);
// "2024/01/31 14:05:09"
void date_text_iso(int32_t year, int32_t month, int32_t day, int32_t ignored, int32_t hour,
                   int32_t minute, int32_t second, std::string* out);
const char* date_text_now();
// "2024|01|31|3|14|05|09"
void date_text_fields(int32_t year, int32_t month, int32_t day, int32_t weekday, int32_t hour,
                      int32_t minute, int32_t second, std::string* out);
const char* date_text_fields_scratch(const date_t* date);
void date_parse_fields(const char* text, date_t* date);
// Tokens yyyy, yy, mmm (case follows the pattern), mm, dd, h, m, s; a null pattern gives
// "dd/mm/yyyy".
[[nodiscard]] int32_t date_format(const char* pattern, const date_t* date, std::string* out);
[[nodiscard]] int32_t date_format_now(const char* pattern, std::string* out);

int32_t month_from_name(const char* text, int32_t* month);
[[nodiscard]] int32_t month_name(int32_t month, std::string* out);
int32_t weekday_from_name(const char* text, int32_t* weekday);
[[nodiscard]] int32_t weekday_name(int32_t weekday, std::string* out);
[[nodiscard]] int32_t weekday_name_long(int32_t weekday, std::string* out);

int64_t date_diff(const date_t* a, const date_t* b);
int64_t date_age(const date_t* a);
void date_from_seconds(int64_t seconds, date_t* date);
int32_t date_days_passed(const date_t* a, int32_t n);
int32_t date_days_passed_now(const date_t* a, int32_t n);
int32_t date_hours_passed(const date_t* a, int32_t n);
int32_t date_minutes_passed(const date_t* a, int32_t n);
int32_t date_seconds_passed(const date_t* a, int32_t n);
int32_t date_today_not_after(int32_t year, int32_t month, int32_t day);
int date_compare_day(const date_t* a, const date_t* b);
int date_compare(const date_t* a, const date_t* b);
int date_compare_desc(const date_t* a, const date_t* b);
int32_t date_before(const date_t* a, const date_t* b);
int32_t date_after(const date_t* a, const date_t* b);
int32_t date_outside(const date_t* a, const date_t* b, const date_t* c);
void date_add_months(int32_t ym[2], int32_t n);
void date_sub_months(int32_t ym[2], int32_t n);
[[nodiscard]] int32_t date_week_number(int32_t* week);
int32_t date_pack(const date_t* date);
int32_t date_pack_now();
void date_unpack(int32_t value, date_t* date);
int32_t tick_elapsed_over(uint32_t start, uint32_t limit);
