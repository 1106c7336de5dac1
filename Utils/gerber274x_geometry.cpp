// From block records to geometry: ConvertGData decodes the coordinate texts; BuildGeometry walks
// the records of every layer and produces flashes, draw chains and region outlines, repeats what
// a step-and-repeat block covers, and pairs clear regions with the dark regions holding them.

#include "Utils/gerber274x.h"

#include "Utils/gerber_image_box.h"
#include "Utils/gerber_region_pairs.h"
#include "Utils/gerber_unit_changes.h"
#include "Utils/inch_factor.h"
#include "Utils/polygon_measures.h"
#include "Utils/utils_math.h"

#include "platform/large_pages.h"
#include "platform/user_services.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <stdexcept>
#include <vector>

namespace cutils {

namespace geo = usrcl::geometric;

namespace {

constexpr double kPowersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                   1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                   1e16, 1e17, 1e18, 1e19, 1e20, 1e21};

} // namespace

bool ReadGerberNumber(std::string_view text, double& value) {
    char buffer[72];
    if (text.empty() || text.size() >= sizeof buffer)
        return false;
    std::memcpy(buffer, text.data(), text.size());
    buffer[text.size()] = '\0';
    char* end = nullptr;
    const double v = std::strtod(buffer, &end);
    if (end != buffer + text.size() || !std::isfinite(v))
        return false;
    value = v;
    return true;
}

namespace {

// A code beyond the value set, for a character of a plain text that is none of its.
constexpr std::uint8_t kOtherCode = 15;
// Digits that a whole number gathers exactly as a double would: below 2^53 every step of the
// double's sum is exact, so the sum is the same.
constexpr std::size_t kExactDigits = 15;

// Where the digits of a value without point or exponent lie and how they are read under the
// zero mode: after a sign if there is one; with trailing zeros omitted, the first digits are the
// integer part, missing digits at the end are zeros and digits beyond one more than the format
// holds are dropped (`keep` of the `digits` count).
struct DigitPlaces {
    bool negative = false;
    std::size_t pos = 0, digits = 0, keep = 0, whole = 0;
    int dec = 0;
};

// False for a value that is a sign alone or nothing. Inlined into both readers below: as a
// call it cost as much as the cells' reading saved.
[[gnu::always_inline]] inline bool digit_places(std::size_t size, int first_code, int zero_mode, int integer_digits,
                  int decimal_digits, DigitPlaces& d) {
    if (size > 0 && (first_code == TValueText::kMinus || first_code == TValueText::kPlus)) {
        d.negative = first_code == TValueText::kMinus;
        d.pos = 1;
    }
    if (d.pos == size)
        return false;
    d.dec = std::clamp(decimal_digits, 0, 9);
    d.whole = static_cast<std::size_t>(std::clamp(integer_digits, 0, 9));
    d.digits = size - d.pos;
    d.keep = zero_mode == 1 ? d.digits : std::min(d.digits, d.whole + d.dec + 1);
    return true;
}

// The value of the kept digits' sum v, placed by the format and signed.
[[gnu::always_inline]] inline double placed_value(double v, const DigitPlaces& d, int zero_mode) {
    if (zero_mode == 1)
        v /= kPowersOfTen[d.dec];
    else if (d.keep >= d.whole)
        v /= kPowersOfTen[d.keep - d.whole];
    else
        v *= kPowersOfTen[d.whole - d.keep];
    return d.negative ? -v : v;
}

// The digits of a value without point or exponent, read under the zero mode. The value is
// given by its codes (TValueText: digits 0 to 9, then the signs), so that a packed value is
// read without being unpacked into characters.
bool decode_digit_codes(const std::uint8_t* codes, std::size_t size, int zero_mode,
                        int integer_digits, int decimal_digits, double& value) {
    DigitPlaces d;
    if (!digit_places(size, size > 0 ? codes[0] : 0, zero_mode, integer_digits, decimal_digits,
                      d))
        return false;
    // A whole number for the first digits, then the double's sum for any beyond.
    const std::size_t exact = std::min(d.keep, kExactDigits);
    std::uint64_t gathered = 0;
    for (std::size_t k = 0; k < exact; ++k) {
        const std::uint8_t digit = codes[d.pos + k];
        if (digit > 9)
            return false;
        gathered = gathered * 10 + digit;
    }
    double v = static_cast<double>(gathered);
    for (std::size_t k = exact; k < d.keep; ++k) {
        const std::uint8_t digit = codes[d.pos + k];
        if (digit > 9)
            return false;
        v = v * 10.0 + digit;
    }
    for (std::size_t k = d.keep; k < d.digits; ++k)
        if (codes[d.pos + k] > 9)
            return false;
    value = placed_value(v, d, zero_mode);
    return true;
}

// The same reading for a value of at most kExactDigits digits, from its packed cells: the whole
// number of the kept digits is the one the codes gather. False where it does not apply or a
// code is not a digit; the codes are then read as above, which decide that value alike.
bool decode_digit_cells(const TValueText& text, int zero_mode, int integer_digits,
                        int decimal_digits, double& value) {
    const std::size_t size = text.size();
    DigitPlaces d;
    if (!digit_places(size, size > 0 ? text.code_at(0) : 0, zero_mode, integer_digits,
                      decimal_digits, d) ||
        d.digits > kExactDigits)
        return false;
    std::uint64_t gathered = 0, dropped = 0;
    if (!text.digits_value(d.pos, d.pos + d.keep, gathered) ||
        !text.digits_value(d.pos + d.keep, size, dropped))
        return false;
    value = placed_value(static_cast<double>(gathered), d, zero_mode);
    return true;
}

// A plain loop: the texts are a few characters long, too short for a search call to pay.
bool has_point_or_exponent(std::string_view text) {
    for (char c : text)
        if (c == '.' || c == 'E')
            return true;
    return false;
}

bool has_point_or_exponent(const std::uint8_t* codes, std::size_t size) {
    for (std::size_t k = 0; k < size; ++k)
        if (codes[k] == TValueText::kPoint || codes[k] == TValueText::kExponent)
            return true;
    return false;
}

} // namespace

