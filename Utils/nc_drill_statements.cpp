#include "Utils/nc_drill_statements.h"

#include "platform/sysutils.h"

#include <cctype>
#include <cmath>

namespace cutils {

namespace {

bool to_finite_double(const std::string& text, double& value) {
    return TryStrToFloat(text, value) && std::isfinite(value);
}

struct GCodeClass {
    const char* code;
    int cls;
};

const GCodeClass kGCodeClasses[] = {
    {"G00", 2},  {"G01", 3},  {"G1", 3},   {"G02", 4},  {"G2", 4},   {"G03", 5},  {"G3", 5},
    {"G04", 6},  {"G05", 7},  {"G10", 8},  {"G11", 9},  {"G12", 10}, {"G13", 11}, {"G36", 12},
    {"G37", 13}, {"G54", 14}, {"G55", 15}, {"G70", 16}, {"G71", 17}, {"G74", 18}, {"G75", 19},
    {"G80", 20}, {"G81", 21}, {"G90", 22}, {"G91", 23}, {"G40", 24},
};

} // namespace

bool is_drill_number_character(char c) {
    return std::isdigit(static_cast<unsigned char>(c)) || c == '+' || c == '-' || c == '.' ||
           c == 'E';
}

int parse_drill_tool_statement(const std::string& text, TDrillToolStatement& out) {
    out = TDrillToolStatement();
    std::string fields[6]; // T, C, F, B, S, H
    bool present[6] = {};
    static const char kLetters[] = "TCFBSH";
    int field = -1;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == 'X' || c == 'Y') {
            out.position = static_cast<int>(i) + 1;
            break;
        }
        if (c == 's' && i + 1 < text.size() && text[i + 1] == 'i' && !fields[0].empty())
            break;
        const char* letter = c != '\0' ? std::char_traits<char>::find(kLetters, 6, c) : nullptr;
        if (letter != nullptr) {
            field = static_cast<int>(letter - kLetters);
            present[field] = true;
        } else if (is_drill_number_character(c)) {
            if (field < 0)
                return kToolNone;
            fields[field] += c;
        }
    }
    if (fields[0].empty() || !TryStrToInt(fields[0], out.tool))
        return kToolNone;
    int result = out.position > 0 ? kToolWithCoords : kToolSelect;
    if (present[1]) {
        if (!to_finite_double(fields[1], out.diameter))
            return kToolNone;
        result = kToolDiameter;
    }
    if (present[2]) {
        if (!to_finite_double(fields[2], out.feed))
            return kToolNone;
        result = kToolFeed;
    }
    if (result != kToolWithCoords)
        out.position = 0;
    return result;
}

bool parse_drill_tool_comment(const std::string& text, int& tool, double& diameter) {
    tool = -1;
    diameter = 0;
    bool reading_tool = false;
    bool tool_read = false;
    bool reading_diameter = false;
    bool diameter_taken = false;
    std::string word;
    auto end_word = [&]() {
        if (reading_tool) {
            if (!TryStrToInt(word, tool))
                tool = -1;
            reading_tool = false;
            tool_read = true;
        } else if (reading_diameter && !diameter_taken) {
            if (to_finite_double(word, diameter)) {
                diameter_taken = diameter > 0;
            } else {
                diameter = -1;
                tool_read = false;
                reading_diameter = false;
            }
        } else if (word == "MILS") {
            diameter *= 0.001;
        }
        word.clear();
    };
    for (const char c : text) {
        if (c == 'T' && word == ";" && !tool_read && !reading_tool) {
            reading_tool = true;
            word.clear();
        } else if (c == '\r') {
            continue;
        } else if (c == '=' && !reading_tool && !reading_diameter) {
            reading_diameter = true;
        } else if (c == ' ') {
            end_word();
        } else {
            word += c;
        }
    }
    if (!diameter_taken)
        return false;
    if (word == "MILS")
        diameter *= 0.001;
    return true;
}

int drill_g_code_class(const std::string& statement, std::string& rest) {
    if (statement.size() <= 2)
        return 0;
    std::size_t length = 2;
    if (std::isdigit(static_cast<unsigned char>(statement[2])))
        length = 3;
    for (std::size_t i = length; i < statement.size(); ++i) {
        if (statement[i] != '*')
            rest += statement[i];
    }
    const std::string code = statement.substr(0, length);
    for (const GCodeClass& entry : kGCodeClasses) {
        if (code == entry.code)
            return entry.cls;
    }
    return 0;
}

} // namespace cutils
