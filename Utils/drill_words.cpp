// The item rules of the drill pass of the file kind detection.

#include "Utils/gerber_drill_words.h"
#include "Utils/nc_drill_statements.h"
#include "Utils/stringutils.h"

#include "platform/sysutils.h"

#include <array>
#include <cstring>

namespace cutils {

namespace {

// The end mark of old DOS text files. An item that starts with it is accepted and changes neither
// mark.
constexpr char kCtrlZ = 26;

// Drill G classes (see drill_g_code_class) that are taken without looking at their rest.
constexpr int kG05 = 7, kG80 = 20, kG81 = 21, kG90 = 22, kG91 = 23, kG40 = 24;

// Runs a conversion only to learn whether it throws; the value is dropped. Exceptions other than
// EConvertError go on to the caller.
template <class Convert> bool converts(Convert convert) {
    try {
        convert();
        return true;
    } catch (const EConvertError&) {
        return false;
    }
}

// Compares text, not numbers: "05" and "5" are both listed, while "005" is refused.
bool is_allowed_code_field(const std::string& code) {
    for (const char* known : {"05", "5", "03", "3", "48", "25", "30"})
        if (code == known)
            return true;
    return false;
}

std::string verdict(const std::string& item, bool recognised) {
    return recognised ? item : std::string();
}

} // namespace

// Collects the characters behind each letter, then checks the fields: "X100Y50D03" gives X "100",
// Y "50" and code "03". A missing field is no error, so an empty item passes. M and D share one
// field, so "M3D5" is read as "35" and refused.
bool AnalyzeDrillDataWord(const std::string& item, TDetectionLog* log) {
    // A routed slot: the start, G85 and the end, each a coordinate word.
    const std::size_t slot = item.find("G85");
    // "X1Y1G85X2Y2" is judged as "X1Y1" and then "X2Y2"; once the first half fails, the second is
    // neither examined nor logged.
    if (slot != std::string::npos)
        return AnalyzeDrillDataWord(item.substr(0, slot), log) &&
               AnalyzeDrillDataWord(item.substr(slot + 3), log);
    enum { kR, kX, kY, kCode, kNone };
    std::array<std::string, 4> fields;
    int selected = kNone;
    for (char c : item) {
        switch (c) {
        case 'R':
            selected = kR;
            break;
        case 'X':
            selected = kX;
            break;
        case 'Y':
            selected = kY;
            break;
        case 'M':
        case 'D':
            selected = kCode;
            break;
        case '*':
            break;
        default:
            // A foreign character refuses the item without a log entry; digits before the first
            // letter are passed over.
            if (!IsNumberCharacter(c))
                return false;
            if (selected != kNone)
                fields[selected] += c;
        }
    }
    if (!fields[kR].empty() && !converts([&] { StringToInt(fields[kR], true); }))
        return false;
    if ((!fields[kX].empty() && !IsRealNumberText(fields[kX])) ||
        (!fields[kY].empty() && !IsRealNumberText(fields[kY])))
        return false;
    if (!fields[kCode].empty() && !is_allowed_code_field(fields[kCode])) {
        write_undefined_item(log, "Drill data", "undefined drill item name = ", item);
        return false;
    }
    return true;
}

// "T01C0.8S300" gives T "01", C "0.8" and S "300". T must be a whole number, C and F may be real,
// and B, S and H are collected but not checked.
bool AnalyzeDrillTCodeWord(const std::string& item, TDetectionLog* log) {
    static const char kLetters[] = "TCFBSH";
    std::array<std::string, 6> fields; // T, C, F, B, S, H
    int selected = -1;
    for (char c : item) {
        // Once the tool number is known a space ends the check: of "T1 C0.5" only "1" is tested.
        if (c == ' ' && !fields[0].empty())
            break;
        // strchr also finds the closing zero of kLetters, which would select index 6, past the six
        // fields.
        if (const char* letter = c != '\0' ? std::strchr(kLetters, c) : nullptr) {
            selected = static_cast<int>(letter - kLetters);
        } else if (IsNumberCharacter(c)) {
            if (selected < 0) {
                write_undefined_item(log, "Drill TCode", "undefined drill TCode = ", item);
                return false;
            }
            fields[static_cast<std::size_t>(selected)] += c;
        }
    }
    if (!fields[0].empty() && !converts([&] { CStrToInt(fields[0].c_str()); }))
        return false;
    return (fields[1].empty() || IsRealNumberText(fields[1])) &&
           (fields[2].empty() || IsRealNumberText(fields[2]));
}

bool AnalyzeDrillHeaderWord(const std::string& item, TDetectionLog* log) {
    const std::string head = item.substr(0, item.find(','));
    for (const char* known :
         {"INCH", "METRIC", "FMAT", "VER", "DETECT", "ATC", "ICI", "M72", "M71", "M48", "M25", "%"})
        if (head == known)
            return true;
    write_undefined_item(log, "Drill Header", "undefined drill Header = ", item);
    return false;
}

// An empty result means refused. The marks carry state between calls, so items must come in file
// order: header_mark is set here but not cleared, and once set no non-empty item is refused;
// tool_mark lets a tool word's parameters through until an M, G, R, X, Y or comment item.
std::string AnalyzeDrillWord(const std::string& item, bool& header_mark, bool& tool_mark,
                             TDetectionLog* log) {
    if (item.empty())
        return {};
    switch (item[0]) {
    case kCtrlZ:
        return item;
    case 'M':
        tool_mark = false;
        // "M72" first fails as data, which leaves a log entry, and is then accepted as a header
        // word.
        if (AnalyzeDrillDataWord(item, log))
            return item;
        if (AnalyzeDrillHeaderWord(item, log)) {
            header_mark = true;
            return item;
        }
        return verdict(item, header_mark);
    case ';': // a comment
        header_mark = true;
        tool_mark = false;
        return item;
    case 'T':
        // The analysis stands before header_mark so that a refused item is logged even where the
        // header lets it through.
        if (AnalyzeDrillTCodeWord(item, log) || header_mark) {
            tool_mark = true;
            return item;
        }
        return {};
    case 'G': {
        tool_mark = false;
        if (item == "G")
            return item;
        std::string rest;
        const int code = drill_g_code_class(item, rest);
        if (code == kG05 || code == kG80 || code == kG81 || code == kG90 || code == kG91 ||
            code == kG40)
            return item;
        if (code == 0)
            return verdict(item, header_mark);
        return verdict(item, AnalyzeDrillDataWord(rest, log) || header_mark);
    }
    case 'R':
    case 'X':
    case 'Y':
        tool_mark = false;
        return verdict(item, AnalyzeDrillDataWord(item, log) || header_mark);
    default:
        if (AnalyzeDrillHeaderWord(item, log)) {
            header_mark = true;
            return item;
        }
        // The parameters that follow a tool word, and anything inside a header.
        return verdict(item, header_mark || tool_mark);
    }
}

} // namespace cutils