bool DecodeGerberCoordinate(std::string_view text, bool decimal, int zero_mode, int integer_digits,
                            int decimal_digits, double& value) {
    if (text.empty())
        return false;
    if (decimal || has_point_or_exponent(text))
        return ReadGerberNumber(text, value);
    // The codes on the stack for a text of the usual length.
    std::uint8_t local[72];
    std::vector<std::uint8_t> longer;
    std::uint8_t* codes = local;
    if (text.size() > sizeof local) {
        longer.resize(text.size());
        codes = longer.data();
    }
    for (std::size_t k = 0; k < text.size(); ++k) {
        const int code = TValueText::code_of(text[k]);
        codes[k] = code < 0 || text[k] == 'e' ? kOtherCode : static_cast<std::uint8_t>(code);
    }
    return decode_digit_codes(codes, text.size(), zero_mode, integer_digits, decimal_digits,
                              value);
}

// The plain text's rule, read from the codes: only a value with a point or an exponent is
// unpacked into characters, for the library's number reader. The digits are tried first: they
// succeed only for a text of digits after an optional sign, which holds neither, so the search
// for a point or an exponent is left to the values that fail.
bool DecodeGerberCoordinate(const TValueText& text, bool decimal, int zero_mode, int integer_digits,
                            int decimal_digits, double& value) {
    if (!decimal && decode_digit_cells(text, zero_mode, integer_digits, decimal_digits, value))
        return true;
    std::uint8_t codes[TValueText::kCapacity];
    const std::size_t size = text.codes(codes);
    if (size == 0)
        return false;
    if (!decimal &&
        decode_digit_codes(codes, size, zero_mode, integer_digits, decimal_digits, value))
        return true;
    if (decimal || has_point_or_exponent(codes, size))
        return ReadGerberNumber(text.unpacked().view(), value);
    return false;
}

namespace {

// What turns a length read in `stated` into the file's unit (the unit first stated).
double unit_ratio(TGerber274Param::TStatedUnit stated, bool file_inch) {
    if (stated == TGerber274Param::kUnitInch && !file_inch)
        return kMillimetresPerInch;
    if (stated == TGerber274Param::kUnitMillimetre && file_inch)
        return 1.0 / kMillimetresPerInch;
    return 1.0;
}

} // namespace

void TGerber274x::ConvertGData() {
    const TGerber274Param& p = param_;
    const bool decimal = !p.fs_given;
    const double mx = p.mi_given && p.mirror_x ? -1.0 : 1.0;
    const double my = p.mi_given && p.mirror_y ? -1.0 : 1.0;
    // The image and layer offsets in the file's unit, whatever unit was in force where each
    // was read.
    const double io = p.io_given ? unit_ratio(p.io_unit, p.inch) : 0.0;
    const double of = p.of_given ? unit_ratio(p.of_unit, p.inch) : 0.0;
    const double ox = io * p.io_x + of * p.offset_x;
    const double oy = io * p.io_y + of * p.offset_y;
    // The scale factor scales the coordinates and the arcs' offsets, before the offsets move
    // them, as the engine places its arrays.
    const double sx = p.sf_given ? p.scale_x : 1.0;
    const double sy = p.sf_given ? p.scale_y : 1.0;
    double last_x = 0.0, last_y = 0.0;
    // Coordinates read after a change of unit are brought to the file's unit.
    bool inch_in_force = p.inch;
    double unit = 1.0;
    for (TLayerGerber& layer : layers_) {
        for (TGerberData& r : layer.blocks) {
            if (RecordStatesUnit(r, inch_in_force))
                unit = UnitChangeRatio(inch_in_force, p.inch);
            if (!r.has_coordinates())
                continue;
            const auto fail = [&r]() {
                throw std::runtime_error("TGerber274::ConvertGData() : illegal data found at: " +
                                         std::to_string(r.line));
            };
            const auto decode = [&](const TValueText& text, int integer_digits,
                                    int decimal_digits) {
                double v = 0.0;
                if (!DecodeGerberCoordinate(text, decimal, p.zero_omission, integer_digits,
                                            decimal_digits, v))
                    fail();
                return v;
            };
            // Incremental data moves by nothing along an axis it does not name.
            if (!r.x_text.empty())
                last_x = r.x =
                    (decode(r.x_text, p.x_int_digits, p.x_dec_digits) * sx * unit + ox) * mx;
            else
                r.x = p.absolute ? last_x : 0.0;
            if (!r.y_text.empty())
                last_y = r.y =
                    (decode(r.y_text, p.y_int_digits, p.y_dec_digits) * sy * unit + oy) * my;
            else
                r.y = p.absolute ? last_y : 0.0;
            if (!r.i_text.empty())
                r.i = decode(r.i_text, p.x_int_digits, p.x_dec_digits) * sx * unit;
            if (!r.j_text.empty())
                r.j = decode(r.j_text, p.y_int_digits, p.y_dec_digits) * sy * unit;
            if (!std::isfinite(r.x) || !std::isfinite(r.y))
                fail();
        }
    }
}

bool make_gerber_to_arc2(double sx, double sy, double ex, double ey, double i, double j,
                         bool clockwise, bool single_quadrant, bool mirror_x, bool mirror_y,
                         geo::darc2& arc) {
    return make_gerber_to_arc2(sx, sy, ex, ey, i, j, clockwise,
                               single_quadrant ? qmSingle : qmMulti, 0.0, mirror_x, mirror_y, arc);
}

