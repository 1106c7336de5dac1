#include "app/mode_table.h"

#include "machine/machine_types.h"
#include "platform/folders.h"

namespace {

constexpr ModeInfo kModes[] = {
    {"Rectiform", "rfrm_com", false},       {"Simplan", "spln_com", false},
    {"Converter", "cconv_com", false},      {"ModeCAMMosaic2", "xcam_mosaic2_com", true},
    {"ModeCAM40RS", "xcam_40rs_com", true}, {"ModeCAMVX", "xcam_vx_com", true},
    {"ModeCAMBK", "xcam_bk_com", true},     {"ModeCAMWQ", "xcam_wq_com", true},
    {"ModeCAMQY", "xcam_qy_com", true},     {"ModeCAM602", "xcam_hlm600_com", true},
    {"ModeCAMBENCH", "xcam_wb_com", true},  {"ModeCAMSELFRUN", "xcam_selfrun_com", true},
    {"ModeCAMGRBL", "xcam_grbl_com", true},
};

// The machine type that each machine mode drives.
struct MachineModeEntry {
    const char* mode;
    int machine_type;
};

constexpr MachineModeEntry kMachineModes[] = {
    {"ModeCAMMosaic2", 6},  {"ModeCAM40RS", 6},
    {"ModeCAMVX", 8},       {"ModeCAMWQ", 12},
    {"ModeCAMBK", 10},      {"ModeCAMQY", 2},
    {"ModeCAM602", 14},     {"ModeCAMBENCH", 16},
    {"ModeCAMSELFRUN", 18}, {"ModeCAMGRBL", machine::kGrblMachineType},
};

} // namespace

int MachineTypeForMode(const std::string& mode_name) {
    for (const MachineModeEntry& entry : kMachineModes)
        if (mode_name == entry.mode)
            return entry.machine_type;
    return 0;
}

const ModeInfo* FindMode(const std::string& name) {
    for (const ModeInfo& mode : kModes)
        if (name == mode.name)
            return &mode;
    return nullptr;
}

const ModeInfo* Modes(int& count) {
    count = static_cast<int>(sizeof kModes / sizeof kModes[0]);
    return kModes;
}

std::string MachineLineFolder(const std::string& mode_name) {
    const ModeInfo* mode = FindMode(mode_name);
    if (!mode || !mode->cam)
        return {};
    std::string line = mode->stem;
    const std::string prefix = "xcam_", suffix = "_com";
    if (line.rfind(prefix, 0) == 0)
        line.erase(0, prefix.size());
    if (line.size() > suffix.size() &&
        line.compare(line.size() - suffix.size(), suffix.size(), suffix) == 0)
        line.erase(line.size() - suffix.size());
    return platform::join_path(platform::shared_data_folder(), line);
}
