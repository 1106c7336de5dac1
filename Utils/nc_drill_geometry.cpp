// Drill statement records to positions, and positions to figures: one flash per hole, an oval
// outline per slot, gathered into the layer "drill layer"; the hit lists of the import
// detection walk the same way.

#include "Utils/inch_factor.h"
#include "Utils/message_format.h"
#include "Utils/nc_drill.h"
#include "Utils/public_messages.h"
#include "Utils/utils_math.h"

#include "platform/sysutils.h"
#include "platform/user_services.h"
#include "usrcl/geometric2/oval2.h"
#include "usrcl/math/pi.h"

#include <algorithm>
#include <cmath>

namespace cutils {

namespace {

namespace geo = usrcl::geometric;

constexpr double kMissingToolSize = 0.0001;
using usrcl::math::kPi;

bool is_walked(const TDrillData& record) {
    return !record.has(TDrillData::kExcluded) && record.kind != kDrillG90 &&
           record.kind != kDrillG91 && record.kind != TDrillData::kHeader;
}

bool is_hit(const TDrillData& record) {
    return record.hit_kind == 2 && record.has(TDrillData::kHasCoordinates);
}

TComposite2Prim flash_at(double x, double y) {
    return TComposite2Prim(geo::dflush2(geo::dpoint2(x, y), 0.0, false));
}

// The arc a routed cut follows from start to end with the radius of its A word: the shorter
// of the two arcs of that radius for a positive radius, the longer for a negative one. A radius
// shorter than half the chord is taken as half the chord. No arc (radius 0) for a cut that
// ends where it starts, whose centre the radius does not fix.
TDrillRouteArc route_arc(const TDrillPoint& start, const TDrillPoint& end, double radius,
                         bool clockwise) {
    TDrillRouteArc arc;
    const double dx = end.x() - start.x(), dy = end.y() - start.y();
    const double chord = std::hypot(dx, dy);
    if (!(chord > 0.0) || !std::isfinite(radius) || radius == 0.0)
        return arc;
    const double r = std::max(std::fabs(radius), chord / 2);
    const double rise = std::sqrt(std::max(0.0, r * r - chord * chord / 4));
    // The centre of the shorter arc lies to the left of the chord for a counter-clockwise cut.
    const double side = (clockwise ? -1.0 : 1.0) * (radius > 0.0 ? 1.0 : -1.0);
    const double cx = (start.x() + end.x()) / 2 - dy / chord * rise * side;
    const double cy = (start.y() + end.y()) / 2 + dx / chord * rise * side;
    arc.centre = TDrillPoint(cx, cy);
    arc.radius = r;
    // Counter-clockwise from a to b: a clockwise cut runs from end back to start.
    const TDrillPoint& from = clockwise ? end : start;
    const TDrillPoint& to = clockwise ? start : end;
    arc.start_angle = std::atan2(from.y() - cy, from.x() - cx);
    arc.end_angle = std::atan2(to.y() - cy, to.x() - cx);
    while (arc.end_angle <= arc.start_angle)
        arc.end_angle += 2 * kPi;
    return arc;
}

// The point halfway along a routed cut: on its arc, or on the straight line without one.
TDrillPoint route_middle(const TDrillPoint& start, const TDrillPoint& end,
                         const TDrillRouteArc& arc) {
    if (!(arc.radius > 0.0))
        return TDrillPoint((start.x() + end.x()) / 2, (start.y() + end.y()) / 2);
    const double a = (arc.start_angle + arc.end_angle) / 2;
    return TDrillPoint(arc.centre.x() + arc.radius * std::cos(a),
                       arc.centre.y() + arc.radius * std::sin(a));
}

// The outline a round tool of half width h cuts along the arc: the outer arc, a half circle
// about the end, the inner arc back and a half circle about the start, counter-clockwise. A
// tool wider than the arc's diameter fills the inside to the centre.
geo::dpolyarc2 arc_slot_outline(const TDrillRouteArc& arc, double h) {
    const double a = arc.start_angle, b = arc.end_angle;
    const geo::dpoint2 first(arc.centre.x() + arc.radius * std::cos(a),
                             arc.centre.y() + arc.radius * std::sin(a));
    const geo::dpoint2 last(arc.centre.x() + arc.radius * std::cos(b),
                            arc.centre.y() + arc.radius * std::sin(b));
    geo::dpolyarc2::arcs_type v;
    v.push_back(geo::darc2(arc.centre, arc.radius + h, a, b));
    v.push_back(geo::darc2(last, h, b, b + kPi));
    if (arc.radius > h)
        v.push_back(geo::darc2(arc.centre, arc.radius - h, b, a));
    else
        v.push_back(geo::corner(arc.centre));
    v.push_back(geo::darc2(first, h, a + kPi, a + 2 * kPi));
    return geo::dpolyarc2(v, true, true, false);
}

} // namespace

double TNCDrill::ConvertText(const char* text, bool is_x, int line) const {
    const std::string value_text(text);
    double value = 0;
    // A number with a decimal point states its own value; the digit counts are for numbers
    // without one (the drill writer writes decimal numbers after a G90).
    if (param_.fs_given && value_text.find('.') == std::string::npos) {
        coordinate_text_to_double(value_text, is_x ? param_.x_int_digits : param_.y_int_digits,
                                  is_x ? param_.x_dec_digits : param_.y_dec_digits,
                                  param_.zero_omission, value);
        return value;
    }
    if (!TryStrToFloat(value_text, value) || !std::isfinite(value))
        throw EConvertError("illegal data found at: " + IntToStr(line));
    return value;
}

void TNCDrill::ConvertCoordinates() {
    const double mirror_x = param_.mirror_x ? -1.0 : 1.0;
    const double mirror_y = param_.mirror_y ? -1.0 : 1.0;
    const double shift_x = param_.io_x + param_.offset_x;
    const double shift_y = param_.io_y + param_.offset_y;
    double last_x = 0;
    double last_y = 0;
    // One axis: a text gives the value (shifted and mirrored unless it is a repeat step); no
    // text repeats the last value, or gives 0 for a repeat step and in incremental mode.
    auto axis = [&](const char* text, bool is_x, const TDrillData& record, double shift,
                    double mirror, double& last) {
        if (text[0] == '\0') {
            if (!param_.absolute || record.repeat != 0)
                return 0.0;
            return last;
        }
        const double value = ConvertText(text, is_x, record.line);
        if (record.repeat != 0)
            return value;
        last = (value + shift) * mirror;
        return last;
    };
    auto end_axis = [&](const char* text, bool is_x, const TDrillData& record, double shift,
                        double mirror) {
        if (text[0] == '\0')
            return 0.0;
        return (ConvertText(text, is_x, record.line) + shift) * mirror;
    };
    for (TDrillData& record : statements_) {
        if (!record.has(TDrillData::kHasCoordinates))
            continue;
        record.x = axis(record.x_text, true, record, shift_x, mirror_x, last_x);
        record.y = axis(record.y_text, false, record, shift_y, mirror_y, last_y);
        if (record.has(TDrillData::kSlot)) {
            record.x2 = end_axis(record.x2_text, true, record, shift_x, mirror_x);
            record.y2 = end_axis(record.y2_text, false, record, shift_y, mirror_y);
        }
    }
}

template <class Visit>
void TNCDrill::VisitHit(const TDrillData& record, double scale, double& last_x, double& last_y,
                        bool tools_only, bool slots_as_points, Visit&& visit) {
    int index = FindTool(record.tool);
    if (index < 0) {
        TAperture entry;
        entry.number = record.tool;
        entry.kind = apNone;
        entry.size1 = scale * kMissingToolSize;
        tools_.push_back(entry);
        index = static_cast<int>(tools_.size()) - 1;
    }
    const double diameter = tools_[static_cast<std::size_t>(index)].size1;
    if (tools_only)
        return;

    if (record.repeat > 0) {
        for (int i = 0; i < record.repeat; ++i) {
            last_x += record.x;
            last_y += record.y;
            visit(index, TDrillPoint(last_x * scale, last_y * scale), nullptr, 0.0, nullptr);
        }
        return;
    }
    if (record.repeat < 0)
        return;

    const double x = record.x_text[0] != '\0' ? record.x : (param_.absolute ? last_x : 0.0);
    const double y = record.y_text[0] != '\0' ? record.y : (param_.absolute ? last_y : 0.0);
    if (param_.absolute) {
        last_x = x;
        last_y = y;
    } else {
        last_x += x;
        last_y += y;
    }
    const TDrillPoint position(last_x * scale, last_y * scale);
    if (!record.has(TDrillData::kSlot)) {
        visit(index, position, nullptr, 0.0, nullptr);
        return;
    }
    const TDrillPoint end(record.x2 * scale, record.y2 * scale);
    TDrillRouteArc arc;
    if (record.has(TDrillData::kArc))
        arc = route_arc(position, end, ConvertText(record.a_text, true, record.line) * scale,
                        record.kind == kDrillG02);
    if (slots_as_points) {
        // A routed slot as a point is its middle, where its pad lies; a G85 slot its start.
        visit(index, record.has(TDrillData::kRoute) ? route_middle(position, end, arc) : position,
              nullptr, 0.0, nullptr);
        return;
    }
    // The slot's width is the tool's diameter, in file units like the positions.
    visit(index, position, &end, diameter * scale * 0.5, arc.radius > 0.0 ? &arc : nullptr);
}

void TNCDrill::AddHitFigures(const TDrillData& record, double scale,
                             std::vector<TComposite2Triple>& out, double& last_x, double& last_y,
                             bool tools_only, bool slots_as_points) {
    VisitHit(record, scale, last_x, last_y, tools_only, slots_as_points,
             [&](int index, const TDrillPoint& p, const TDrillPoint* slot_end, double radius,
                 const TDrillRouteArc* arc) {
                 if (slot_end == nullptr) {
                     out.emplace_back(index, false, flash_at(p.x(), p.y()));
                     return;
                 }
                 if (arc != nullptr) {
                     out.emplace_back(-1, false, TComposite2Prim(arc_slot_outline(*arc, radius)));
                     return;
                 }
                 const geo::doval2 slot(p, *slot_end, radius, true, false, true, true);
                 out.emplace_back(-1, false, TComposite2Prim(slot.polyarc()));
             });
}

std::size_t TNCDrill::HitCount() const {
    return static_cast<std::size_t>(
        std::count_if(statements_.begin(), statements_.end(), [](const TDrillData& record) {
            return is_walked(record) && is_hit(record);
        }));
}

bool TNCDrill::MakeDrillLayer(double scale, std::vector<TGeometricDatasComposite>& layers, bool ask,
                              bool slots_as_points, std::vector<TAperture>& tools) {
    layers.emplace_back("drill layer");
    std::vector<TComposite2Triple>& figures = layers.back().figures;
    if (!ask)
        figures.reserve(std::count_if(statements_.begin(), statements_.end(), is_hit));
    if (ask)
        AskForRoutes();
    double last_x = 0;
    double last_y = 0;
    for (const TDrillData& record : statements_) {
        if (!is_walked(record))
            continue;
        if (is_hit(record)) {
            AddHitFigures(record, scale, figures, last_x, last_y, ask, slots_as_points);
            continue;
        }
        // A positioning move of route mode belongs to the slot it starts.
        if (ask && !record.has(TDrillData::kComment) && !record.has(TDrillData::kRouteMove)) {
            const std::string text = "There is data that unable to process!!\n" +
                                     IntToStr(record.line) + " : " + record.text + "\n" +
                                     "continue process?";
            if (platform::user_services().message_box(text, "Info", platform::MB_YESNO) !=
                platform::IDYES)
                return false;
        }
    }
    tools = tools_;
    return true;
}

void TNCDrill::AskForRoutes() {
    const auto routed = [](const TDrillData& r) {
        return r.has(TDrillData::kRoute) && !r.has(TDrillData::kExcluded);
    };
    const long long count = std::count_if(statements_.begin(), statements_.end(), routed);
    if (count == 0)
        return;
    const std::string text = mware::FormatMessageText(
        mware::PublishedMessageOr(kDrillRouteQuestion,
                                  "The file routes %d slots with the lowered tool (M15 to M16: "
                                  "G01 lines; G02 and G03 arcs). Read them as slots? No reads "
                                  "the holes only."),
        {count});
    if (platform::user_services().message_box(text, "Confirmation",
                                              platform::MB_YESNO | platform::MB_ICONQUESTION) ==
        platform::IDYES)
        return;
    for (TDrillData& record : statements_)
        if (routed(record))
            record.flags |= TDrillData::kExcluded;
}

template <class Visit> void TNCDrill::VisitHoles(double scale, Visit&& visit) {
    double last_x = 0;
    double last_y = 0;
    for (const TDrillData& record : statements_) {
        if (is_walked(record) && is_hit(record))
            VisitHit(record, scale, last_x, last_y, false, true,
                     [&](int index, const TDrillPoint& p, const TDrillPoint*, double,
                         const TDrillRouteArc*) { visit(index, p); });
    }
}

bool TNCDrill::GetHitPositions(double scale, std::vector<TDrillPoint>& positions) {
    VisitHoles(scale, [&](int, const TDrillPoint& p) { positions.push_back(p); });
    return true;
}

bool TNCDrill::GetHitPositionsByTool(double scale, std::vector<std::vector<TDrillPoint>>& groups,
                                     std::vector<int>& tool_indexes) {
    groups.emplace_back();
    tool_indexes.push_back(-1);
    bool first = true;
    VisitHoles(scale, [&](int index, const TDrillPoint& p) {
        if (first)
            tool_indexes.back() = index;
        else if (index != tool_indexes.back()) {
            groups.emplace_back();
            tool_indexes.push_back(index);
        }
        first = false;
        groups.back().push_back(p);
    });
    return true;
}

bool TNCDrill::GetHitExtents(double& min_x, double& min_y, double& max_x, double& max_y) {
    if (statements_.empty())
        return false;
    std::vector<TDrillPoint> positions;
    try {
        ConvertCoordinates();
    } catch (const EConvertError&) {
        return false;
    }
    GetHitPositions(param_.inch ? kMillimetresPerInch : 1.0, positions);
    if (positions.empty())
        return false;
    min_x = max_x = positions.front().x();
    min_y = max_y = positions.front().y();
    for (const TDrillPoint& p : positions) {
        min_x = std::min(min_x, p.x());
        max_x = std::max(max_x, p.x());
        min_y = std::min(min_y, p.y());
        max_y = std::max(max_y, p.y());
    }
    return true;
}

int TNCDrill::SetParam(const TDrillParam& param) {
    param_ = param;
    ConvertCoordinates();
    return static_cast<int>(statements_.size());
}

} // namespace cutils
