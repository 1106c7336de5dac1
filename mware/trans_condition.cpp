#include "mware/trans_condition.h"

#include "mware/condition_file.h"
#include "mware/condition_ini.h"

#include "Utils/gerber274x.h"
#include "platform/folders.h"
#include "platform/ini_file.h"
#include "platform/sysutils.h"
#include "platform/user_services.h"

namespace mware {

namespace {

struct BlockKeys {
    const char* section;
    const char* fs;
    const char* mo;
    const char* ip;
};

const BlockKeys artwork_keys{"Artwork", "FS", "MO", "IP"};
const BlockKeys hole_keys{"Hole", "Hole_FS", "Hole_MO", "Hole_IP"};

void read_block(const TMemIniFile& ini, const BlockKeys& keys, cutils::TGerber274Param& param) {
    cutils::ParseFormatSpec(ini.ReadString(keys.section, keys.fs, ""), param);

    const std::string unit = ini.ReadString(keys.section, keys.mo, "");
    param.mo_given = unit == "MM" || unit == "IN";
    if (param.mo_given)
        param.inch = unit == "IN";

    const std::string polarity = ini.ReadString(keys.section, keys.ip, "");
    param.ip_given = polarity == "POS" || polarity == "NEG";
    if (param.ip_given)
        param.positive = polarity == "POS";
}

void write_block(TMemIniFile& ini, const BlockKeys& keys, const cutils::TGerber274Param& param) {
    ini.WriteString(keys.section, keys.fs, FormatStatementText(param));
    ini.WriteString(keys.section, keys.mo, param.inch ? "IN" : "MM");
    ini.WriteString(keys.section, keys.ip, param.positive ? "POS" : "NEG");
}

void set_default_block(cutils::TGerber274Param& param, int int_digits, int dec_digits) {
    param.fs_given = false;
    param.zero_omission = 1;
    param.absolute = true;
    param.x_int_digits = param.y_int_digits = int_digits;
    param.x_dec_digits = param.y_dec_digits = dec_digits;
    param.mo_given = true;
    param.inch = false;
    param.ip_given = true;
}

} // namespace

void SetDefaultConvConditions(TTransCondition& condition) {
    set_default_block(condition.Artwork(), 3, 4);
    set_default_block(condition.Drill(), 2, 3);
}

std::string FormatStatementText(const cutils::TGerber274Param& param) {
    std::string text = param.zero_omission == 1 ? "L" : "T";
    text += param.absolute ? "A" : "I";
    text += "X" + std::to_string(param.x_int_digits) + std::to_string(param.x_dec_digits);
    text += "Y" + std::to_string(param.y_int_digits) + std::to_string(param.y_dec_digits);
    return text;
}

bool ReadConvConditionFile(const std::string& path, TTransCondition& condition, int& code) {
    return read_condition_ini(path, condition.FileName, code, [&](const TMemIniFile& ini) {
        read_block(ini, artwork_keys, condition.Params[0]);
        read_block(ini, hole_keys, condition.Params[1]);
    });
}

bool WriteConvConditionFile(const std::string& path, const TTransCondition& condition, int& code) {
    return rewrite_condition_ini(path, code, [&](TMemIniFile& ini) {
        write_block(ini, artwork_keys, condition.Params[0]);
        write_block(ini, hole_keys, condition.Params[1]);
    });
}

std::string StartupConvConditionFilePath() {
    return platform::join_path(platform::shared_data_folder(), conversion_condition_file_name);
}

bool LoadStartupConvConditions(TTransCondition& condition) {
    const std::string path = StartupConvConditionFilePath();
    int code = 0;
    if (ReadConvConditionFile(path, condition, code))
        return true;
    condition.Params = TTransCondition().Params;
    SetDefaultConvConditions(condition);
    condition.FileName = path;
    platform::user_services().show_message(
        "The conversion condition file \"" + path +
            "\" cannot be read.\nThe conversions start from the default formats.",
        "Information", platform::MessageStyle::Warning);
    return false;
}

bool SaveConditionFiles(const TMWConditions& conditions, const TTransCondition& condition,
                        bool conditions_changed) {
    const auto failed = [](const std::string& path) {
        platform::user_services().show_message("The file \"" + path + "\" cannot be written.",
                                               "Error", platform::MessageStyle::Error);
        return false;
    };
    int code = 0;
    if ((conditions.Modified || conditions_changed) &&
        !WriteConditionFile(conditions.FileName, conditions, code))
        return failed(conditions.FileName);
    if (!WriteConvConditionFile(condition.FileName, condition, code))
        return failed(condition.FileName);
    return true;
}

} // namespace mware