bool make_gerber_to_arc2(double sx, double sy, double ex, double ey, double i, double j,
                         bool clockwise, TArcQuadrantMode mode, double step, bool mirror_x,
                         bool mirror_y, geo::darc2& arc) {
    const double fx = mirror_x ? -1.0 : 1.0;
    const double fy = mirror_y ? -1.0 : 1.0;
    bool cw = clockwise;
    if (mirror_x)
        cw = !cw;
    if (mirror_y)
        cw = !cw;
    double cx = sx + i * fx, cy = sy + j * fy;
    if (mode == qmSingle) {
        if (!SingleQuadrantCentre(sx, sy, ex, ey, i, j, cw, step, cx, cy))
            throw std::runtime_error("no single-quadrant centre fits the arc");
    } else {
        if (std::fabs(sx - ex) < 0.00001 && std::fabs(sy - ey) < 0.00001) {
            arc = geo::darc2(geo::dpoint2(cx, cy), std::hypot(sx - cx, sy - cy), 0.0, kTwoPi);
            return true;
        }
        if (mode == qmUnstated)
            UnstatedQuadrantCentre(sx, sy, ex, ey, i * fx, j * fy, cw, step, cx, cy);
    }
    // Ends at different distances from the centre (rounded or hand-made offsets) take the mean
    // of both as the radius, as the engine's reader does.
    double r = (std::hypot(sx - cx, sy - cy) + std::hypot(ex - cx, ey - cy)) / 2;
    // The centre moves onto the chord's bisector, to the point at distance r from both ends
    // nearer the estimate; a radius shorter than half the chord becomes half the chord.
    const double mxp = (sx + ex) / 2, myp = (sy + ey) / 2;
    const double half_chord = std::hypot(ex - sx, ey - sy) / 2;
    if (r > half_chord && half_chord > 0.0) {
        const double d = std::sqrt(r * r - half_chord * half_chord);
        const double ux = -(ey - sy) / (2 * half_chord), uy = (ex - sx) / (2 * half_chord);
        const double ax = mxp + ux * d, ay = myp + uy * d;
        const double bx = mxp - ux * d, by = myp - uy * d;
        const bool first = std::hypot(ax - cx, ay - cy) <= std::hypot(bx - cx, by - cy);
        cx = first ? ax : bx;
        cy = first ? ay : by;
    } else {
        cx = mxp;
        cy = myp;
        r = half_chord;
    }
    double a0 = 0, a1 = 0;
    calc_se_angles(sx, sy, ex, ey, cx, cy, cw, a0, a1);
    arc = geo::darc2(geo::dpoint2(cx, cy), r, a0, a1);
    return false;
}

namespace {

// The quadrant mode an arc record was read in.
TArcQuadrantMode quadrant_of(std::uint16_t flags) {
    if (flags & gfSingleQuadrant)
        return qmSingle;
    return flags & gfUnstatedQuadrant ? qmUnstated : qmMulti;
}

// What a draw chain or a region contour needs of a block record, a third of its size.
struct ChainPoint {
    ChainPoint(const TGerberData& r) // NOLINT: records join the lists as they are
        : x(r.x), y(r.y), i(r.i), j(r.j), kind(r.kind), aperture(r.aperture), flags(r.flags),
          has_x(!r.x_text.empty()), has_y(!r.y_text.empty()) {}
    bool has_coordinates() const { return (flags & gfCoordinates) != 0; }

    double x, y, i, j;
    std::int32_t kind;
    std::int16_t aperture;
    std::uint16_t flags;
    bool has_x, has_y;
};

using Outline = TRegionOutline;

Outline outline_of(const std::vector<ChainPoint>& records) {
    Outline o;
    o.points.reserve(records.size());
    for (const ChainPoint& r : records) {
        if (o.points.empty()) {
            o.min_x = o.max_x = r.x;
            o.min_y = o.max_y = r.y;
        }
        o.points.emplace_back(r.x, r.y);
        o.min_x = std::min(o.min_x, r.x);
        o.max_x = std::max(o.max_x, r.x);
        o.min_y = std::min(o.min_y, r.y);
        o.max_y = std::max(o.max_y, r.y);
    }
    return o;
}

// The figure moved by (dx, dy), with its number.
// The figure moved by (dx, dy) into `out`, an empty record: a flash as a flash, any other figure
// as its chain. The chain is copied vertex by vertex into the record where it lies, so that a
// step and repeat of many copies moves no chain twice.
void translate_into(const TComposite2Prim& prim, double dx, double dy, TComposite2Prim& out) {
    if (prim.kind() == TComposite2Prim::kFlash) {
        geo::dflush2 flash = prim.flash();
        flash.point = geo::dpoint2(flash.point.x() + dx, flash.point.y() + dy);
        out = TComposite2Prim(flash);
        out.set_number(prim.number());
        return;
    }
    const geo::dpolyarc2& from = prim.chain();
    geo::dpolyarc2& chain = out.emplace_chain();
    chain.closed = from.closed;
    chain.filled = from.filled;
    chain.negative = from.negative;
    chain.arcs.reserve(from.arcs.size());
    for (const geo::darc2& v : from.arcs) {
        geo::darc2 a = v;
        a.center = geo::dpoint2(a.center.x() + dx, a.center.y() + dy);
        for (auto& p : a.points)
            p = geo::dpoint2(p.x() + dx, p.y() + dy);
        chain.arcs.push_back(a);
    }
    out.set_number(prim.number());
}

// Counts and steps of an SR parameter text ("SRX2Y3I1.5J2"); missing or empty values are 0. False,
// with every value 0, when a field is no number or a letter is not one of X, Y, I and J: a block
// that cannot be read repeats nothing.
bool read_step_repeat(std::string_view text, double values[4]) {
    values[0] = values[1] = values[2] = values[3] = 0.0;
    const char* const letters = "XYIJ";
    std::size_t pos = 2;
    while (pos < text.size()) {
        const char* at = std::strchr(letters, text[pos]);
        std::size_t end = ++pos;
        while (end < text.size() && !std::strchr(letters, text[end]))
            ++end;
        const std::string_view number = text.substr(pos, end - pos);
        double v = 0.0;
        if (!at || !*at || (!number.empty() && !ReadGerberNumber(number, v))) {
            values[0] = values[1] = values[2] = values[3] = 0.0;
            return false;
        }
        values[at - letters] = v;
        pos = end;
    }
    return true;
}

} // namespace

