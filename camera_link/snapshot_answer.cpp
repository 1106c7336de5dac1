#include "camera_link/snapshot_answer.h"

#include "Utils/stringutils.h"
#include "platform/file_io.h"
#include "platform/ini_file.h"
#include "platform/sysutils.h"

#include <algorithm>
#include <clocale>
#include <cmath>
#include <cstdio>

namespace camera_link {

namespace {

constexpr const char* kSection = "Capture";

std::int64_t tenths(double millimetres) {
    const double value = std::trunc(millimetres * 10.0);
    return value > 0 ? static_cast<std::int64_t>(std::fmin(value, 65535.0)) : 0;
}

std::string ellipse_key(std::size_t index, const char* name) {
    return "Ellipse" + std::to_string(index) + name;
}

void parse_answer(const TMemIniFile& ini, SnapshotAnswer& answer);

} // namespace

std::int64_t snapshot_lparam(double max_diameter_mm, double min_diameter_mm) {
    return (tenths(max_diameter_mm) << 16) | (tenths(min_diameter_mm) & 0xFFFF);
}

double lparam_max_diameter(std::int64_t lParam) {
    return ((lParam >> 16) & 0xFFFF) * 0.1;
}
double lparam_min_diameter(std::int64_t lParam) {
    return (lParam & 0xFFFF) * 0.1;
}

std::string format_answer_number(double value) {
    char text[64];
    std::snprintf(text, sizeof text, "%g", value);
    // %g follows the locale's decimal point; the answer always has ".".
    std::string result = text;
    const char* point = std::localeconv()->decimal_point;
    if (point && point[0] != '.' && point[0] != '\0')
        for (char& c : result)
            if (c == point[0])
                c = '.';
    return result;
}

std::string format_snapshot_answer(const SnapshotAnswer& answer) {
    std::string text;
    auto line = [&text](const std::string& content) { text += content + "\r\n"; };
    line("[Capture]");
    line("Pixel=" + std::to_string(answer.pixel));
    line("Value=" + format_answer_number(answer.value));
    line("Unit=" + std::to_string(answer.unit));
    line("EllipseCount=" + std::to_string(answer.ellipses.size()));
    for (std::size_t i = 0; i < answer.ellipses.size(); ++i) {
        const AnswerEllipse& e = answer.ellipses[i];
        line(ellipse_key(i, "OX=") + format_answer_number(e.x));
        line(ellipse_key(i, "OY=") + format_answer_number(e.y));
        line(ellipse_key(i, "Angle=") + format_answer_number(e.angle));
        line(ellipse_key(i, "MaxDiameter=") + format_answer_number(e.maxDiameter));
        line(ellipse_key(i, "MinDiameter=") + format_answer_number(e.minDiameter));
    }
    return text;
}

bool read_snapshot_answer(const std::string& path, SnapshotAnswer& answer) {
    if (!platform::file_readable(path))
        return false;
    try {
        parse_answer(TMemIniFile(path), answer);
    } catch (const EConvertError&) {
        return false; // a number that is no number: the answer is unreadable
    }
    return true;
}

namespace {

void parse_answer(const TMemIniFile& ini, SnapshotAnswer& answer) {
    // "nan" and "inf" are numbers to the C library, but the head would be moved by them (a NaN
    // diameter even passes every size test): the answer is unreadable then.
    auto real = [&ini](const std::string& key, const char* fallback) {
        const double value =
            cutils::StringToDouble(ini.ReadString(kSection, key, fallback).c_str());
        if (!std::isfinite(value))
            throw EConvertError(key + " is not a finite number");
        return value;
    };
    answer = SnapshotAnswer{};
    answer.pixel = ini.ReadInteger(kSection, "Pixel", 1);
    answer.value = real("Value", "1.0");
    answer.unit = ini.ReadInteger(kSection, "Unit", 0);
    // The viewer lists at most 100; a damaged count reads no further than that.
    const int count = std::min(ini.ReadInteger(kSection, "EllipseCount", 0), kMaxAnswerEllipses);
    for (int i = 0; i < count; ++i) {
        const auto n = static_cast<std::size_t>(i);
        AnswerEllipse e;
        e.x = real(ellipse_key(n, "OX"), "0.0");
        e.y = real(ellipse_key(n, "OY"), "0.0");
        e.angle = real(ellipse_key(n, "Angle"), "0.0");
        e.maxDiameter = real(ellipse_key(n, "MaxDiameter"), "0.0");
        e.minDiameter = real(ellipse_key(n, "MinDiameter"), "0.0");
        answer.ellipses.push_back(e);
    }
}

} // namespace

} // namespace camera_link
