#include "CAM/atc_positions.h"

#include "CAM/calibration_table.h"
#include "machine/machine_state.h"
#include "platform/ini_file.h"
#include "platform/sysutils.h"

#include <cmath>
#include <cstdint>

namespace tarsis {

bool ComputeAtcPockets(const TAtcReferences& refs, TPocketPositions& pockets) {
    const int k = refs.LeftNo - refs.RightNo;
    if (k < 2 || refs.Count <= 0)
        return false;
    const auto dx = static_cast<std::int32_t>(std::trunc(refs.LeftX - refs.RightX));
    const auto dy = static_cast<std::int32_t>(std::trunc(refs.LeftY - refs.RightY));
    TPocketPositions computed;
    for (int i = 0; i < refs.Count; ++i) {
        const std::int32_t j = i + 1 - refs.LeftNo;
        // Integer division truncating towards zero, then the reference added.
        const double x = static_cast<double>(std::int64_t(j) * dx / k) + refs.LeftX;
        const double y = static_cast<double>(std::int64_t(j) * dy / k) + refs.LeftY;
        computed.emplace_back(static_cast<int>(std::trunc(x)), static_cast<int>(std::trunc(y)));
    }
    pockets = std::move(computed);
    return true;
}

std::vector<std::string> AtcPocketLines(const TPocketPositions& pockets) {
    std::vector<std::string> lines;
    for (std::size_t i = 0; i < pockets.size(); ++i)
        lines.push_back(AtcPocketKey(static_cast<unsigned>(i + 1)) + "=" +
                        AtcPocketValue(pockets[i].first, pockets[i].second));
    return lines;
}

bool WriteAtcPositions(const std::string& proc_sys, const TPocketPositions& pockets) {
    try {
        TMemIniFile ini(proc_sys);
        for (std::size_t i = 0; i < pockets.size(); ++i)
            ini.WriteString("ATCPOSINF", AtcPocketKey(static_cast<unsigned>(i + 1)),
                            AtcPocketValue(pockets[i].first, pockets[i].second));
        ini.UpdateFile();
        return true;
    } catch (const Exception&) {
        return false;
    }
}

void TakeAtcPositions(const TPocketPositions& pockets) {
    auto& table = machine::MachineState().Proc.ATCPOSINF;
    for (std::size_t i = 0; i < pockets.size() && i + 1 < table.size(); ++i)
        table[i + 1] = {pockets[i].first, pockets[i].second};
}

} // namespace tarsis
