#include <algorithm>
#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <set>

#include "Utils/recent_file.h"
#include "Utils/stringutils.h"
#include "app/program_policy.h"
#include "app/program_settings.h"
#include "platform/file_io.h"
#include "platform/folders.h"
#include "platform/ini_file.h"
#include "platform/sysutils.h"
#include "usrcl/io/utils_geom.h"

namespace {

using Triple = cutils::TutilsTriple<std::string, std::string, std::string>;

const char* const kJapaneseUiFont = "ＭＳ Ｐゴシック";

// What applying one value needs beyond the settings.
struct ApplyContext {
    const TMemIniFile& ini;
    bool japanese;
    bool rectiform;
    bool font_count_given = false;
};

using Apply = std::function<void(ProgramSettings&, const std::string&, ApplyContext&)>;

struct KeyRule {
    const char* section;
    std::string key;
    Apply apply;
};

// The key of a font slot: two digits.
std::string font_key(int slot) {
    const std::string digits = std::to_string(slot);
    return "RESITED_FONT_NAME_" + (digits.size() < 2 ? "0" + digits : digits);
}

// Converters by the kinds of the settings table. Each failure leaves the setting alone.
bool strict_int(const std::string& text, int& out) {
    return TryStrToInt(text, out);
}

int int_or(const std::string& text, int fallback) {
    return StrToIntDef(text, fallback);
}

bool strict_real(const std::string& text, double& out) {
    return TryStrToFloat(text, out);
}

Apply strict_into(int ProgramSettings::*field) {
    return [field](ProgramSettings& s, const std::string& v, ApplyContext&) {
        int n = 0;
        if (strict_int(v, n))
            s.*field = n;
    };
}

Apply int_or_zero_into(int ProgramSettings::*field) {
    return [field](ProgramSettings& s, const std::string& v, ApplyContext&) {
        s.*field = int_or(v, 0);
    };
}

Apply switch_into(bool ProgramSettings::*field) {
    return
        [field](ProgramSettings& s, const std::string& v, ApplyContext&) { s.*field = v == "1"; };
}

Apply positive_real_into(double ProgramSettings::*field) {
    return [field](ProgramSettings& s, const std::string& v, ApplyContext&) {
        double d = 0.0;
        if (strict_real(v, d) && d > 0.0)
            s.*field = d;
    };
}

Apply positive_int_into(int ProgramSettings::*field) {
    return [field](ProgramSettings& s, const std::string& v, ApplyContext&) {
        int n = 0;
        if (strict_int(v, n) && n > 0)
            s.*field = n;
    };
}

void apply_font_name(ProgramSettings& s, int slot, const std::string& value,
                     const ApplyContext& context) {
    if (!context.font_count_given || slot >= static_cast<int>(s.FontNames.size()))
        return;
    std::string name = value;
    name.erase(std::remove(name.begin(), name.end(), '"'), name.end());
    if (name.empty()) {
        if (slot == 0 && context.japanese)
            name = kJapaneseUiFont;
        else if (slot <= 5 && !context.japanese)
            name = "Arial";
    }
    s.FontNames[static_cast<std::size_t>(slot)] = name;
}

std::string ascii_upper(std::string text) {
    for (char& c : text)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    return text;
}

void apply_special_marks(ProgramSettings& s, const std::string& value, ApplyContext& context) {
    const int count = std::clamp(int_or(value, 0), 0, kMaxSpecialMarkPoints);
    // The section's keys at once, so that many marks are not looked up one scan each.
    std::map<std::string, std::string> entries;
    for (const std::string& line : context.ini.ReadSectionValues("Study")) {
        const std::size_t equals = line.find('=');
        if (equals != std::string::npos)
            entries.emplace(ascii_upper(line.substr(0, equals)), line.substr(equals + 1));
    }
    std::set<std::string> names(kBuiltInMarkNames.begin(), kBuiltInMarkNames.end());
    for (const SpecialMarkPoint& mark : s.SpecialMarkPoints)
        names.insert(mark.Name);
    for (int i = 0; i < count; ++i) {
        const auto entry = entries.find("SPECIAL_MARKPOINTS_NAME_" + std::to_string(i));
        std::vector<std::string> pieces;
        if (entry == entries.end() || cutils::SplitText(entry->second, ",", pieces) != 4)
            continue;
        SpecialMarkPoint mark;
        mark.Name = pieces[0];
        mark.Color = int_or(pieces[1], 65535);
        if (!strict_real(pieces[2], mark.X) || !strict_real(pieces[3], mark.Y))
            continue;
        if (names.insert(mark.Name).second)
            s.SpecialMarkPoints.push_back(mark);
    }
}

// The keys of the settings file that the loader reads, in reading order.
std::vector<KeyRule> key_rules() {
    std::vector<KeyRule> rules = {
        {"qxpath", "TOP", strict_into(&ProgramSettings::Top)},
        {"qxpath", "LEFT", strict_into(&ProgramSettings::Left)},
        {"qxpath", "WIDTH", strict_into(&ProgramSettings::Width)},
        {"qxpath", "HEIGHT", strict_into(&ProgramSettings::Height)},
        {"qxpath", "WINDOWSTATE",
         [](ProgramSettings& s, const std::string& v, ApplyContext&) {
             s.Maximized = v == "MAXIMIZE";
         }},
        {"WindowInfo", "WheelScrollMin",
         [](ProgramSettings& s, const std::string& v, ApplyContext&) {
             try {
                 const int n = cutils::CStrToInt(v.c_str());
                 if (n > 0)
                     s.WheelScrollMin = n;
             } catch (const Exception&) {
             }
         }},
        {"WindowInfo", "CursorType",
         [](ProgramSettings& s, const std::string& v, ApplyContext&) {
             int n = 0;
             if (strict_int(v, n))
                 s.CursorType = static_cast<std::int16_t>(n);
         }},
        {"SystemDefine", "GRID_VIEW", switch_into(&ProgramSettings::GridView)},
        {"SystemDefine", "HEIGHT_MAP_RELIEF", switch_into(&ProgramSettings::HeightMapRelief)},
        {"SystemDefine", "SNAP_TYPE", int_or_zero_into(&ProgramSettings::SnapType)},
        {"SystemDefine", "DISPLAY_UNIT",
         [](ProgramSettings& s, const std::string& v, ApplyContext&) {
             s.DisplayUnit = v == "0" ? 0 : 1;
         }},
        {"SystemDefine", "DECIMAL_PLACE",
         [](ProgramSettings& s, const std::string& v, ApplyContext&) {
             const int n = int_or(v, 3);
             if (n >= 1 && n <= 19) {
                 s.DecimalPlaces = n;
                 s.NumberFormat = "%1." + std::to_string(n) + "f";
             } else {
                 s.DecimalPlaces = 3;
             }
         }},
        {"SystemDefine", "SEARCH_AREA_BY_PIXEL",
         [](ProgramSettings& s, const std::string& v, ApplyContext&) {
             const int n = int_or(v, 0);
             if (n > 0)
                 s.SearchAreaByPixel = n;
         }},
    };
    const char* const colour_keys[] = {"SYSTEM_GRID", "SYSTEM_GROUPING", "SYSTEM_RUBBER_BUND",
                                       "SYSTEM_BACKGROUND", "SYSTEM_BASIC_FRAME"};
    for (std::size_t i = 0; i < 5; ++i)
        rules.push_back({"SystemDefine", colour_keys[i],
                         [i](ProgramSettings& s, const std::string& v, ApplyContext&) {
                             const int n = int_or(v, 0);
                             if (n >= 0 && n < kPaletteSize)
                                 s.SystemColorIndices[i] = n;
                         }});
    for (std::size_t i = 0; i < 10; ++i)
        rules.push_back({"SystemDefine", "DEF_LAYER_COLOR" + std::to_string(i),
                         [i](ProgramSettings& s, const std::string& v, ApplyContext&) {
                             const int n = int_or(v, 0);
                             if (n < kPaletteSize)
                                 s.DefaultLayerColors[i] = std::max(n, 0);
                         }});
    const std::vector<KeyRule> middle = {
        {"SystemDefine", "RECTIFORM_DEBUGLAYER_DIAGNOSIS",
         int_or_zero_into(&ProgramSettings::RectiformDebugLayerDiagnosis)},
        {"SystemDefine", "CONTOURE_DEBUGLAYER_DIAGNOSIS",
         int_or_zero_into(&ProgramSettings::ContourDebugLayerDiagnosis)},
        {"SystemDefine", "TEXT_DEBUGDISPLAY_DIAGNOSIS",
         int_or_zero_into(&ProgramSettings::TextDebugDisplayDiagnosis)},
        {"SystemDefine", "CONTOURE_DEBUGDETAIL_DIAGNOSIS",
         int_or_zero_into(&ProgramSettings::ContourDebugDetailDiagnosis)},
        {"SystemDefine", "USE_DEBUGTOOLBAR", int_or_zero_into(&ProgramSettings::UseDebugToolbar)},
        {"SystemDefine", "MAX_CANDIDATE_NUM",
         [](ProgramSettings& s, const std::string& v, ApplyContext&) {
             const int n = int_or(v, 0);
             if (n > 0)
                 s.MaxCandidateNum = n;
         }},
        {"SystemDefine", "RESITED_FONT_NUM",
         [](ProgramSettings& s, const std::string& v, ApplyContext& c) {
             const int n = std::clamp(int_or(v, kFontSlots), 0, kFontSlots);
             s.FontNames.assign(static_cast<std::size_t>(n), std::string());
             c.font_count_given = true;
         }},
    };
    rules.insert(rules.end(), middle.begin(), middle.end());
    for (int slot = 0; slot < kFontSlots; ++slot) {
        rules.push_back({"SystemDefine", font_key(slot),
                         [slot](ProgramSettings& s, const std::string& v, ApplyContext& c) {
                             apply_font_name(s, slot, v, c);
                         }});
    }
    const std::vector<KeyRule> tail = {
        {"SystemDefine", "CURRENT_FONT_NAME",
         [](ProgramSettings& s, const std::string& v, ApplyContext&) { s.CurrentFontName = v; }},
        // The grid origin is written back but every start begins at (0, 0).
        {"SystemDefine", "GRID_STARTX", nullptr},
        {"SystemDefine", "GRID_STARTY", nullptr},
        {"SystemDefine", "GRID_MAJORX", positive_real_into(&ProgramSettings::GridMajorX)},
        {"SystemDefine", "GRID_MAJORY", positive_real_into(&ProgramSettings::GridMajorY)},
        {"SystemDefine", "GRID_MINORX", positive_int_into(&ProgramSettings::GridMinorX)},
        {"SystemDefine", "GRID_MINORY", positive_int_into(&ProgramSettings::GridMinorY)},
        {"SystemDefine", "ALPHABLEND_DENSITY",
         [](ProgramSettings& s, const std::string& v, ApplyContext&) {
             int n = 0;
             if (strict_int(v, n) && n >= 0)
                 s.AlphaBlendDensity = std::min(n, 255);
         }},
        {"SystemDefine", "CORNER_R_SELECT_OBJECTS",
         strict_into(&ProgramSettings::CornerRSelectObjects)},
        {"SystemDefine", "FORSE_FORCUS_GET",
         int_or_zero_into(&ProgramSettings::ActivationStrategy)},
        {"SystemDefine", "EXECPATION_PROCESS_TYPE",
         int_or_zero_into(&ProgramSettings::ExceptionProcessType)},
        {"SystemDefine", "RUBOUT_SORT", int_or_zero_into(&ProgramSettings::RuboutSort)},
        {"SystemDefine", "PREVIOUS_APPLICATION",
         [](ProgramSettings& s, const std::string& v, ApplyContext& c) {
             if (!c.rectiform)
                 s.PreviousApplication = v;
         }},
        {"SystemDefine", "PROCESS_LOG_LEVEL",
         [](ProgramSettings& s, const std::string& v, ApplyContext&) {
             s.ProcessLogLevel = int_or(v, 1);
         }},
        {"Study", "NO_WAIT_DISPLAY", switch_into(&ProgramSettings::NoWaitDisplay)},
        {"Study", "COMMAND_ORDER_TEST", switch_into(&ProgramSettings::CommandOrderTest)},
        {"Study", "TIPS_OBJECT_INFOS", switch_into(&ProgramSettings::ObjectInfoTips)},
        {"Study", "VIEW_VLT_HEADER_INFOS", switch_into(&ProgramSettings::ViewVltHeaderInfos)},
        {"Study", "DISPLAY_SPECIAL_MARKPOINTS",
         switch_into(&ProgramSettings::DisplaySpecialMarkPoints)},
        {"Study", "SPECIAL_MARKPOINTS_NUM",
         [](ProgramSettings& s, const std::string& v, ApplyContext& c) {
             apply_special_marks(s, v, c);
         }},
        {"SystemDefine", "BACKUP_EXE", strict_into(&ProgramSettings::BackupExe)},
        {"SystemDefine", "BACKUP_CHECK_CNT", strict_into(&ProgramSettings::BackupCheckCount)},
    };
    rules.insert(rules.end(), tail.begin(), tail.end());
    return rules;
}

std::vector<std::string> built_in_font_list(bool japanese) {
    std::vector<std::string> names;
    if (japanese)
        names = {"(stroke_font)", kJapaneseUiFont, "ＭＳ Ｐ明朝", "ＭＳ ゴシック",
                 "ＭＳ 明朝",     "Arial",         "Century",     "Times New Roman"};
    else
        names = {"(stroke_font)", "(stroke_font)", "(stroke_font)", "(stroke_font)",
                 "(stroke_font)", "Arial",         "Century",       "Times New Roman"};
    names.resize(kFontSlots);
    return names;
}

void settle_fonts(ProgramSettings& s, bool japanese) {
    const auto non_empty = [](const std::string& name) { return !name.empty(); };
    if (std::none_of(s.FontNames.begin(), s.FontNames.end(), non_empty))
        s.FontNames = built_in_font_list(japanese);
    if (s.CurrentFontName.empty())
        s.CurrentFontName = japanese ? kJapaneseUiFont : "Arial";
    if (std::find(s.FontNames.begin(), s.FontNames.end(), s.CurrentFontName) == s.FontNames.end())
        s.CurrentFontName = *std::find_if(s.FontNames.begin(), s.FontNames.end(), non_empty);
}

void read_recent_files(const TMemIniFile& ini, ProgramSettings& s) {
    std::vector<std::string> values;
    for (std::size_t n = 0; n < kRecentFileCapacity; ++n)
        values.push_back(ini.ReadString("RecentFiles", "RFILES" + std::to_string(n), ""));
    // Front insertion from the oldest key down: RFILES0 ends first, and a path listed twice
    // keeps its more recent place.
    for (auto it = values.rbegin(); it != values.rend(); ++it)
        AddRecentFile(s.RecentFiles, *it);
}

std::string real_text(double value) {
    return FloatToStr(value);
}

} // namespace

