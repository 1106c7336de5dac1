#include "mware/gerber_layer_reading.h"

#include "Utils/gerber274x.h"
#include "Utils/inch_factor.h"

namespace mware {

namespace {

// A file that states no unit is millimetre data when at least this share of its coordinate
// steps end in two digits between 0 and the threshold, else inch data.
constexpr double kSmallStepThreshold = 50.0;
constexpr double kInchStepRatio = 0.4;

} // namespace

void CopyNumberFormat(const cutils::TGerber274Param& source, cutils::TGerber274Param& target) {
    target.fs_given = source.fs_given;
    target.zero_omission = source.zero_omission;
    target.absolute = source.absolute;
    target.n_digits = source.n_digits;
    target.g_digits = source.g_digits;
    target.d_digits = source.d_digits;
    target.m_digits = source.m_digits;
    target.digits_given = source.digits_given;
    target.x_int_digits = source.x_int_digits;
    target.x_dec_digits = source.x_dec_digits;
    target.y_int_digits = source.y_int_digits;
    target.y_dec_digits = source.y_dec_digits;
}

void CompleteNumberFormat(cutils::TGerber274Param& format, const cutils::TGerber274x& data,
                          const cutils::TGerber274Param& default_format, bool& carries_format) {
    carries_format = false;
    if (!format.fs_given)
        CopyNumberFormat(default_format, format);
    else if (format.digits_given) {
        carries_format = true;
        return;
    }
    const double ratio = data.SmallStepRatio(kSmallStepThreshold);
    if (ratio != 0.0 && !format.mo_given)
        format.inch = ratio < kInchStepRatio;
}

std::vector<cutils::TAperture> MergeApertureTables(const std::vector<cutils::TAperture>& base,
                                                   std::vector<cutils::TAperture> second) {
    std::vector<cutils::TAperture> out;
    out.reserve(base.size() + second.size());
    for (const cutils::TAperture& aperture : base) {
        out.push_back(aperture);
        for (auto it = second.begin(); it != second.end(); ++it) {
            if (it->number == aperture.number && it->kind != cutils::apNone) {
                second.erase(it);
                break;
            }
        }
    }
    out.insert(out.end(), second.begin(), second.end());
    return out;
}

} // namespace mware