bool ReadKnockoutBox(std::string_view text, bool& clear, double box[4]) {
    if (text.size() < 3 || (text[2] != 'C' && text[2] != 'D'))
        return false;
    clear = text[2] == 'C';
    const char* const letters = "XYIJ";
    bool seen[4] = {false, false, false, false};
    std::size_t pos = 3;
    while (pos < text.size()) {
        const char* at = std::strchr(letters, text[pos]);
        if (!at || !*at)
            return false; // a margin (K) or anything else: not a box
        std::size_t end = ++pos;
        while (end < text.size() && !std::strchr(letters, text[end]) && text[end] != 'K')
            ++end;
        if (!ReadGerberNumber(text.substr(pos, end - pos), box[at - letters]))
            return false;
        seen[at - letters] = true;
        pos = end;
    }
    return seen[0] && seen[1] && seen[2] && seen[3];
}

bool ReadKnockoutMargin(std::string_view text, bool& clear, double& margin) {
    if (text.size() < 5 || (text[2] != 'C' && text[2] != 'D') || text[3] != 'K')
        return false;
    clear = text[2] == 'C';
    return ReadGerberNumber(text.substr(4), margin) && margin >= 0.0;
}

namespace {

// What copying a figure costs: one for the record and one per vertex of a chain.

double copy_cost(const TComposite2Prim& prim) {
    if (prim.kind() == TComposite2Prim::kChain)
        return 1.0 + static_cast<double>(prim.chain().arcs.size());
    return 1.0;
}

} // namespace

// The copies of all step-and-repeat blocks of one conversion together may cost this much
// (records plus chain vertices, see copy_cost): a panel of a large board fits, a few bytes of
// a damaged file asking for a grid of millions cannot fill the memory or take minutes.
constexpr double kMaxRepeatedCost = 2e7;

// The walk over the records of all layers, with the state that lives for one call.
class TGerberGeometryBuilder {
public:
    TGerberGeometryBuilder(TGerber274x& set, double factor,
                           std::vector<TGeometricDatasComposite>& figures)
        : set_(set), f_(factor), figures_(figures), absolute_(set.param_.absolute),
          quadrant_(set.multi_quadrant_default_ ? qmUnstated : qmSingle),
          step_(factor * std::pow(10.0, -std::clamp(set.param_.x_dec_digits, 0, 9))) {}

    // False when the user stopped the conversion.
    bool Run();
    void FindPairs(std::vector<TRegionPair>& pairs) const;

private:
    bool Layer(const TGerber274x::TLayerGerber& layer);
    void ReserveFigures(const TGerber274x::TLayerGerber& layer);
    void FlushChain(const std::vector<ChainPoint>& list, bool region);
    // The vertices of the list into an empty chain; false when they draw nothing.
    bool BuildChain(const std::vector<ChainPoint>& list, bool region, bool mirror_x,
                    bool mirror_y, geo::dpolyarc2& chain);
    void FlushDraw();
    void FlushRegion(std::vector<ChainPoint>& list, bool clear);
    void CloseRegions();
    void AddFlash(const TGerberData& r);
    int PenOf(int d_number);
    void OpenStepRepeat(std::string_view text);
    void AddKnockout(std::string_view text);
    void AddKnockoutRectangle(const double box[4], bool clear, std::size_t at);
    void CloseKnockout();
    void CloseStepRepeat();
    std::vector<TComposite2Triple>& out() { return figures_.back().figures; }
    // Moves the figure into the layer's list with the pen and the current polarity.
    void Append(int pen, TComposite2Prim&& figure) {
        out().emplace_back();
        TComposite2Triple& t = out().back();
        t.first = pen;
        t.second = negative_;
        t.third = std::move(figure);
    }

    TGerber274x& set_;
    double f_;
    std::vector<TGeometricDatasComposite>& figures_;
    bool absolute_;
    double cur_x_ = 0.0, cur_y_ = 0.0;
    int pen_ = -1;
    TArcQuadrantMode quadrant_;
    double step_; // one unit of the format's last digit, millimetres
    bool move_marker_ = false;

    // The unit factor of lengths that parameters state (SR steps, knockouts): the unit in
    // force where they stand, while the coordinates come decoded in the file's unit.
    double stated_f_ = f_;

    // A knockout by its margin, open until the next knockout or the end: the figures from
    // `knockout_at_` on make its box.
    bool knockout_open_ = false;
    bool knockout_clear_ = false;
    double knockout_margin_ = 0.0; // millimetres
    std::size_t knockout_at_ = 0;

    // Per layer.
    bool negative_ = false;
    bool clear_list_ = false;
    bool in_region_ = false;
    bool drawn_ = false;
    std::vector<ChainPoint> draw_;
    std::vector<ChainPoint> dark_region_;
    std::vector<ChainPoint> clear_region_;
    TGerberData previous_;
    bool have_previous_ = false;

    // Regions, numbered from 1 per polarity over the whole call.
    std::vector<Outline> dark_outlines_;
    std::vector<Outline> clear_outlines_;

