// The item rules of the Gerber pass of the file kind detection.

#include "Utils/gerber274x.h"
#include "Utils/gerber_drill_words.h"
#include "Utils/stringutils.h"

#include "platform/sysutils.h"

#include <array>
#include <cstring>

namespace cutils {

namespace {

constexpr char kCtrlZ = 26;

bool is_gerber_character(char c) {
    return c == ' ' || c == '\t' || c == '\r' || std::strchr("XYIJGD", c) != nullptr ||
           (c != '\0' && IsNumberCharacter(c));
}

// Parameter codes accepted without looking at their value. The X2 attribute commands (TF, TA,
// TO, TD) stand here too: they are part of the format, and a file that carries them outside a
// block that already opened (a file without line ends) is Gerber all the same.
bool is_plain_parameter(const std::string& code) {
    static const std::array<const char*, 19> kCodes = {"AS", "FS", "IF", "IJ", "IN", "IO", "KO",
                                                       "OF", "PF", "SF", "SR", "AD", "LN", "RO",
                                                       "IC", "TF", "TA", "TO", "TD"};
    for (const char* known : kCodes)
        if (code == known)
            return true;
    return false;
}

// MI: A or B at the fourth character, 0 or 1 at the fifth or the seventh.
bool is_mirror_value(const std::string& item) {
    // Positions count from one, and one past the end reads as '\0', which matches nothing, so
    // short items simply fail. In "%MIA0B1" the fourth character is A and the fifth 0, which is
    // enough to accept it.
    auto at = [&](std::size_t position) {
        return position <= item.size() ? item[position - 1] : '\0';
    };
    auto zero_or_one = [](char c) { return c == '0' || c == '1'; };
    return (at(4) == 'A' || at(4) == 'B') && (zero_or_one(at(5)) || zero_or_one(at(7)));
}

bool is_allowed_d_field(const std::string& d) {
    return d.empty() || d == "01" || d == "1" || d == "02" || d == "2" || d == "03" || d == "3";
}

// An empty string is how AnalyzeGerberWord tells its caller that an item was not recognised.
std::string verdict(const std::string& item, bool recognised) {
    return recognised ? item : std::string();
}

} // namespace

bool IsNumberCharacter(char c) {
    return (c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.' || c == 'E';
}

// The converted value is dropped; only whether StringToDouble throws EConvertError decides.
bool IsRealNumberText(const std::string& text) {
    try {
        StringToDouble(text.c_str());
        return true;
    } catch (const EConvertError&) {
        return false;
    }
}

bool IsGerberCharacters(const std::string& item) {
    for (char c : item)
        if (!is_gerber_character(c))
            return false;
    return true;
}

bool AnalyzeGerberHeaderWord(const std::string& item, bool& macro_mark, TDetectionLog* log) {
    // Three characters keep both substr calls in range even after a leading '%': "%MO" gives the
    // code "MO" and an empty rest. Shorter items are refused without a log entry.
    if (item.size() < 3)
        return false;
    const std::size_t code_start = item[0] == '%' ? 1 : 0;
    const std::string code = item.substr(code_start, 2);
    const std::string rest = item.substr(code_start + 2);
    bool accepted = false;
    if (is_plain_parameter(code)) {
        accepted = true;
    } else if (code == "AM") {
        accepted = true;
        // Set here and never cleared here; AnalyzeGerberWord uses it up at a later '%' item.
        macro_mark = true;
    } else if (code == "IP") {
        accepted = rest == "POS" || rest == "NEG";
    } else if (code == "IR") {
        accepted = IsRealNumberText(rest);
    } else if (code == "LP") {
        accepted = !rest.empty() && (rest[0] == 'C' || rest[0] == 'D');
    } else if (code == "MI") {
        accepted = is_mirror_value(item);
    } else if (code == "MO") {
        accepted = rest == "IN" || rest == "MM";
    }
    if (!accepted)
        write_undefined_item(log, "GERBER Header", "undefined GERBER Header word = ", item);
    return accepted;
}

// Splits the word by letter and then checks each field: "X100Y-200D01" gives X "100", Y "-200" and
// D "01". The letters may come in any order, a repeated letter adds to the same field, and number
// characters before the first letter are dropped. A foreign character ends the check at once,
// without a log entry.
bool AnalyzeGerberDataWord(const std::string& item, TDetectionLog* log) {
    // Fields X, Y, I, J, D in this order.
    std::array<std::string, 5> fields;
    static const char kLetters[] = "XYIJD";
    int selected = -1;
    for (char c : item) {
        // strchr also finds the terminating null, which would select index 5, one past the last
        // field, so '\0' is kept away from it.
        if (const char* letter = c != '\0' ? std::strchr(kLetters, c) : nullptr) {
            selected = static_cast<int>(letter - kLetters);
        } else if (c == '*') {
            continue;
        } else if (IsNumberCharacter(c)) {
            if (selected >= 0)
                fields[static_cast<std::size_t>(selected)] += c;
        } else {
            return false;
        }
    }
    bool accepted = is_allowed_d_field(fields[4]);
    // D was checked against its fixed list above, so only the four coordinate fields are tried as
    // numbers. Absent fields pass, so "X100" alone is accepted.
    for (std::size_t i = 0; accepted && i < 4; ++i)
        accepted = fields[i].empty() || IsRealNumberText(fields[i]);
    if (!accepted)
        write_undefined_item(log, "GERBER Data", "undefined GERBER Data word = ", item);
    return accepted;
}

// Returns the item when it is recognised and an empty string otherwise, choosing the rule by the
// first character. The two marks carry state from one item to the next, so items must come in file
// order with the same variables. While block_mark is set, words that fail their own rule still
// pass; an accepted header or a G04 sets it, and a lone "%" clears it.
std::string AnalyzeGerberWord(const std::string& item, bool& block_mark, bool& macro_mark,
                              TDetectionLog* log) {
    if (item.empty())
        return {};
    switch (item[0]) {
    case kCtrlZ:
        return item;
    case '%':
        if (block_mark) {
            if (item == "%")
                block_mark = false;
            return item;
        }
        // After "%AMBOX" both marks are set. The closing "%" clears block_mark above, and the next
        // item starting with '%' is accepted here without a header check, clearing macro_mark.
        if (macro_mark) {
            macro_mark = false;
            return item;
        }
        if (AnalyzeGerberHeaderWord(item, macro_mark, log)) {
            block_mark = true;
            return item;
        }
        return {};
    case 'D':
        if (item == "D03" || item == "D3" || item == "D02" || item == "D2" || item == "D01" ||
            item == "D1" || block_mark)
            return item;
        return verdict(item, GerberDCodeNumber(item.c_str()) != -1);
    case 'G': {
        if (item == "G")
            return item;
        std::string rest;
        // Code 0 passes only inside an open block; any other code is accepted as it stands.
        const int code = ClassifyGerberGCode(item, rest);
        if (code == 0)
            return verdict(item, block_mark);
        if (code == gkG04) // a comment: its words are free text
            block_mark = true;
        return item;
    }
    case 'X':
    case 'Y':
        // The data check stands first, so a word it refuses is logged even when one of the marks
        // then lets it through.
        return verdict(item, AnalyzeGerberDataWord(item, log) || block_mark || macro_mark);
    default:
        // The character test lets through words such as "I10J5" or "0.5" outside any block.
        return verdict(item, item == "M02" || item == "M00" || IsGerberCharacters(item) ||
                                 block_mark || macro_mark);
    }
}

} // namespace cutils
