#include "grbl/grbl_messages.h"

#include "grbl/grbl_status.h"

#include <cmath>

namespace grbl {

namespace {

bool starts_with(std::string_view text, std::string_view prefix) {
    return text.substr(0, prefix.size()) == prefix;
}

// A whole number of one to three digits after the prefix.
bool code_after(std::string_view line, std::string_view prefix, int& code) {
    const std::string_view digits = line.substr(prefix.size());
    if (digits.empty() || digits.size() > 3 ||
        digits.find_first_not_of("0123456789") != std::string_view::npos)
        return false;
    code = 0;
    for (char c : digits)
        code = code * 10 + (c - '0');
    return true;
}

TLine unknown(std::string_view line) {
    return {TLineKind::Unknown, 0, std::string(line), {}, false};
}

// "[PRB:1.000,2.000,-0.500:1]"
TLine probe_line(std::string_view line) {
    const std::string_view body = line.substr(5, line.size() - 6);
    const std::size_t colon = body.rfind(':');
    TLine result{TLineKind::Probe, 0, {}, {}, false};
    if (colon == std::string_view::npos || !ParseAxes(body.substr(0, colon), result.Position))
        return unknown(line);
    const std::string_view flag = body.substr(colon + 1);
    if (flag != "0" && flag != "1")
        return unknown(line);
    result.ProbeTouched = flag == "1";
    return result;
}

TLine bracketed(std::string_view line) {
    if (starts_with(line, "[MSG:"))
        return {TLineKind::Message, 0, std::string(line.substr(5, line.size() - 6)), {}, false};
    if (starts_with(line, "[PRB:"))
        return probe_line(line);
    if (starts_with(line, "[GC:"))
        return {TLineKind::ParserState, 0, std::string(line.substr(4, line.size() - 5)), {}, false};
    return {TLineKind::Feedback, 0, std::string(line), {}, false};
}

// "$110=500.000": a setting number and a numeric value.
TLine setting_line(std::string_view line) {
    const std::size_t equals = line.find('=');
    int number = 0;
    double value = 0;
    if (equals == std::string_view::npos || !code_after(line.substr(0, equals), "$", number) ||
        !ParseNumber(line.substr(equals + 1), value))
        return unknown(line);
    return {TLineKind::Setting, number, std::string(line.substr(equals + 1)), {}, false};
}

// "Grbl 1.1h ['$' for help]"
TLine welcome_line(std::string_view line) {
    const std::string_view rest = line.substr(5);
    const std::size_t space = rest.find(' ');
    const std::string_view version = rest.substr(0, space);
    if (version.empty() || !(version[0] >= '0' && version[0] <= '9'))
        return unknown(line);
    return {TLineKind::Welcome, 0, std::string(version), {}, false};
}

} // namespace

TLine ClassifyLine(std::string_view line) {
    while (!line.empty() && (line.back() == '\r' || line.back() == '\n'))
        line.remove_suffix(1);
    if (line.empty())
        return {TLineKind::Empty, 0, {}, {}, false};
    int code = 0;
    if (line == "ok")
        return {TLineKind::Ok, 0, {}, {}, false};
    if (starts_with(line, "error:"))
        return code_after(line, "error:", code) ? TLine{TLineKind::Error, code, {}, {}, false}
                                                : unknown(line);
    if (starts_with(line, "ALARM:"))
        return code_after(line, "ALARM:", code) ? TLine{TLineKind::Alarm, code, {}, {}, false}
                                                : unknown(line);
    if (line.front() == '[' && line.back() == ']')
        return bracketed(line);
    if (IsStatusReport(line))
        return {TLineKind::Status, 0, std::string(line), {}, false};
    if (line.front() == '$')
        return setting_line(line);
    if (starts_with(line, "Grbl "))
        return welcome_line(line);
    if (line.front() == '>')
        return {TLineKind::Startup, 0, std::string(line.substr(1)), {}, false};
    return unknown(line);
}

} // namespace grbl
