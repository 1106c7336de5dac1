#include "mware/condition_file.h"

#include "mware/condition_ini.h"
#include "mware/numbered_key.h"

#include "Utils/stringutils.h"
#include "platform/folders.h"
#include "platform/ini_file.h"
#include "platform/sysutils.h"
#include "platform/user_services.h"

#include <cstdio>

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

std::string numbered(const char* prefix, int number) {
    return numbered_key(prefix, number);
}

std::string division_key(int dcode) {
    return numbered("ArtworkNo", dcode) + "Division";
}
std::string code_key(int dcode) {
    return numbered("ArtworkNo", dcode) + "Code";
}

std::string number_text(double value) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%1.6f", value);
    return buffer;
}

// Reads the keys of one file; every conversion error names the file, the section and the key.
class ConditionReader {
public:
    ConditionReader(const TMemIniFile& ini, std::string path) : ini_(ini), path_(std::move(path)) {}

    std::string text(const char* section, const std::string& key) const {
        return ini_.ReadString(section, key, "");
    }

    double real(const char* section, const std::string& key) const {
        const std::string value = text(section, key);
        try {
            return cutils::StringToDouble(value.c_str());
        } catch (const EConvertError& error) {
            throw located(section, key, error);
        }
    }

    int integer(const char* section, const std::string& key, const std::string& value) const {
        try {
            return StrToInt(value);
        } catch (const EConvertError& error) {
            throw located(section, key, error);
        }
    }

    int sides(const char* section, const std::string& key, const std::string& value) const {
        try {
            return cutils::CStrToInt(value.c_str());
        } catch (const EConvertError& error) {
            throw located(section, key, error);
        }
    }

    double real_part(const char* section, const std::string& key, const std::string& part) const {
        try {
            return cutils::StringToDouble(part.c_str());
        } catch (const EConvertError& error) {
            throw located(section, key, error);
        }
    }

private:
    EConvertError located(const char* section, const std::string& key,
                          const EConvertError& error) const {
        return EConvertError(path_ + ": [" + section + "] " + key + ": " + error.what());
    }

    const TMemIniFile& ini_;
    std::string path_;
};

std::int32_t division_of_digit(const std::string& digit, int position) {
    if (position < reserved_artworks)
        return 5;
    if (digit == "2" || digit == "3" || digit == "4")
        return digit[0] - '0';
    return 0;
}

// "a;b;c" as (a, b, c); further ";" are dropped from the last part.
std::vector<std::string> split_parts(const std::string& text, int parts) {
    std::vector<std::string> result(parts);
    int index = 0;
    for (char c : text) {
        if (c == ';') {
            if (index + 1 < parts)
                ++index;
            continue;
        }
        result[index] += c;
    }
    return result;
}

void read_shape(const ConditionReader& reader, TArtWork& entry) {
    const std::string key = code_key(entry.DCode);
    const std::vector<std::string> parts = split_parts(reader.text(artwork_section, key), 2);
    entry.Width1 = reader.real_part(artwork_section, key, parts[0]);
    entry.Width2 = reader.real_part(artwork_section, key, parts[1]);
    if (entry.Division == 4)
        entry.Sides = reader.sides(artwork_section, key, parts[1]);
}

std::vector<TArtWork> read_fixed_artworks(const ConditionReader& reader) {
    std::vector<TArtWork> entries;
    for (int i = 0; i < fixed_artworks; ++i) {
        TArtWork entry(division_of_digit(reader.text(artwork_section, division_key(i)), i));
        entry.DCode = i;
        read_shape(reader, entry);
        entries.push_back(entry);
    }
    return entries;
}

std::vector<TArtWork> read_listed_artworks(const ConditionReader& reader,
                                           const std::string& total) {
    const int count = StrToIntDef(total, fixed_artworks);
    std::vector<TArtWork> entries;
    for (int j = 0; j < count; ++j) {
        const std::string key = numbered("ArtworkDCode", j);
        TArtWork entry;
        entry.DCode = reader.integer(artwork_section, key, reader.text(artwork_section, key));
        entry.Division =
            division_of_digit(reader.text(artwork_section, division_key(entry.DCode)), j);
        read_shape(reader, entry);
        entries.push_back(entry);
    }
    return entries;
}

