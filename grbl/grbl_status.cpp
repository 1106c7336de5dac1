#include "grbl/grbl_status.h"

#include <cmath>

namespace grbl {

namespace {

const struct {
    const char* name;
    TState state;
} kStateNames[] = {{"Idle", TState::Idle},   {"Run", TState::Run},     {"Hold", TState::Hold},
                   {"Jog", TState::Jog},     {"Alarm", TState::Alarm}, {"Door", TState::Door},
                   {"Check", TState::Check}, {"Home", TState::Home},   {"Sleep", TState::Sleep}};

bool parse_state(std::string_view text, TStatusReport& report) {
    const std::size_t colon = text.find(':');
    const std::string_view name = text.substr(0, colon);
    for (const auto& s : kStateNames) {
        if (name != s.name)
            continue;
        report.State = s.state;
        if (colon == std::string_view::npos)
            return true;
        double sub = 0;
        if (!ParseNumber(text.substr(colon + 1), sub) || sub < 0 || sub != std::floor(sub))
            return false;
        report.SubState = static_cast<int>(sub);
        return true;
    }
    return false;
}

bool parse_ints(std::string_view text, int* values, int count) {
    double v[3];
    if (count > 3 || !ParseNumbers(text, v, count))
        return false;
    for (int i = 0; i < count; ++i) {
        if (v[i] < 0 || v[i] != std::floor(v[i]))
            return false;
        values[i] = static_cast<int>(v[i]);
    }
    return true;
}

// One "Name:value" field into the report; false when it cannot be read. Fields this reader
// does not know (A: accessories, a later version's) are passed over, as the protocol asks.
bool parse_field(std::string_view name, std::string_view value, TStatusReport& report,
                 bool& position_seen) {
    if (name == "MPos" || name == "WPos") {
        if (position_seen)
            return false;
        position_seen = true;
        report.ReportedMachinePosition = name == "MPos";
        return ParseAxes(value, name == "MPos" ? report.MachinePosition : report.WorkPosition);
    }
    if (name == "WCO") {
        report.OffsetSent = true;
        return ParseAxes(value, report.WorkOffset);
    }
    if (name == "FS") {
        double v[2];
        if (!ParseNumbers(value, v, 2))
            return false;
        report.Feed = v[0];
        report.Spindle = v[1];
        return true;
    }
    if (name == "F")
        return ParseNumber(value, report.Feed);
    if (name == "Pn") {
        if (value.empty() || value.find_first_not_of("XYZPDHRS") != std::string_view::npos)
            return false;
        report.Pins = std::string(value);
        return true;
    }
    if (name == "Ov") {
        int v[3];
        if (!parse_ints(value, v, 3))
            return false;
        report.Overrides = TOverrides{v[0], v[1], v[2]};
        return true;
    }
    if (name == "Bf") {
        int v[2];
        if (!parse_ints(value, v, 2))
            return false;
        report.Buffer = TBufferState{v[0], v[1]};
        return true;
    }
    if (name == "Ln") {
        double line = 0;
        if (!ParseNumber(value, line) || line < 0 || line != std::floor(line))
            return false;
        report.LineNumber = static_cast<long>(line);
        return true;
    }
    return true;
}

} // namespace

const char* StateName(TState state) {
    for (const auto& s : kStateNames)
        if (s.state == state)
            return s.name;
    return "?";
}

bool IsStatusReport(std::string_view line) {
    return line.size() >= 2 && line.front() == '<' && line.back() == '>';
}

std::optional<TStatusReport> ParseStatusReport(std::string_view line, const TAxes& known_offset) {
    if (!IsStatusReport(line))
        return std::nullopt;
    std::string_view body = line.substr(1, line.size() - 2);
    TStatusReport report;
    report.WorkOffset = known_offset;
    bool position_seen = false;
    for (bool first = true; !body.empty() || first; first = false) {
        const std::size_t bar = body.find('|');
        const std::string_view field = body.substr(0, bar);
        body = bar == std::string_view::npos ? std::string_view() : body.substr(bar + 1);
        if (first) {
            if (!parse_state(field, report))
                return std::nullopt;
            continue;
        }
        const std::size_t colon = field.find(':');
        if (colon == std::string_view::npos || colon == 0 ||
            !parse_field(field.substr(0, colon), field.substr(colon + 1), report, position_seen))
            return std::nullopt;
        if (bar == std::string_view::npos)
            break;
    }
    if (!position_seen)
        return std::nullopt;
    if (report.ReportedMachinePosition)
        report.WorkPosition = report.MachinePosition - report.WorkOffset;
    else
        report.MachinePosition = report.WorkPosition + report.WorkOffset;
    return report;
}

} // namespace grbl