    // The figures an open step-and-repeat block covers start here; counts and steps.
    std::size_t repeat_start_ = 0;
    int repeat_x_ = 1, repeat_y_ = 1;
    double step_x_ = 0.0, step_y_ = 0.0;
    // What the copies made so far cost, against kMaxRepeatedCost.
    double repeated_cost_ = 0.0;
    bool repeat_refused_ = false;
};

int TGerberGeometryBuilder::PenOf(int d_number) {
    const int index = set_.ApertureIndex(d_number);
    if (index >= 0)
        return index;
    if (d_number > 0)
        return set_.AddDefaultCircle(d_number, f_ * 0.0001);
    return -1; // no aperture: the figure is drawn without a pen
}

void TGerberGeometryBuilder::AddFlash(const TGerberData& r) {
    const int pen = PenOf(r.aperture);
    if (absolute_) {
        cur_x_ = r.x * f_;
        cur_y_ = r.y * f_;
    } else {
        if (!r.x_text.empty())
            cur_x_ += r.x * f_;
        if (!r.y_text.empty())
            cur_y_ += r.y * f_;
    }
    Append(pen, TComposite2Prim(geo::dflush2(geo::dpoint2(cur_x_, cur_y_), 0.0, negative_)));
}

void TGerberGeometryBuilder::FlushChain(const std::vector<ChainPoint>& list, bool region) {
    if (list.size() < 2)
        return;
    int pen = -1;
    if (!region) {
        // The first record may be the point the chain starts from, read while an earlier
        // aperture was selected; the draws carry the aperture they are drawn with.
        const int aperture = list[1].aperture;
        const int index = set_.ApertureIndex(aperture);
        if (index >= 0)
            pen_ = index;
        else if (aperture > 0)
            pen_ = set_.AddDefaultCircle(aperture, f_ * 0.0001);
        pen = pen_;
    }
    const TGerber274Param& p = set_.param_;
    const bool mirror_x = p.mi_given && p.mirror_x;
    const bool mirror_y = p.mi_given && p.mirror_y;

    // The vertices go straight into the chain of the figure at the end of the list, not
    // through a chain that is moved there: the figure is taken back when it draws nothing
    // (or the building fails).
    out().emplace_back();
    TComposite2Triple& figure = out().back();
    try {
        if (!BuildChain(list, region, mirror_x, mirror_y, figure.third.emplace_chain())) {
            out().pop_back();
            return;
        }
    } catch (...) {
        out().pop_back();
        throw;
    }
    figure.first = pen;
    figure.second = negative_;
}

bool TGerberGeometryBuilder::BuildChain(const std::vector<ChainPoint>& list, bool region,
                                        bool mirror_x, bool mirror_y, geo::dpolyarc2& chain) {
    // Room for a vertex per record, all that a chain of lines takes: the vertices stay with
    // the figure in the database, so no room is kept for the rare arc drawn as a circle of
    // tiny radius or as a straight piece (one vertex more each), whose chain grows instead.
    // A pour's chain runs to megabytes: its room is asked for in whole large pages, as the
    // figures' is. Most chains are a few vertices, and skip the asking.
    geo::dpolyarc2::arcs_type& arcs = chain.arcs;
    using Vertex = geo::dpolyarc2::arcs_type::value_type;
    // (The chain is the new figure's: its room, new with the reserve, holds nothing yet.)
    if (list.size() * sizeof(Vertex) < platform::large_page_room_floor) {
        arcs.reserve(list.size());
    } else {
        const std::size_t room = platform::large_page_capacity(list.size(), sizeof(Vertex));
        arcs.reserve(room);
        platform::prepare_large_pages(arcs.begin(), room * sizeof(Vertex),
                                      list.size() * sizeof(Vertex));
    }
    const ChainPoint& first = list.front();
    if (absolute_) {
        cur_x_ = first.x * f_;
        cur_y_ = first.y * f_;
    } else {
        if (first.has_x)
            cur_x_ += first.x * f_;
        if (first.has_y)
            cur_y_ += first.y * f_;
    }
    const auto corner = [](double x, double y) {
        return geo::darc2(geo::dpoint2(x, y), 0.0, 0.0, 0.0);
    };
    arcs.push_back(corner(cur_x_, cur_y_));
    bool last_arc = false;
    for (std::size_t k = 1; k < list.size(); ++k) {
        const ChainPoint& r = list[k];
        if (!r.has_coordinates())
            continue;
        const double nx = absolute_ ? r.x * f_ : cur_x_ + r.x * f_;
        const double ny = absolute_ ? r.y * f_ : cur_y_ + r.y * f_;
        if (r.kind == gkG02 || r.kind == gkG03) {
            const bool clockwise = r.kind == gkG02;
            if (!arcs.empty() && !last_arc)
                arcs.pop_back();
            geo::darc2 arc;
            bool straight = false;
            try {
                const bool full =
                    make_gerber_to_arc2(cur_x_, cur_y_, nx, ny, r.i * f_, r.j * f_, clockwise,
                                        quadrant_of(r.flags), step_, mirror_x, mirror_y, arc);
                if (arc.radius >= 0.002) {
                    arcs.push_back(arc);
                } else if (!clockwise && full) {
                    arcs.push_back(corner(nx, ny + arc.radius));
                    arcs.push_back(corner(nx, ny - arc.radius));
                } else {
                    straight = true;
                }
            } catch (const std::exception&) {
                // An arc whose data cannot be drawn as one (no chord in single-quadrant mode,
                // an end on the centre) is drawn as a straight piece.
                straight = true;
            }
            if (straight) {
                arcs.push_back(corner(cur_x_, cur_y_));
                arcs.push_back(corner(nx, ny));
            }
            last_arc = true;
        } else {
            arcs.push_back(corner(nx, ny));
            last_arc = false;
        }
        cur_x_ = nx;
        cur_y_ = ny;
    }
    if (arcs.empty() || (!last_arc && arcs.size() < 2))
        return false;
    chain.closed = chain.filled = region;
    chain.negative = negative_;
    return true;
}

