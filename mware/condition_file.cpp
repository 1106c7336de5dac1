#include "mware/condition_file.h"

#include "mware/condition_ini.h"
#include "mware/numbered_key.h"

#include "Utils/stringutils.h"
#include "platform/folders.h"
#include "platform/ini_file.h"
#include "platform/sysutils.h"
#include "platform/user_services.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <string_view>

namespace mware {

namespace {

constexpr int fixed_artworks = 300;
constexpr int stored_holes = 300;
constexpr int stored_rands = 30;
constexpr int stored_tool_widths = 30;
constexpr int stored_dxf_widths = 2;

const char* const artwork_section = "ArtWork";
const char* const hole_section = "Hole";
const char* const rand_section = "Rand";
const char* const outline_section = "Outline";
const char* const outward_section = "OutwardForm";
const char* const dxf_section = "DXF";

// The key buffers of readers and writers: a key is built in place for each of the entries.
void set_numbered_key(std::string& key, const char* prefix, int number, const char* suffix = "") {
    key.clear();
    append_numbered_key(key, prefix, number);
    key.append(suffix);
}

// The name followed by the plain decimal number ("DXFD10", "DXFD11").
void set_plain_key(std::string& key, const char* prefix, int number) {
    char digits[16];
    const char* const end = std::to_chars(digits, digits + sizeof digits, number).ptr;
    key.assign(prefix).append(digits, static_cast<std::size_t>(end - digits));
}

void append_integer(std::string& text, long long value) {
    char digits[24];
    const char* const end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    text.append(digits, static_cast<std::size_t>(end - digits));
}

// The number as printf's "%1.6f" writes it ("nan" and "-inf" included), without printf: a
// file has hundreds of them. Every digit is written, however large the value, so that what is
// read back is the value written.
void append_number(std::string& text, double value) {
    char digits[400]; // the digits of the largest double, the point and six decimals
    const char* const end =
        std::to_chars(digits, digits + sizeof digits, value, std::chars_format::fixed, 6).ptr;
    text.append(digits, static_cast<std::size_t>(end - digits));
}

// Reads the keys of one section of a file; every conversion error names the file, the section
// and the key. The section is found once, every key is built in one buffer and every value is
// read in place, so that a key costs no allocation.
class SectionReader {
public:
    SectionReader(const TMemIniFile& ini, const char* section, const std::string& path)
        : keys_(ini.FindSectionKeys(section)), section_(section), path_(path) {}

    // The key read next, to be set in place.
    std::string& key() { return key_; }

    // The value of the key, empty when it is missing.
    std::string_view text() const { return keys_.Find(key_).value_or(std::string_view()); }

    double real(std::string_view text) {
        try {
            return cutils::StringToDouble(terminated(text));
        } catch (const EConvertError& error) {
            throw located(error);
        }
    }

    int integer(std::string_view text) {
        try {
            return StrToInt(number_.assign(text));
        } catch (const EConvertError& error) {
            throw located(error);
        }
    }

    int sides(std::string_view text) {
        try {
            return cutils::CStrToInt(terminated(text));
        } catch (const EConvertError& error) {
            throw located(error);
        }
    }

    int integer_or(std::string_view text, int fallback) {
        return StrToIntDef(number_.assign(text), fallback);
    }

    // "a;b;c" as (a, b, c); further ";" are dropped from the last part. The parts are views
    // of the text, but for a last part that had ";" in it.
    template <std::size_t count>
    std::array<std::string_view, count> parts(std::string_view text) {
        std::array<std::string_view, count> result;
        for (std::size_t i = 0; i + 1 < count; ++i) {
            const std::size_t split = text.find(';');
            result[i] = text.substr(0, split);
            text = split == std::string_view::npos ? std::string_view() : text.substr(split + 1);
        }
        if (text.find(';') == std::string_view::npos) {
            result[count - 1] = text;
            return result;
        }
        rest_.clear();
        for (const char c : text) {
            if (c != ';')
                rest_.push_back(c);
        }
        result[count - 1] = rest_;
        return result;
    }

private:
    // The text as the number conversions take it, ended by a zero.
    const char* terminated(std::string_view text) { return number_.assign(text).c_str(); }

    EConvertError located(const EConvertError& error) const {
        return EConvertError(path_ + ": [" + section_ + "] " + key_ + ": " + error.what());
    }

