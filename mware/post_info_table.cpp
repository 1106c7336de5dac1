#include "mware/post_info_table.h"

#include "mware/exact_number_text.h"
#include "mware/settings_fields.h"
#include "platform/file_io.h"
#include "platform/ini_file.h"

#include <algorithm>
#include <cstdio>

namespace mware {

namespace {

const char* const post_section = "PostInfo";

std::string post_key(std::size_t number) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "POSTNO%02zu", number);
    return buffer;
}

std::string trimmed(const std::string& text) {
    const std::size_t first = text.find_first_not_of(" \t");
    if (first == std::string::npos)
        return {};
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// A name stays on its line and keeps no blanks at its ends, which reading drops.
std::string name_text(std::string name) {
    std::replace(name.begin(), name.end(), '\r', ' ');
    std::replace(name.begin(), name.end(), '\n', ' ');
    return trimmed(name);
}

TPostInfoEntry read_entry(const FieldReader& in, const std::string& value) {
    const std::size_t first = value.find(',');
    std::size_t last[3] = {std::string::npos, std::string::npos, std::string::npos};
    std::size_t at = value.size();
    for (std::size_t& comma : last) {
        at = at == 0 || first == std::string::npos ? std::string::npos : value.rfind(',', at - 1);
        if (at == std::string::npos || at <= first)
            throw in.located("'" + value + "' is not number, name, two distances and a count");
        comma = at;
    }
    TPostInfoEntry entry;
    entry.Number = in.integer<std::int32_t>(value.substr(0, first));
    entry.Name = trimmed(value.substr(first + 1, last[2] - first - 1));
    entry.LimitDistance = in.finite(trimmed(value.substr(last[2] + 1, last[1] - last[2] - 1)));
    entry.CutDistance = in.finite(trimmed(value.substr(last[1] + 1, last[0] - last[1] - 1)));
    entry.Count = in.integer<std::int32_t>(value.substr(last[0] + 1));
    return entry;
}

std::string entry_text(const TPostInfoEntry& e) {
    return std::to_string(e.Number) + "," + name_text(e.Name) + "," +
           exact_number_text(e.LimitDistance) + "," + exact_number_text(e.CutDistance) + "," +
           std::to_string(e.Count);
}

} // namespace

TPostInfoTable EmptyPostInfoTable() {
    TPostInfoTable table{};
    for (std::size_t i = 0; i < table.size(); ++i)
        table[i].Number = static_cast<std::int32_t>(i + 1);
    return table;
}

std::size_t PostInfoCountFor(int atc_upper) {
    return atc_upper > 0 ? std::min<std::size_t>(kPostInfoCount, std::size_t(atc_upper))
                         : kPostInfoCount;
}

bool ReadPostInfoFile(const std::string& path, std::size_t count, TPostInfoTable& table) {
    if (path.empty() || !platform::file_exists(path))
        return false;
    const TMemIniFile ini(path);
    TPostInfoTable read = EmptyPostInfoTable();
    for (std::size_t i = 0; i < std::min(count, kPostInfoCount); ++i) {
        const std::string key = post_key(i + 1);
        if (ini.ValueExists(post_section, key))
            read[i] = read_entry(FieldReader(path, post_section, key),
                                 ini.ReadString(post_section, key, ""));
    }
    table = read;
    return true;
}

void WritePostInfoFile(const std::string& path, std::size_t count, const TPostInfoTable& table) {
    TMemIniFile ini(path);
    for (std::size_t i = 0; i < std::min(count, kPostInfoCount); ++i)
        ini.WriteString(post_section, post_key(i + 1), entry_text(table[i]));
    ini.UpdateFile();
}

void SplitPostInfoPath(const std::string& path, std::string& folder, std::string& name) {
    const std::size_t split = path.find_last_of('/');
    if (split == std::string::npos) {
        folder.clear();
        name = path;
        return;
    }
    folder = path.substr(0, split);
    name = path.substr(split);
}

} // namespace mware