void TGerberGeometryBuilder::FlushDraw() {
    if (draw_.size() > 1)
        FlushChain(draw_, false);
    draw_.clear();
    drawn_ = true;
}

void TGerberGeometryBuilder::FlushRegion(std::vector<ChainPoint>& list, bool clear) {
    std::vector<Outline>& outlines = clear ? clear_outlines_ : dark_outlines_;
    outlines.push_back(outline_of(list));
    const std::size_t before = out().size();
    // The region takes the polarity of the list its points were gathered in, so that its
    // number names an outline of the list its polarity says (a polarity switch inside a
    // region would otherwise part them).
    const bool polarity = negative_;
    negative_ = clear;
    FlushChain(list, true);
    negative_ = polarity;
    if (out().size() > before)
        out().back().third.set_number(static_cast<int>(outlines.size()));
    list.clear();
    drawn_ = true;
}

void TGerberGeometryBuilder::CloseRegions() {
    if (!clear_region_.empty())
        FlushRegion(clear_region_, true);
    if (!dark_region_.empty())
        FlushRegion(dark_region_, false);
}

// A knockout box ("KOCX-1.5Y-1.5I3J3"): a rectangle of its polarity drawn where the parameter
// stands, over the figures before it and under those after it, as the engine stores it. Its
// corner and size are not moved by the image's offsets. A knockout by its margin alone
// ("KOCK0.5") opens a box that the image of the figures after it makes, widened by the margin,
// drawn where the parameter stands once the next knockout or the end closes it (the Gerber
// format's knockout, deprecated but still written). A knockout closes the one before it.
void TGerberGeometryBuilder::AddKnockout(std::string_view text) {
    CloseKnockout();
    bool clear = false;
    double box[4];
    double margin = 0.0;
    // A box's corner is a position, which incremental data cannot place; a margin's box is
    // made from the figures wherever they lie.
    if (absolute_ && ReadKnockoutBox(text, clear, box)) {
        for (double& v : box)
            v *= stated_f_;
        AddKnockoutRectangle(box, clear, out().size());
    } else if (ReadKnockoutMargin(text, clear, margin)) {
        knockout_open_ = true;
        knockout_clear_ = clear;
        knockout_margin_ = margin * stated_f_;
        knockout_at_ = out().size();
    }
}

// The knockout's rectangle (corner and size, millimetres) as a region of its polarity, placed
// among the figures at `at`.
void TGerberGeometryBuilder::AddKnockoutRectangle(const double box[4], bool clear, std::size_t at) {
    const double xs[4] = {box[0], box[0] + box[2], box[0] + box[2], box[0]};
    const double ys[4] = {box[1], box[1], box[1] + box[3], box[1] + box[3]};
    std::vector<ChainPoint> corners;
    for (int k = 0; k <= 4; ++k) {
        TGerberData corner;
        corner.kind = gkG01;
        corner.flags = gfCoordinates;
        ChainPoint p(corner);
        // The region's points are read in file units.
        p.x = xs[k % 4] / f_;
        p.y = ys[k % 4] / f_;
        p.has_x = p.has_y = true;
        corners.push_back(p);
    }
    // The rectangle leaves the current point where the figures left it.
    const double x = cur_x_, y = cur_y_;
    const std::size_t end = out().size();
    FlushRegion(corners, clear);
    cur_x_ = x;
    cur_y_ = y;
    if (out().size() > end && at < end) {
        std::rotate(out().begin() + static_cast<std::ptrdiff_t>(at), out().end() - 1, out().end());
        if (repeat_start_ > at)
            ++repeat_start_;
    }
}

void TGerberGeometryBuilder::CloseKnockout() {
    if (!knockout_open_)
        return;
    knockout_open_ = false;
    const TImageBox image = FiguresImageBox(out(), knockout_at_, set_.apertures_, f_);
    if (image.empty)
        return; // nothing drawn after it: nothing knocked out
    const double m = knockout_margin_;
    const double box[4] = {image.x0 - m, image.y0 - m, image.x1 - image.x0 + 2 * m,
                           image.y1 - image.y0 + 2 * m};
    AddKnockoutRectangle(box, knockout_clear_, knockout_at_);
}

void TGerberGeometryBuilder::OpenStepRepeat(std::string_view text) {
    CloseStepRepeat();
    double v[4];
    if (!read_step_repeat(text, v))
        return; // the grid stays closed: what follows is drawn once
    repeat_x_ = v[0] >= 1.0 && v[0] <= 10000.0 ? static_cast<int>(v[0]) : 1;
    repeat_y_ = v[1] >= 1.0 && v[1] <= 10000.0 ? static_cast<int>(v[1]) : 1;
    step_x_ = v[2] * stated_f_;
    step_y_ = v[3] * stated_f_;
    repeat_start_ = out().size();
}