    TMemIniFile::SectionKeys keys_;
    const char* section_;
    const std::string& path_;
    std::string key_, number_, rest_;
};

std::int32_t division_of_digit(std::string_view digit, int position) {
    if (position < reserved_artworks)
        return 5;
    if (digit == "2" || digit == "3" || digit == "4")
        return digit[0] - '0';
    return 0;
}

// The division of the entry with the D-code, from its digit key.
std::int32_t read_division(SectionReader& reader, int dcode, int position) {
    set_numbered_key(reader.key(), "ArtworkNo", dcode, "Division");
    return division_of_digit(reader.text(), position);
}

void read_shape(SectionReader& reader, TArtWork& entry) {
    set_numbered_key(reader.key(), "ArtworkNo", entry.DCode, "Code");
    const std::array<std::string_view, 2> parts = reader.parts<2>(reader.text());
    entry.Width1 = reader.real(parts[0]);
    entry.Width2 = reader.real(parts[1]);
    if (entry.Division == 4)
        entry.Sides = reader.sides(parts[1]);
}

std::vector<TArtWork> read_fixed_artworks(SectionReader& reader) {
    std::vector<TArtWork> entries;
    entries.reserve(fixed_artworks);
    for (int i = 0; i < fixed_artworks; ++i) {
        TArtWork entry(read_division(reader, i, i));
        entry.DCode = i;
        read_shape(reader, entry);
        entries.push_back(entry);
    }
    return entries;
}

std::vector<TArtWork> read_listed_artworks(SectionReader& reader, int count) {
    std::vector<TArtWork> entries;
    entries.reserve(static_cast<std::size_t>(std::clamp(count, 0, fixed_artworks)));
    for (int j = 0; j < count; ++j) {
        set_numbered_key(reader.key(), "ArtworkDCode", j);
        TArtWork entry;
        entry.DCode = reader.integer(reader.text());
        entry.Division = read_division(reader, entry.DCode, j);
        read_shape(reader, entry);
        entries.push_back(entry);
    }
    return entries;
}

std::vector<TArtWork> read_artworks(const TMemIniFile& ini, const std::string& path) {
    SectionReader reader(ini, artwork_section, path);
    reader.key() = "ArtWorkTotal";
    const std::string_view total = reader.text();
    if (total.empty())
        return read_fixed_artworks(reader);
    return read_listed_artworks(reader, reader.integer_or(total, fixed_artworks));
}

std::vector<double> read_reals(const TMemIniFile& ini, const std::string& path,
                               const char* section, const char* prefix, int count,
                               bool padded = true) {
    SectionReader reader(ini, section, path);
    std::vector<double> values;
    values.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        if (padded)
            set_numbered_key(reader.key(), prefix, i);
        else
            set_plain_key(reader.key(), prefix, i);
        values.push_back(reader.real(reader.text()));
    }
    return values;
}

std::vector<TRandCombi> read_rands(const TMemIniFile& ini, const std::string& path) {
    SectionReader reader(ini, rand_section, path);
    std::vector<TRandCombi> rands;
    rands.reserve(stored_rands);
    for (int i = 0; i < stored_rands; ++i) {
        set_numbered_key(reader.key(), "RandNo", i);
        const std::array<std::string_view, 3> parts = reader.parts<3>(reader.text());
        rands.push_back({reader.integer_or(parts[0], 0), reader.integer_or(parts[1], 0),
                         reader.integer_or(parts[2], 0)});
    }
    return rands;
}

// The value lists of a file, read whole before the record is touched.
TMWConditions read_values(const TMemIniFile& ini, const std::string& path) {
    TMWConditions values;
    values.ArtWorks = read_artworks(ini, path);
    values.Holes = read_reals(ini, path, hole_section, "HoleNo", stored_holes);
    values.Rands = read_rands(ini, path);
    values.Outlines = read_reals(ini, path, outline_section, "OutlineNo", stored_tool_widths);
    values.OutwardForms =
        read_reals(ini, path, outward_section, "OutwardNo", stored_tool_widths);
    values.DXFWidths = read_reals(ini, path, dxf_section, "DXFD1", stored_dxf_widths, false);
    return values;
}

std::string_view division_digit(std::int32_t division) {
    switch (division) {
    case 0:
    case 1:
    case 5:
        return "0";
    case 2:
        return "2";
    case 3:
        return "3";
    case 4:
        return "4";
    default:
        return "";
    }
}

void append_shape(std::string& text, const TArtWork& entry) {
    append_number(text, entry.Width1);
    text.push_back(';');
    if (entry.Division != 4) {
        append_number(text, entry.Width2);
        return;
    }
    if (entry.Sides >= 0 && entry.Sides < 10)
        text.push_back(' '); // "%2d"
    append_integer(text, entry.Sides);
}

// The entry whose values the keys of each D-code hold: a key written again keeps its first
// place and takes the last value, so for the first entry of each D-code the last entry of that
// D-code, and none (-1) for the later ones.
std::vector<int> key_owners(const std::vector<TArtWork>& entries) {
    std::vector<int> order(entries.size());
    for (std::size_t i = 0; i < order.size(); ++i)
        order[i] = static_cast<int>(i);
    std::stable_sort(order.begin(), order.end(),
                     [&](int a, int b) { return entries[a].DCode < entries[b].DCode; });
    std::vector<int> owners(entries.size(), -1);
    for (std::size_t first = 0; first < order.size();) {
        std::size_t last = first;
        while (last + 1 < order.size() &&
               entries[order[last + 1]].DCode == entries[order[first]].DCode)
            ++last;
        owners[order[first]] = order[last];
        first = last + 1;
    }
    return owners;
}

// The section's keys in one buffer each for the key and the value, so that a line costs no
// allocation.
struct LineBuffers {
    std::string key, value;
};

void write_artworks(platform::IniFileWriter& file, const std::vector<TArtWork>& entries) {
    LineBuffers line;
    file.Section(artwork_section);
    append_integer(line.value, static_cast<long long>(entries.size()));
    file.Write("ArtWorkTotal", line.value);
    for (std::size_t i = 0; i < entries.size(); ++i) {
        set_numbered_key(line.key, "ArtworkDCode", static_cast<int>(i));
        line.value.clear();
        append_integer(line.value, entries[i].DCode);
        file.Write(line.key, line.value);
    }
    const std::vector<int> owners = key_owners(entries);
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (owners[i] < 0)
            continue;
        set_numbered_key(line.key, "ArtworkNo", entries[i].DCode, "Division");
        file.Write(line.key, division_digit(entries[owners[i]].Division));
    }
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (owners[i] < 0)
            continue;
        set_numbered_key(line.key, "ArtworkNo", entries[i].DCode, "Code");
        line.value.clear();
        append_shape(line.value, entries[owners[i]]);
        file.Write(line.key, line.value);
    }
}

