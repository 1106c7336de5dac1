// The Gerber data set's small operations: construction, reset, the aperture table and its
// D-code map, completing undefined apertures, extents, the unit guess and the report of image
// parameters the geometry does not follow.

#include "Utils/gerber274x.h"

#include "Utils/utils_math.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace cutils {

namespace {
// The starting size covers D numbers 0 to 999. An entry holds a position in apertures_, or -1 for
// a number with no aperture.
constexpr int kDCodeMapSize = 1000;
} // namespace

TGerber274x::TGerber274x() : dcode_map_(kDCodeMapSize, -1) {}

void TGerber274x::Reset() {
    apertures_.clear();
    // assign also brings a map that larger D numbers had widened back to its starting size.
    dcode_map_.assign(kDCodeMapSize, -1);
    param_ = TGerber274Param();
    macros_.clear();
    layers_.clear();
    draw_state_ = false;
    dark_polarity_ = true;
    macro_open_ = false;
    macro_name_.clear();
    arc_mode_ = 0;
    multi_quadrant_default_ = true;
}

int TGerber274x::ApertureIndex(int d_number) const {
    // The map may be shorter than the number asked for, so a number past its end reads as
    // undefined instead of reaching outside the vector.
    if (d_number < 0 || d_number >= static_cast<int>(dcode_map_.size()))
        return -1;
    return dcode_map_[d_number];
}

// D numbers beyond the first thousand widen the map instead of being lost.
void TGerber274x::SetApertureIndex(int d_number, int index) {
    if (d_number < 0)
        return;
    if (d_number >= static_cast<int>(dcode_map_.size()))
        dcode_map_.resize(d_number + 1, -1);
    // A number defined twice points to the later entry; the earlier aperture stays in the table
    // but is no longer reached through the map.
    dcode_map_[d_number] = index;
}

// The map is rebuilt from nothing, because positions from the previous table would point at the
// wrong apertures.
void TGerber274x::SetApertures(const std::vector<TAperture>& apertures) {
    apertures_ = apertures;
    dcode_map_.assign(kDCodeMapSize, -1);
    for (std::size_t k = 0; k < apertures_.size(); ++k)
        SetApertureIndex(apertures_[k].number, static_cast<int>(k));
}

void TGerber274x::AddAperture(const TAperture& aperture) {
    apertures_.push_back(aperture);
    SetApertureIndex(aperture.number, static_cast<int>(apertures_.size()) - 1);
}

int TGerber274x::AddDefaultCircle(int d_number, double diameter) {
    TAperture circle;
    circle.number = d_number;
    circle.kind = apCircle;
    circle.size1 = diameter;
    AddAperture(circle);
    return static_cast<int>(apertures_.size()) - 1;
}

// The circles go into the object's own table as well as into the copy. A size of 250, for
// instance, gives a diameter of 0.025.
bool TGerber274x::CompleteApertures(double size, std::vector<TAperture>& out) {
    int last = -1;
    for (const TLayerGerber& layer : layers_) {
        for (const TGerberData& block : layer.blocks) {
            if (block.aperture == 0 || block.aperture == last)
                continue;
            // last only saves repeated lookups in a run of blocks with one aperture. A number that
            // returns later is not added twice, since ApertureIndex finds the circle made the
            // first time.
            last = block.aperture;
            if (last > 0 && ApertureIndex(last) < 0)
                AddDefaultCircle(last, size * 0.0001);
        }
    }
    out = apertures_;
    return true;
}

bool TGerber274x::GetExtents(double& min_x, double& min_y, double& max_x, double& max_y) {
    if (layers_.empty() || layers_.front().blocks.empty())
        return false;
    // The limits are taken from x and y, which hold values of a loaded file only once its texts
    // are decoded.
    ConvertGData();
    bool found = false;
    for (const TLayerGerber& layer : layers_) {
        for (const TGerberData& block : layer.blocks) {
            if (!block.has_coordinates())
                continue;
            // The first point seeds all four limits, so the outputs stay untouched when no block
            // has coordinates.
            if (!found) {
                min_x = max_x = block.x;
                min_y = max_y = block.y;
                found = true;
                continue;
            }
            min_x = std::min(min_x, block.x);
            max_x = std::max(max_x, block.x);
            min_y = std::min(min_y, block.y);
            max_y = std::max(max_y, block.y);
        }
    }
    return found;
}

namespace {

bool small_step(double a, double b, double threshold) {
    const double step = std::round(std::fabs(a - b));
    // The negated test also turns away a NaN step, and the bound keeps huge steps out of the digit
    // calculation.
    if (!(step < 1e15))
        return false;
    const int digits = calc_reverse_digits(step, 2);
    return digits > 0 && digits < threshold;
}

} // namespace

// Works on the value texts rather than on x and y, so it can be asked before ConvertGData. A
// letter missing from a block keeps its last value, which then counts as no step on that axis.
double TGerber274x::SmallStepRatio(double threshold) const {
    double last_x = 0.0, last_y = 0.0;
    double previous_x = 0.0, previous_y = 0.0;
    long count = 0;
    long records = 0;
    for (const TLayerGerber& layer : layers_) {
        for (const TGerberData& block : layer.blocks) {
            if (!block.has_coordinates())
                continue;
            if (!block.x_text.empty())
                ReadGerberNumber(block.x_text.unpacked().view(), last_x);
            if (!block.y_text.empty())
                ReadGerberNumber(block.y_text.unpacked().view(), last_y);
            // The first record has no predecessor to measure a step from.
            if (records > 0) {
                if (last_x != previous_x && small_step(last_x, previous_x, threshold))
                    ++count;
                if (last_y != previous_y && small_step(last_y, previous_y, threshold))
                    ++count;
            }
            previous_x = last_x;
            previous_y = last_y;
            ++records;
        }
    }
    if (records < 20)
        return 0.0;
    // A record can add two to the count, one per axis, hence the doubled divisor: 90 small steps
    // in 100 records give 0.45.
    return static_cast<double>(count) / (2.0 * static_cast<double>(records));
}

std::vector<std::string> TGerber274x::UnappliedParameters() const {
    std::vector<std::string> out;
    const TGerber274Param& p = param_;
    if (p.as_given && (p.axis_a != 'X' || p.axis_b != 'Y'))
        out.push_back("AS (axis select)");
    if (p.ij_given)
        out.push_back("IJ (image justify)");
    if (p.ip_given && !p.positive)
        out.push_back("IP (negative image polarity)");
    if (p.ir_given && p.image_rotation != 0.0)
        out.push_back("IR (image rotation " + double_to_string(p.image_rotation) + ")");
    bool clear = false;
    double box[4];
    double margin = 0.0;
    // Both readers expect the text with its "KO" in front, which is put back here. A knockout that
    // either of them can read is not reported.
    const std::string knockout = "KO" + p.knockout;
    if (!p.knockout.empty() && !ReadKnockoutBox(knockout, clear, box) &&
        !ReadKnockoutMargin(knockout, clear, margin))
        out.push_back("KO (knockout)");
    // Only the first include file is named, even when the list holds more.
    if (!p.include_files.empty())
        out.push_back("IF (include file " + p.include_files.front() + ")");
    return out;
}

} // namespace cutils