// Copies the figures of the open block to every other place of its grid. Copies of regions
// get numbers and outlines of their own, so that clear copies pair with dark copies.
void TGerberGeometryBuilder::CloseStepRepeat() {
    const std::size_t end = out().size();
    const double copies = static_cast<double>(repeat_x_) * repeat_y_ - 1.0;
    double cost = 0.0;
    for (std::size_t k = repeat_start_; k < end && copies > 0; ++k)
        cost += copy_cost(out()[k].third);
    cost *= copies;
    if (cost > 0 && repeated_cost_ + cost > kMaxRepeatedCost) {
        // A grid that would exhaust memory is refused, and said so once per conversion.
        if (!repeat_refused_)
            platform::user_services().message_box(
                "The step and repeat of " + std::to_string(repeat_x_) + " x " +
                    std::to_string(repeat_y_) + " copies is too large and was not applied.",
                "Info", platform::MB_OK | platform::MB_ICONINFORMATION);
        repeat_refused_ = true;
    } else if (cost > 0) {
        repeated_cost_ += cost;
        // Room for every copy at once (the cost bound above keeps it bounded), asked for
        // large pages as the layer's first room was: a panel's copies can be most of its
        // figures.
        const TComposite2Triple* const before = out().data();
        const std::size_t room = end + (end - repeat_start_) * static_cast<std::size_t>(copies);
        out().reserve(platform::large_page_capacity(room, sizeof(TComposite2Triple)));
        if (out().data() != before)
            platform::advise_large_pages(out().data(),
                                         out().capacity() * sizeof(TComposite2Triple));
        const double fx = f_ != 0.0 ? 1.0 / f_ : 1.0;
        // The copies follow one another along Y first, then along X, as the format orders
        // them: where copies of mixed polarity overlap, the later copy decides the image.
        for (int ix = 0; ix < repeat_x_; ++ix) {
            for (int iy = 0; iy < repeat_y_; ++iy) {
                if (ix == 0 && iy == 0)
                    continue;
                const double dx = ix * step_x_, dy = iy * step_y_;
                for (std::size_t k = repeat_start_; k < end; ++k) {
                    // Made at the end of the list, whose room holds every copy: the figure it
                    // copies stays where it is.
                    out().emplace_back();
                    TComposite2Triple& copy = out().back();
                    const TComposite2Triple& figure = out()[k];
                    copy.first = figure.first;
                    copy.second = figure.second;
                    translate_into(figure.third, dx, dy, copy.third);
                    std::vector<Outline>& outlines = copy.second ? clear_outlines_ : dark_outlines_;
                    const int number = copy.third.number();
                    if (copy.first < 0 && number > 0 &&
                        static_cast<std::size_t>(number) <= outlines.size()) {
                        Outline o = outlines[number - 1];
                        for (geo::dpoint2& pt : o.points)
                            pt = geo::dpoint2(pt.x() + dx * fx, pt.y() + dy * fx);
                        o.min_x += dx * fx;
                        o.max_x += dx * fx;
                        o.min_y += dy * fx;
                        o.max_y += dy * fx;
                        outlines.push_back(std::move(o));
                        copy.third.set_number(static_cast<int>(outlines.size()));
                    }
                }
            }
        }
    }
    repeat_x_ = repeat_y_ = 1;
    repeat_start_ = out().size();
}

// Room for the layer's figures at once, so that the list never moves the figures it holds: each
// flash and parameter (a knockout's box) makes at most one, and so does each run of draws, which
// becomes one chain or one region (a board draws a track as a chain of many segments, and room
// for a figure per draw record would be asked for as large pages that are never filled); copies
// of a step and repeat aside. The region lists get room for the longest region as well: a copper pour is one region
// of tens of thousands of points, and a list grown by doubling touches twice its room and
// copies every point on the way.
void TGerberGeometryBuilder::ReserveFigures(const TGerber274x::TLayerGerber& layer) {
    std::size_t figures = 0;
    std::size_t region_start = 0, longest_region = 0;
    const std::size_t count = layer.blocks.size();
    bool drawing = false;
    for (std::size_t k = 0; k < count; ++k) {
        const TGerberData& r = layer.blocks[k];
        const bool draw = r.operation == goDraw;
        figures += r.operation == goFlash || (draw && !drawing) || r.kind == gkParameter;
        drawing = draw;
        if (r.kind == gkG36)
            region_start = k;
        else if (r.kind == gkG37)
            longest_region = std::max(longest_region, k - region_start);
    }
    // The first layer's room holds nothing yet and is asked for the large pages its figures
    // will fill; a later layer's holds the figures before it.
    const std::size_t room_before = out().capacity();
    out().reserve(platform::large_page_capacity(out().size() + figures, sizeof(TComposite2Triple)));
    if (out().empty())
        platform::prepare_large_pages(out().data(), out().capacity() * sizeof(TComposite2Triple),
                                      figures * sizeof(TComposite2Triple));
    else if (out().capacity() != room_before)
        platform::advise_large_pages(out().data(), out().capacity() * sizeof(TComposite2Triple));
    // A region's list holds the point before it besides its records.
    dark_region_.reserve(longest_region + 1);
    clear_region_.reserve(longest_region + 1);
}