void write_reals(platform::IniFileWriter& file, const char* section, const char* prefix,
                 const std::vector<double>& values, bool padded = true) {
    LineBuffers line;
    file.Section(section);
    for (std::size_t i = 0; i < values.size(); ++i) {
        const int n = static_cast<int>(i);
        if (padded)
            set_numbered_key(line.key, prefix, n);
        else
            set_plain_key(line.key, prefix, n);
        line.value.clear();
        append_number(line.value, values[i]);
        file.Write(line.key, line.value);
    }
}

void write_rands(platform::IniFileWriter& file, const std::vector<TRandCombi>& rands) {
    LineBuffers line;
    file.Section(rand_section);
    for (std::size_t i = 0; i < rands.size(); ++i) {
        const TRandCombi& r = rands[i];
        set_numbered_key(line.key, "RandNo", static_cast<int>(i));
        line.value.clear();
        append_integer(line.value, r.Side);
        line.value.push_back(';');
        append_integer(line.value, r.ArtWorkNo);
        line.value.push_back(';');
        append_integer(line.value, r.HoleNo);
        file.Write(line.key, line.value);
    }
}

// Takes the value lists of a read and rebuilds the derived tables.
void assign_values(TMWConditions&& values, TMWConditions& conditions) {
    conditions.ArtWorks = std::move(values.ArtWorks);
    conditions.Holes = std::move(values.Holes);
    conditions.Rands = std::move(values.Rands);
    conditions.Outlines = std::move(values.Outlines);
    conditions.OutwardForms = std::move(values.OutwardForms);
    conditions.DXFWidths = std::move(values.DXFWidths);
    conditions.MakeApertureTables();
}

} // namespace

bool ReadConditionFile(const std::string& path, TMWConditions& conditions, int& code) {
    TMWConditions values;
    if (!read_condition_ini(path, conditions.FileName, code,
                            [&](const TMemIniFile& ini) { values = read_values(ini, path); }))
        return false;
    assign_values(std::move(values), conditions);
    code = 0;
    return true;
}

bool WriteConditionFile(const std::string& path, const TMWConditions& conditions, int& code) {
    if (!rewrite_condition_file(path, code, [&](platform::IniFileWriter& file) {
            write_artworks(file, conditions.ArtWorks);
            write_reals(file, hole_section, "HoleNo", conditions.Holes);
            write_rands(file, conditions.Rands);
            write_reals(file, outline_section, "OutlineNo", conditions.Outlines);
            write_reals(file, outward_section, "OutwardNo", conditions.OutwardForms);
            write_reals(file, dxf_section, "DXFD1", conditions.DXFWidths, false);
        }))
        return false;
    code = 0;
    return true;
}

void SetDefaultConditions(TMWConditions& conditions) {
    assign_values(read_values(TMemIniFile(""), ""), conditions);
}

std::string StartupConditionFilePath() {
    return platform::join_path(platform::shared_data_folder(), standard_condition_file_name);
}

bool LoadStartupConditions(TMWConditions& conditions) {
    const std::string path = StartupConditionFilePath();
    std::string fault;
    try {
        int code = 0;
        if (ReadConditionFile(path, conditions, code))
            return true;
        fault = "The condition file \"" + path + "\" cannot be read.";
    } catch (const EConvertError& error) {
        fault = std::string("The condition file is damaged: ") + error.what();
    }
    SetDefaultConditions(conditions);
    conditions.FileName = path;
    platform::user_services().show_message(
        fault + "\nThe conditions start from their defaults; the file is left as it is.",
        "Information", platform::MessageStyle::Warning);
    return false;
}

} // namespace mware
