#include "app/gcode_save_choice.h"

#include "Utils/stringutils.h"
#include "platform/ini_file.h"
#include "platform/sysutils.h"

namespace {

constexpr const char* kSide = "Side";
constexpr const char* kLayerTypes = "LayerTypes";

} // namespace

TGcodeSaveChoice ReadGcodeSaveChoice(const TMemIniFile& ini, std::string& error) {
    TGcodeSaveChoice choice;
    try {
        choice.conditions = gcode::ReadGcodeConditions(ini, ini.FileName());
    } catch (const EConvertError& failure) {
        error = failure.what();
    }
    choice.side = ini.ReadString(gcode::gcode_section, kSide, "") == "back"
                      ? gcode::TBoardSide::Back
                      : gcode::TBoardSide::Front;
    std::vector<std::string> types;
    cutils::SplitText(ini.ReadString(gcode::gcode_section, kLayerTypes, ""), ",", types);
    for (const std::string& type : types)
        if (const int value = StrToIntDef(type, -1); value >= 0)
            choice.layer_types.push_back(value);
    return choice;
}

void WriteGcodeSaveChoice(TMemIniFile& ini, const TGcodeSaveChoice& choice) {
    gcode::WriteGcodeConditions(ini, choice.conditions);
    ini.WriteString(gcode::gcode_section, kSide,
                    choice.side == gcode::TBoardSide::Back ? "back" : "front");
    std::string types;
    for (const int type : choice.layer_types)
        types += (types.empty() ? "" : ",") + std::to_string(type);
    ini.WriteString(gcode::gcode_section, kLayerTypes, types);
}
