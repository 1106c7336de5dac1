#include "grbl/grbl_settings.h"

#include "grbl/grbl_axes.h"

#include <cmath>

namespace grbl {

namespace {

// The settings that Complete() waits for.
const int kNeeded[] = {kReportMask,        kSoftLimits,   kHomingCycle,   kMaxRateX,
                       kMaxRateX + 1,      kMaxRateX + 2, kAccelerationX, kAccelerationX + 1,
                       kAccelerationX + 2, kTravelX,      kTravelX + 1,   kTravelX + 2};

double* axis_of(TAxes& axes, int index) {
    return index == 0 ? &axes.X : index == 1 ? &axes.Y : &axes.Z;
}

bool flag(double value, bool& out) {
    if (value != 0 && value != 1)
        return false;
    out = value == 1;
    return true;
}

} // namespace

bool TGrblSettings::Take(const TLine& line) {
    double value = 0;
    if (line.Kind != TLineKind::Setting || !ParseNumber(line.Text, value))
        return false;
    const int n = line.Code;
    const struct {
        int first;
        TAxes* axes;
    } axis_settings[] = {
        {kMaxRateX, &MaxRate}, {kAccelerationX, &Acceleration}, {kTravelX, &Travel}};
    bool taken = true;
    for (const auto& s : axis_settings)
        if (n >= s.first && n < s.first + 3) {
            if (value < 0)
                return false;
            *axis_of(*s.axes, n - s.first) = value;
        }
    if (n == kSoftLimits)
        taken = flag(value, SoftLimits);
    else if (n == kHomingCycle)
        taken = flag(value, HomingEnabled);
    else if (n == kReportMask) {
        taken = value >= 0 && value <= 3 && value == std::floor(value);
        if (taken)
            ReportMask = static_cast<int>(value);
    }
    if (taken)
        Values[n] = line.Text;
    return taken;
}

bool TGrblSettings::Complete() const {
    for (int n : kNeeded)
        if (!Values.count(n))
            return false;
    return true;
}

} // namespace grbl