bool TGerberGeometryBuilder::Layer(const TGerber274x::TLayerGerber& layer) {
    negative_ = !layer.dark;
    clear_list_ = negative_;
    in_region_ = false;
    drawn_ = false;
    draw_.clear();
    dark_region_.clear();
    clear_region_.clear();
    have_previous_ = false;
    previous_ = TGerberData();
    double last_x = 0.0, last_y = 0.0;
    cutils::TValueText last_x_text, last_y_text;
    repeat_x_ = repeat_y_ = 1;
    repeat_start_ = out().size();
    ReserveFigures(layer);

    for (const TGerberData& block : layer.blocks) {
        if (block.flags & gfMCode)
            continue;
        if (bool inch = false; set_.param_.mo_given && RecordStatesUnit(block, inch))
            stated_f_ = MillimetreFactor(inch);
        TGerberData r = block;
        if (r.has_coordinates()) {
            if (!r.x_text.empty()) {
                last_x = r.x;
                last_x_text = r.x_text;
            }
            last_y = r.y;
            last_y_text = r.y_text.empty() ? last_y_text : r.y_text;
        }
        switch (r.kind) {
        case gkG70:
        case gkG71:
        case gkG90:
        case gkG91:
        case gkG95:
            continue;
        case gkG02:
        case gkG03:
            r.flags &= ~(gfSingleQuadrant | gfUnstatedQuadrant);
            if (quadrant_ == qmSingle)
                r.flags |= gfSingleQuadrant;
            else if (quadrant_ == qmUnstated)
                r.flags |= gfUnstatedQuadrant;
            break;
        case gkG74:
            quadrant_ = qmSingle;
            continue;
        case gkG75:
            quadrant_ = qmMulti;
            continue;
        case gkG54:
            if (!draw_.empty())
                FlushDraw();
            continue;
        case gkG36:
            in_region_ = true;
            continue;
        case gkParameter:
            if (draw_.size() > 1)
                FlushDraw();
            if (r.text == "LPD") {
                negative_ = false;
                clear_list_ = false;
            } else if (r.text == "LPC") {
                negative_ = true;
                clear_list_ = true;
            } else if (r.text.view().substr(0, 2) == "SR") {
                FlushDraw();
                OpenStepRepeat(r.text.view());
            } else if (r.text.view().substr(0, 2) == "KO") {
                FlushDraw();
                AddKnockout(r.text.view());
            }
            continue;
        default:
            break;
        }
        if (r.kind == gkG01) {
            if (r.operation == goNone && !r.has_coordinates())
                continue;
            if (r.operation == goMove) {
                if (absolute_) {
                    if (r.x_text.empty()) {
                        r.x = last_x;
                        r.x_text = last_x_text;
                    }
                    if (r.y_text.empty()) {
                        r.y = last_y;
                        r.y_text = last_y_text;
                    }
                    r.flags |= gfCoordinates;
                } else if (r.x_text.empty() && r.y_text.empty()) {
                    r.x = r.y = 0.0;
                    r.x_text.assign("0");
                    r.y_text.assign("0");
                    r.flags |= gfCoordinates;
                }
            }
        }
        if (r.kind == gkG37) {
            in_region_ = false;
            if (r.has_coordinates()) {
                previous_ = r;
                have_previous_ = true;
            }
            CloseRegions();
            continue;
        }
        if (in_region_) {
            if (r.has_coordinates()) {
                previous_ = r;
                have_previous_ = true;
            }
            if (r.operation == goMove)
                CloseRegions();
            if (r.has_coordinates() || r.kind == gkG02 || r.kind == gkG03)
                (clear_list_ ? clear_region_ : dark_region_).push_back(r);
        }
        if (r.operation == goFlash && r.has_coordinates()) {
            if (!draw_.empty())
                FlushDraw();
            AddFlash(r);
            previous_ = r;
            have_previous_ = true;
        } else if (r.operation == goDraw) {
            if (in_region_)
                continue;
            if (draw_.empty()) {
                if (have_previous_ && previous_.has_coordinates()) {
                    draw_.push_back(previous_);
                } else if (!drawn_) {
                    TGerberData origin;
                    origin.kind = gkG01;
                    origin.operation = goMove;
                    origin.aperture = r.aperture;
                    origin.flags = gfCoordinates;
                    origin.x_text.assign("0");
                    origin.y_text.assign("0");
                    draw_.push_back(origin);
                    drawn_ = true;
                }
            }
            draw_.push_back(r);
            previous_ = r;
            have_previous_ = true;
        } else if (r.operation == goFlash) {
            if (!draw_.empty())
                FlushDraw();
            if (r.aperture != 0 && r.aperture != previous_.aperture)
                previous_.aperture = r.aperture;
            AddFlash(previous_);
        } else if (!draw_.empty() && r.kind != gkG04 && r.operation == goNone) {
            if (in_region_)
                continue;
            draw_.push_back(r);
            previous_ = r;
            have_previous_ = true;
        } else if (r.operation == goMove) {
            if (in_region_)
                continue;
            // A move ends the chain; a lone pending record is no chain and is dropped, so the
            // next draw starts at the move's point.
            if (!draw_.empty())
                FlushDraw();
            if (r.has_coordinates()) {
                previous_ = r;
                have_previous_ = true;
            } else {
                move_marker_ = true;
            }
        } else if (r.operation == goNone) {
            if (in_region_)
                continue;
            if (move_marker_)
                r.operation = goMove;
            previous_ = r;
            have_previous_ = true;
        } else {
            const int answer = platform::user_services().message_box(
                "There is data that unable to process!!\n" + std::to_string(r.line) + " : " +
                    r.text.str() + "\n" + "continue process?",
                "Info", platform::MB_YESNO | platform::MB_ICONQUESTION);
            if (answer != platform::IDYES)
                return false;
        }
    }
    if (draw_.size() > 1)
        FlushDraw();
    CloseRegions();
    CloseStepRepeat();
    CloseKnockout();
    return true;
}

bool TGerberGeometryBuilder::Run() {
    std::string name = set_.param_.title;
    const std::size_t slash = name.find_last_of("/\\");
    if (slash != std::string::npos)
        name = name.substr(slash + 1);
    for (const TGerber274x::TLayerGerber& layer : set_.layers_) {
        figures_.emplace_back(name);
        if (!Layer(layer))
            return false;
    }
    return true;
}

void TGerberGeometryBuilder::FindPairs(std::vector<TRegionPair>& pairs) const {
    PairClearRegions(dark_outlines_, clear_outlines_, pairs);
}

void TGerber274x::BuildGeometry(double factor, std::vector<TGeometricDatasComposite>& figures,
                                std::vector<TRegionPair>& pairs, bool find_pairs) {
    TGerberGeometryBuilder builder(*this, factor, figures);
    if (!builder.Run())
        return;
    pairs.clear();
    if (find_pairs)
        builder.FindPairs(pairs);
}

} // namespace cutils
