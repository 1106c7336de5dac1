#include "engine/base/dates.h"

#include "engine/base/fields.h"
#include "engine/base/number_text.h"
#include "engine/base/status.h"
#include "engine/base/strings.h"

#include <cstdio>
#include <ctime>

namespace {

constexpr const char* month_names[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                       "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
constexpr const char* weekday_names[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
constexpr const char* weekday_long_names[] = {"SUNDAY",   "MONDAY", "TUESDAY", "WEDNESDAY",
                                              "THURSDAY", "FRIDAY", "SATURDAY"};

template <typename... Args> std::string format(const char* pattern, Args... args) {
    char text[256];
    std::snprintf(text, sizeof text, pattern, args...);
    return text;
}

const char* name_or_illegal(const char* const* names, int32_t count, int32_t index) {
    return index >= 0 && index < count ? names[index] : "Illegal";
}

void from_tm(const std::tm& t, date_t* date) {
    date->year = t.tm_year < 70 ? t.tm_year + 2000 : t.tm_year + 1900;
    date->month = t.tm_mon + 1;
    date->day = t.tm_mday;
    date->weekday = t.tm_wday;
    date->hour = t.tm_hour;
    date->minute = t.tm_min;
    date->second = t.tm_sec;
}

int64_t to_time(const date_t& date) {
    std::tm t{};
    t.tm_year = date.year - 1900;
    t.tm_mon = date.month - 1;
    t.tm_mday = date.day;
    t.tm_hour = date.hour;
    t.tm_min = date.minute;
    t.tm_sec = date.second;
    t.tm_isdst = -1;
    return static_cast<int64_t>(std::mktime(&t));
}

date_t now() {
    date_t date{};
    (void)date_now(&date); // the date is a local, never null
    return date;
}

int32_t name_index(const char* text, const char* const* names, int32_t count) {
    for (int32_t i = 0; i < count; ++i)
        if (text && str_incmp(text, names[i], 3) == 0)
            return i;
    return -1;
}

int32_t name_out(const char* const* names, int32_t count, int32_t index, std::string* out) {
    if (out)
        out->clear();
    if (index < 0 || index >= count || !out)
        return err_raise(ST_BAD_ARG);
    *out = names[index];
    return ST_OK;
}

int compare_fields(const date_t* a, const date_t* b, bool with_time) {
    const int32_t x[] = {a->year, a->month, a->day, a->hour, a->minute, a->second};
    const int32_t y[] = {b->year, b->month, b->day, b->hour, b->minute, b->second};
    for (int i = 0; i < (with_time ? 6 : 3); ++i)
        if (x[i] != y[i])
            return x[i] < y[i] ? -1 : 1;
    return 0;
}

int32_t passed(const date_t* a, int64_t seconds) {
    if (!a)
        return 0;
    return time_now() >= to_time(*a) + seconds ? 1 : 0;
}

} // namespace

int32_t date_now(date_t* date) {
    if (!date)
        return err_raise(ST_BAD_ARG);
    date_from_time(time_now(), date);
    return ST_OK;
}

void date_now_date(int32_t* year, int32_t* month, int32_t* day, int32_t* weekday) {
    const date_t date = now();
    if (year)
        *year = date.year;
    if (month)
        *month = date.month;
    if (day)
        *day = date.day;
    if (weekday)
        *weekday = date.weekday;
}

void date_now_time(int32_t* hour, int32_t* minute, int32_t* second) {
    const date_t date = now();
    if (hour)
        *hour = date.hour;
    if (minute)
        *minute = date.minute;
    if (second)
        *second = date.second;
}

void date_from_time(int64_t seconds, date_t* date) {
    if (!date)
        return;
    const auto value = static_cast<std::time_t>(seconds);
    std::tm t{};
    if (!localtime_r(&value, &t)) {
        *date = date_t{};
        return;
    }
    from_tm(t, date);
}

void date_to_time(const date_t* date, int64_t* seconds) {
    if (seconds)
        *seconds = date ? to_time(*date) : 0;
}

int32_t date_clear(date_t* date) {
    if (!date)
        return err_raise(ST_BAD_ARG);
    *date = date_t{};
    return ST_OK;
}

int64_t time_now() {
    return static_cast<int64_t>(std::time(nullptr));
}

uint32_t tick_now() {
    std::timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<uint32_t>(static_cast<uint64_t>(ts.tv_sec) * 1000u +
                                 static_cast<uint64_t>(ts.tv_nsec) / 1000000u);
}

void date_text_log_of(const date_t* date, std::string* out) {
    if (!date || !out)
        return;
    *out = format("%02d:%02d:%02d %02d-%s-%d", date->hour, date->minute, date->second, date->day,
                  name_or_illegal(month_names, 12, date->month - 1), date->year);
}

void date_text_log(std::string* out) {
    const date_t date = now();
    date_text_log_of(&date, out);
}

const char* date_text_log_scratch() {
    std::string text;
    date_text_log(&text);
    char* scratch = txt_scratch();
    (void)str_copy(scratch, TXT_SCRATCH_SIZE, text.c_str()); // a date text always fits the scratch
    return scratch;
}

void date_text_log_weekday(std::string* out) {
    if (!out)
        return;
    const date_t date = now();
    date_text_log_of(&date, out);
    *out += ' ';
    *out += name_or_illegal(weekday_names, 7, date.weekday);
}

void date_text_print(std::FILE* file, const char* message) {
    if (!file)
        return;
    std::string text;
    date_text_log(&text);
    std::fprintf(file, "%s: %s\n", text.c_str(), str_nonnull(message));
}

void date_text_iso(int32_t year, int32_t month, int32_t day, int32_t, int32_t hour, int32_t minute,
                   int32_t second, std::string* out) {
    if (out)
        *out = format("%4d/%02d/%02d %02d:%02d:%02d", year, month, day, hour, minute, second);
}

const char* date_text_now() {
    const date_t d = now();
    std::string text;
    date_text_iso(d.year, d.month, d.day, d.weekday, d.hour, d.minute, d.second, &text);
    char* scratch = txt_scratch();
    (void)str_copy(scratch, TXT_SCRATCH_SIZE, text.c_str()); // a date text always fits the scratch
    return scratch;
}

void date_text_fields(int32_t year, int32_t month, int32_t day, int32_t weekday, int32_t hour,
                      int32_t minute, int32_t second, std::string* out) {
    if (out)
        *out = format("%d|%02d|%02d|%d|%02d|%02d|%02d", year, month, day, weekday, hour, minute,
                      second);
}

const char* date_text_fields_scratch(const date_t* d) {
    if (!d)
        return "";
    std::string text;
    date_text_fields(d->year, d->month, d->day, d->weekday, d->hour, d->minute, d->second, &text);
    char* scratch = txt_scratch();
    (void)str_copy(scratch, TXT_SCRATCH_SIZE, text.c_str()); // a date text always fits the scratch
    return scratch;
}

void date_parse_fields(const char* text, date_t* date) {
    if (!date)
        return;
    int32_t* all[] = {&date->year, &date->month,  &date->day,   &date->weekday,
                      &date->hour, &date->minute, &date->second};
    for (int32_t i = 0; i < 7; ++i) {
        *all[i] = 0;
        if (fld_item_count(text, '|') > i)
            (void)fld_item_int(text, '|', i, all[i]); // a field that is no number stays 0
    }
}

int32_t date_format(const char* pattern, const date_t* date, std::string* out) {
    if (!date || !out)
        return err_raise(ST_BAD_ARG);
    if (!pattern) {
        *out = format("%02d/%02d/%d", date->day, date->month, date->year);
        return ST_OK;
    }
    out->clear();
    for (const char* p = pattern; *p;) {
        if (str_iprefix_cmp(p, "yyyy") == 0) {
            *out += format("%04d", date->year);
            p += 4;
        } else if (str_iprefix_cmp(p, "yy") == 0) {
            *out += format("%02d", date->year % 100);
            p += 2;
        } else if (str_iprefix_cmp(p, "mmm") == 0) {
            // Each letter takes the case of the pattern's letter at its place.
            const char* name = name_or_illegal(month_names, 12, date->month - 1);
            for (int i = 0; i < 3 && name[i]; ++i)
                *out += static_cast<char>(p[i] == 'm' ? chr_lower(name[i]) : chr_upper(name[i]));
            p += 3;
        } else if (str_iprefix_cmp(p, "mm") == 0) {
            *out += format("%02d", date->month);
            p += 2;
        } else if (str_iprefix_cmp(p, "dd") == 0) {
            *out += format("%02d", date->day);
            p += 2;
        } else if (chr_lower(*p) == 'h' || chr_lower(*p) == 'm' || chr_lower(*p) == 's') {
            const int32_t value = chr_lower(*p) == 'h'
                                      ? date->hour
                                      : (chr_lower(*p) == 'm' ? date->minute : date->second);
            *out += format("%02d", value);
            ++p;
        } else {
            *out += *p++;
        }
    }
    return ST_OK;
}

int32_t date_format_now(const char* pattern, std::string* out) {
    const date_t date = now();
    return date_format(pattern, &date, out);
}

int32_t month_from_name(const char* text, int32_t* month) {
    const int32_t value = name_index(text, month_names, 12) + 1;
    if (month)
        *month = value;
    return value;
}

int32_t month_name(int32_t month, std::string* out) {
    return name_out(month_names, 12, month - 1, out);
}

int32_t weekday_from_name(const char* text, int32_t* weekday) {
    const int32_t index = name_index(text, weekday_names, 7);
    const int32_t value = index < 0 ? 0 : index;
    if (weekday)
        *weekday = value;
    return value;
}

int32_t weekday_name(int32_t weekday, std::string* out) {
    return name_out(weekday_names, 7, weekday, out);
}

int32_t weekday_name_long(int32_t weekday, std::string* out) {
    return name_out(weekday_long_names, 7, weekday, out);
}

int64_t date_diff(const date_t* a, const date_t* b) {
    return a && b ? to_time(*b) - to_time(*a) : 0;
}

int64_t date_age(const date_t* a) {
    return a ? time_now() - to_time(*a) : 0;
}

void date_from_seconds(int64_t seconds, date_t* date) {
    if (!date)
        return;
    *date = date_t{};
    date->hour = static_cast<int32_t>(seconds / 3600);
    date->minute = static_cast<int32_t>(seconds % 3600 / 60);
    date->second = static_cast<int32_t>(seconds % 60);
}

int32_t date_days_passed(const date_t* a, int32_t n) {
    if (!a)
        return 0;
    date_t today = now();
    today.hour = today.minute = today.second = 0;
    return to_time(today) >= to_time(*a) + int64_t{86400} * n ? 1 : 0;
}

int32_t date_days_passed_now(const date_t* a, int32_t n) {
    return passed(a, int64_t{86400} * n);
}
int32_t date_hours_passed(const date_t* a, int32_t n) {
    return passed(a, int64_t{3600} * n);
}
int32_t date_minutes_passed(const date_t* a, int32_t n) {
    return passed(a, int64_t{60} * n);
}
int32_t date_seconds_passed(const date_t* a, int32_t n) {
    return passed(a, n);
}

int32_t date_today_not_after(int32_t year, int32_t month, int32_t day) {
    const date_t today = now();
    date_t given{};
    given.year = year;
    given.month = month;
    given.day = day;
    return compare_fields(&today, &given, false) <= 0 ? 1 : 0;
}

int date_compare_day(const date_t* a, const date_t* b) {
    return compare_fields(a, b, false);
}
int date_compare(const date_t* a, const date_t* b) {
    return compare_fields(a, b, true);
}
int date_compare_desc(const date_t* a, const date_t* b) {
    return compare_fields(b, a, true);
}
int32_t date_before(const date_t* a, const date_t* b) {
    return compare_fields(a, b, true) < 0;
}
int32_t date_after(const date_t* a, const date_t* b) {
    return compare_fields(a, b, true) > 0;
}
int32_t date_outside(const date_t* a, const date_t* b, const date_t* c) {
    return date_before(c, a) || date_after(c, b) ? 1 : 0;
}

void date_add_months(int32_t ym[2], int32_t n) {
    ym[0] += n / 12;
    ym[1] += n % 12;
    if (ym[1] > 12) {
        ym[0] += 1;
        ym[1] -= 12;
    }
}

void date_sub_months(int32_t ym[2], int32_t n) {
    ym[0] -= n / 12;
    ym[1] -= n % 12;
    if (ym[1] < 1) {
        ym[0] -= 1;
        ym[1] += 12;
    }
}

int32_t date_week_number(int32_t* week) {
    const auto value = static_cast<std::time_t>(time_now());
    std::tm t{};
    if (!localtime_r(&value, &t))
        return -1;
    const int32_t first_weekday = ((t.tm_wday - t.tm_yday % 7) + 7) % 7;
    if (week)
        *week = (t.tm_yday + first_weekday) / 7;
    return 0;
}

int32_t date_pack(const date_t* d) {
    if (!d)
        return 0;
    return (d->year % 100) * 10000000 + ((d->month - 1) * 50 + d->day) * 10000 + d->hour * 100 +
           d->minute;
}

int32_t date_pack_now() {
    const date_t date = now();
    return date_pack(&date);
}

void date_unpack(int32_t value, date_t* date) {
    if (!date)
        return;
    *date = date_t{};
    date->year = value / 10000000 + 2000;
    const int32_t r = value % 10000000;
    date->month = r / 10000 / 50 + 1;
    date->day = r / 10000 % 50;
    date->hour = r % 10000 / 100;
    date->minute = r % 100;
}

int32_t tick_elapsed_over(uint32_t start, uint32_t limit) {
    const uint32_t tick = tick_now();
    const uint32_t elapsed = tick >= start ? tick - start : tick;
    return elapsed > limit ? 1 : 0;
}