void AddRecentFile(std::vector<std::string>& list, const std::string& path) {
    cutils::TRecentFile::AddTo(list, path, kRecentFileCapacity);
}

std::string SettingsFilePath(const std::string& data_folder, bool rectiform) {
    return platform::join_path(data_folder, rectiform ? "rectiform.ini" : ProgramPolicy().Settings);
}

void ReadProgramSettings(const std::string& path, bool japanese, bool rectiform,
                         ProgramSettings& settings) {
    std::unique_ptr<TMemIniFile> ini;
    try {
        ini = std::make_unique<TMemIniFile>(path);
    } catch (const Exception&) {
        ini = std::make_unique<TMemIniFile>(std::string()); // unreadable: no keys
    }
    read_recent_files(*ini, settings);
    settings.DefaultLayerColors = {1, 2, 14, 0, 6, 7, 3, 8, 9, 10};
    settings.GridStartX = 0.0;
    settings.GridStartY = 0.0;
    ApplyContext context{*ini, japanese, rectiform};
    for (const KeyRule& rule : key_rules()) {
        const std::string value = ini->ReadString(rule.section, rule.key, "");
        if (value.empty() || !rule.apply)
            continue;
        try {
            rule.apply(settings, value, context);
        } catch (const Exception&) {
            // A value that does not convert leaves its setting as it was.
        }
    }
    settle_fonts(settings, japanese);
    const std::string animation = ini->ReadString("Study", "CAM_PROCESS_ANIMATION_NEW", "");
    if (animation == "1" || animation == "0")
        settings.ProcessAnimation = animation == "1";
}