std::vector<double> read_reals(const ConditionReader& reader, const char* section,
                               const char* prefix, int count, bool padded = true) {
    std::vector<double> values;
    for (int i = 0; i < count; ++i)
        values.push_back(
            reader.real(section, padded ? numbered(prefix, i) : prefix + std::to_string(i)));
    return values;
}

std::vector<TRandCombi> read_rands(const ConditionReader& reader) {
    std::vector<TRandCombi> rands;
    for (int i = 0; i < stored_rands; ++i) {
        const std::vector<std::string> parts =
            split_parts(reader.text(rand_section, numbered("RandNo", i)), 3);
        rands.push_back(
            {StrToIntDef(parts[0], 0), StrToIntDef(parts[1], 0), StrToIntDef(parts[2], 0)});
    }
    return rands;
}

// The value lists of a file, read whole before the record is touched.
TMWConditions read_values(const TMemIniFile& ini, const std::string& path) {
    const ConditionReader reader(ini, path);
    TMWConditions values;
    const std::string total = reader.text(artwork_section, "ArtWorkTotal");
    values.ArtWorks =
        total.empty() ? read_fixed_artworks(reader) : read_listed_artworks(reader, total);
    values.Holes = read_reals(reader, hole_section, "HoleNo", stored_holes);
    values.Rands = read_rands(reader);
    values.Outlines = read_reals(reader, outline_section, "OutlineNo", stored_tool_widths);
    values.OutwardForms = read_reals(reader, outward_section, "OutwardNo", stored_tool_widths);
    values.DXFWidths = read_reals(reader, dxf_section, "DXFD1", stored_dxf_widths, false);
    return values;
}

std::string division_digit(std::int32_t division) {
    switch (division) {
    case 0:
    case 1:
    case 5:
        return "0";
    case 2:
    case 3:
    case 4:
        return std::to_string(division);
    default:
        return "";
    }
}

std::string shape_text(const TArtWork& entry) {
    if (entry.Division == 4) {
        char sides[32];
        std::snprintf(sides, sizeof sides, "%2d", entry.Sides);
        return number_text(entry.Width1) + ";" + sides;
    }
    return number_text(entry.Width1) + ";" + number_text(entry.Width2);
}

void write_artworks(TMemIniFile& ini, const std::vector<TArtWork>& entries) {
    ini.WriteString(artwork_section, "ArtWorkTotal", std::to_string(entries.size()));
    for (std::size_t i = 0; i < entries.size(); ++i)
        ini.WriteString(artwork_section, numbered("ArtworkDCode", static_cast<int>(i)),
                        std::to_string(entries[i].DCode));
    for (const TArtWork& entry : entries)
        ini.WriteString(artwork_section, division_key(entry.DCode), division_digit(entry.Division));
    for (const TArtWork& entry : entries)
        ini.WriteString(artwork_section, code_key(entry.DCode), shape_text(entry));
}

void write_reals(TMemIniFile& ini, const char* section, const char* prefix,
                 const std::vector<double>& values, bool padded = true) {
    for (std::size_t i = 0; i < values.size(); ++i) {
        const int n = static_cast<int>(i);
        ini.WriteString(section, padded ? numbered(prefix, n) : prefix + std::to_string(n),
                        number_text(values[i]));
    }
}

void write_rands(TMemIniFile& ini, const std::vector<TRandCombi>& rands) {
    for (std::size_t i = 0; i < rands.size(); ++i) {
        const TRandCombi& r = rands[i];
        ini.WriteString(rand_section, numbered("RandNo", static_cast<int>(i)),
                        std::to_string(r.Side) + ";" + std::to_string(r.ArtWorkNo) + ";" +
                            std::to_string(r.HoleNo));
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
    if (!rewrite_condition_ini(path, code, [&](TMemIniFile& ini) {
            write_artworks(ini, conditions.ArtWorks);
            write_reals(ini, hole_section, "HoleNo", conditions.Holes);
            write_rands(ini, conditions.Rands);
            write_reals(ini, outline_section, "OutlineNo", conditions.Outlines);
            write_reals(ini, outward_section, "OutwardNo", conditions.OutwardForms);
            write_reals(ini, dxf_section, "DXFD1", conditions.DXFWidths, false);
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
