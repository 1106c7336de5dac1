#include "CAM/calibration_table.h"

#include "machine/command_line.h"
#include "platform/file_io.h"
#include "platform/sysutils.h"
#include "platform/text_encoding.h"

#include <algorithm>
#include <cstdio>
#include <strings.h>

namespace tarsis {

namespace {

bool same_key(const std::string& a, const std::string& b) {
    return a.size() == b.size() && ::strncasecmp(a.c_str(), b.c_str(), a.size()) == 0;
}

bool begins(const std::string& line, const char* prefix) {
    return line.rfind(prefix, 0) == 0;
}

bool is_end(const std::string& line) {
    return same_key(line, kTableEnd);
}

// The number (from 1) of the first line whose trimmed text holds a control character; 0 when
// none does.
int line_with_control_character(const TTableLines& lines) {
    for (std::size_t i = 0; i < lines.size(); ++i)
        if (machine::ControlCharacterAt(TrimTableLine(lines[i])) != std::string_view::npos)
            return static_cast<int>(i + 1);
    return 0;
}

} // namespace

std::string TableKey(const std::string& line) {
    return line.substr(0, line.find('='));
}

std::string TrimTableLine(const std::string& line) {
    std::size_t first = 0, last = line.size();
    while (first < last && static_cast<unsigned char>(line[first]) <= ' ')
        ++first;
    while (last > first && static_cast<unsigned char>(line[last - 1]) <= ' ')
        --last;
    return line.substr(first, last - first);
}

void SetTableValue(TTableLines& lines, const std::string& key, const std::string& value) {
    for (std::string& line : lines)
        if (line.find('=') != std::string::npos && same_key(TableKey(line), key)) {
            line = TableKey(line) + "=" + value;
            return;
        }
    lines.push_back(key + "=" + value);
}

std::string OriginCrossText(double degrees) {
    return FloatToStr(degrees);
}

std::string AtcPocketKey(unsigned pocket) {
    char key[16];
    std::snprintf(key, sizeof key, "ATCNO%02u", pocket);
    return key;
}

std::string AtcPocketValue(int x, int y) {
    return std::to_string(x) + ", " + std::to_string(y);
}

TTableEndCorrections CorrectTableEnd(TTableLines& lines) {
    TTableEndCorrections done;
    for (std::size_t i = lines.size(); i-- > 0;)
        if (TrimTableLine(lines[i]).empty()) {
            lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(i));
            done.BlankLinesRemoved = true;
        }
    if (!lines.empty())
        for (std::size_t i = 0; i + 1 < lines.size(); ++i)
            if (is_end(lines[i])) {
                lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(i));
                break;
            }
    if (!lines.empty() && lines.back() != kTableEnd) {
        lines.push_back(kTableEnd);
        done.EofAppended = true;
    }
    return done;
}

TTableCheck CheckTableFor(const TTableLines& lines, int machine_type,
                          const std::string& stored_product) {
    TTableCheck check;
    if ((check.Line = line_with_control_character(lines)) != 0) {
        check.Fit = TTableFit::ControlCharacter;
        return check;
    }
    if (lines.size() < 2 || !begins(lines[0], "STGPAR=") || !begins(lines[1], "Type=")) {
        check.Fit = TTableFit::NotATable;
        return check;
    }
    const auto sent = std::count_if(lines.begin(), lines.end(),
                                    [](const std::string& line) { return !line.empty(); });
    if (sent > kMaxTableLines) {
        check.Fit = TTableFit::TooLong;
        return check;
    }
    check.Type = lines[1].substr(5);
    if (lines.size() > 2 && begins(lines[2], "PRODUCTNO="))
        check.Product = lines[2].substr(10);
    if (StrToIntDef(TrimTableLine(check.Type), -1) != machine_type)
        check.Fit = TTableFit::OtherType;
    else if (!stored_product.empty() && check.Product != stored_product)
        check.Fit = TTableFit::OtherProduct;
    return check;
}

bool TableComplete(const TTableLines& lines) {
    return !lines.empty() && TrimTableLine(lines.back()) == kTableEnd;
}

bool LoadTableFile(const std::string& path, TTableLines& lines) {
    std::string bytes;
    if (!platform::read_file(path, bytes))
        return false;
    const std::string text = platform::text_from_windows(bytes);
    lines.clear();
    std::string line;
    for (char c : text) {
        if (c == '\n') {
            if (!line.empty() && line.back() == '\r')
                line.pop_back();
            lines.push_back(line);
            line.clear();
        } else
            line += c;
    }
    if (!line.empty())
        lines.push_back(line);
    return true;
}

bool SaveTableFile(const std::string& path, const TTableLines& lines) {
    std::string text;
    for (const std::string& line : lines)
        text += line + "\r\n";
    platform::write_failure failure;
    return platform::write_file_atomically(path, text, failure);
}

} // namespace tarsis