bool SettingsFolderWritable(const std::string& data_folder) {
    const std::string probe = platform::join_path(data_folder, "test_ini.ini");
    FILE* file = std::fopen(probe.c_str(), "w");
    if (!file)
        return false;
    std::fclose(file);
    std::remove(probe.c_str());
    return true;
}

void WriteProgramSettings(const std::string& path, const ProgramSettings& s, bool rectiform) {
    std::vector<Triple> recent;
    for (std::size_t n = 0; n < s.RecentFiles.size(); ++n)
        recent.push_back({"RecentFiles", "RFILES" + std::to_string(n), s.RecentFiles[n]});
    if (!recent.empty()) {
        try {
            cutils::WriteIniTriples(path, recent);
        } catch (const Exception&) {
        }
    }

    std::vector<Triple> t;
    const auto put = [&t](const char* section, const std::string& key, const std::string& value) {
        t.push_back({section, key, value});
    };
    put("qxpath", "WINDOWSTATE", s.Maximized ? "MAXIMIZE" : "NORMAL");
    put("qxpath", "TOP", std::to_string(s.Top));
    put("qxpath", "LEFT", std::to_string(s.Left));
    put("qxpath", "WIDTH", std::to_string(s.Width));
    put("qxpath", "HEIGHT", std::to_string(s.Height));
    put("WindowInfo", "WheelScrollMin", std::to_string(s.WheelScrollMin));
    put("WindowInfo", "CursorType", std::to_string(s.CursorType));
    put("SystemDefine", "GRID_VIEW", s.GridView ? "1" : "0");
    put("SystemDefine", "HEIGHT_MAP_RELIEF", s.HeightMapRelief ? "1" : "0");
    put("SystemDefine", "GRID_STARTX", real_text(s.GridStartX));
    put("SystemDefine", "GRID_STARTY", real_text(s.GridStartY));
    put("SystemDefine", "GRID_MAJORX", real_text(s.GridMajorX));
    put("SystemDefine", "GRID_MAJORY", real_text(s.GridMajorY));
    put("SystemDefine", "GRID_MINORX", std::to_string(s.GridMinorX));
    put("SystemDefine", "GRID_MINORY", std::to_string(s.GridMinorY));
    put("SystemDefine", "DECIMAL_PLACE", std::to_string(s.DecimalPlaces));
    put("SystemDefine", "SNAP_TYPE", std::to_string(s.SnapType));
    put("SystemDefine", "DISPLAY_UNIT", std::to_string(s.DisplayUnit));
    put("SystemDefine", "SEARCH_AREA_BY_PIXEL", std::to_string(s.SearchAreaByPixel));
    const char* const colour_keys[] = {"SYSTEM_GRID", "SYSTEM_GROUPING", "SYSTEM_RUBBER_BUND",
                                       "SYSTEM_BACKGROUND", "SYSTEM_BASIC_FRAME"};
    for (std::size_t i = 0; i < 5; ++i)
        put("SystemDefine", colour_keys[i], std::to_string(s.SystemColorIndices[i]));
    for (std::size_t i = 0; i < 10; ++i)
        put("SystemDefine", "DEF_LAYER_COLOR" + std::to_string(i),
            std::to_string(s.DefaultLayerColors[i]));
    put("SystemDefine", "MAX_CANDIDATE_NUM", std::to_string(s.MaxCandidateNum));
    put("SystemDefine", "RESITED_FONT_NUM", std::to_string(kFontSlots));
    for (std::size_t slot = 0; slot < s.FontNames.size(); ++slot) {
        put("SystemDefine", font_key(static_cast<int>(slot)), "\"" + s.FontNames[slot] + "\"");
    }
    put("SystemDefine", "CURRENT_FONT_NAME", s.CurrentFontName);
    if (!s.SpecialMarkPoints.empty()) {
        put("Study", "SPECIAL_MARKPOINTS_NUM", std::to_string(s.SpecialMarkPoints.size()));
        for (std::size_t i = 0; i < s.SpecialMarkPoints.size(); ++i) {
            const SpecialMarkPoint& m = s.SpecialMarkPoints[i];
            put("Study", "SPECIAL_MARKPOINTS_NAME_" + std::to_string(i),
                m.Name + "," + std::to_string(m.Color) + "," + real_text(m.X) + "," +
                    real_text(m.Y));
        }
    }
    if (!rectiform)
        put("SystemDefine", "PREVIOUS_APPLICATION", s.PreviousApplication);
    put("SystemDefine", "BACKUP_EXE", std::to_string(s.BackupExe));
    put("SystemDefine", "BACKUP_CHECK_CNT", std::to_string(s.BackupCheckCount));
    try {
        cutils::WriteIniTriples(path, t);
    } catch (const Exception&) {
    }
}
