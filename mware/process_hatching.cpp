/*
 * Fills a region of a side's process layer with tool paths. The entry points turn their input into
 * a region, hatch_region fixes its box and direction, hatch_process_layer finds the layer and
 * checks the tools for each side, and hatch_side splits the work into one or two passes for
 * hatch_tools. Within a pass the tools share one keepout list: each tool's chains are added to it,
 * so the next tool works around them. New patterns are held back until their pass is through,
 * while those of finished passes and sides stay even if a later one stops.
 */
#include "mware/process_hatching.h"

#include "mware/cad_kinds.h"
#include "mware/layer_walk.h"
#include "mware/program_ini.h"

#include "Utils/hatch_keepouts.h"
#include "Utils/hatch_tool_lines.h"

#include "usrcl/geometric2/chain_area.h"
#include "usrcl/geometric2/composite2_transforms.h"
#include "usrcl/geometric2/reduce2.h"
#include "usrcl/math/constants.h"

#include <boost/variant.hpp>

#include <algorithm>
#include <cmath>
#include <string>

namespace mware {

namespace {

using usrcl::geometric::dcomposite2;
using usrcl::geometric::dpoint2;
using usrcl::geometric::drect2;
using polyarc = usrcl::geometric::polyarc2<double>;
using group = dcomposite2::group_type;

constexpr double kNearlyClosed = 0.001;
constexpr TCadLayerType tcProcsBottom = 7;

// Settings the hatching reads at every run.
struct hatch_settings {
    // 1 runs all tools and then the last one once more at right angles; 2 saves the last tool for
    // that crossing pass; any other value runs the first pass alone.
    int additive = 1;
    // Takes effect in the crossing pass only.
    bool optimise = false;
    bool epsilon_filter = true;
    double epsilon = 0.05;
    double band_width = 10.0;
    bool one_foot = true;
    bool downward = true;
    bool aggressive = true;
};

hatch_settings read_settings() {
    hatch_settings s;
    GetIniValueInteger("ContourInfo", "HATCHING_ADDITIVE_PROCESS", s.additive);
    int optimise = 0;
    GetIniValueInteger("ContourInfo", "HATCHING_ADDITIVE_PROCESS_OPTIMIZE2", optimise);
    s.optimise = optimise != 0;
    GetIniValueDouble("ContourInfo", "HATCHING_DO_EPSILON", s.epsilon);
    // An epsilon of zero or less switches the length filter off.
    s.epsilon_filter = s.epsilon > 0.0;
    GetIniValueDouble("Study", "HATCHING_BANDWIDTH", s.band_width);
    int one_foot = 1, downward = 1, aggressive = 1;
    GetIniValueInteger("Study", "HATCHING_PREPARE_ONE_FOOT", one_foot);
    // Only the value 1 switches this on, whereas the other flags take anything but 0 as on.
    s.one_foot = one_foot == 1;
    GetIniValueInteger("Study", "HATCHING_DO_DOWNWARD", downward);
    s.downward = downward != 0;
    GetIniValueInteger("Study", "HATCHING_DO_AGGRESSIVE", aggressive);
    s.aggressive = aggressive != 0;
    return s;
}

// The process layer of a side: on the first live board of kind tbProcsCont, its first live
// layer of kind 6 (top) or 7 (bottom).
struct process_layer {
    db_cad2::board_type* board = nullptr;
    db_cad2::layer_type* layer = nullptr;
};

// The search ends at the first live process board, even if it lacks the wanted layer; both
// pointers are then null. Otherwise they point into the model, so its boards and layers must stay
// in place while they are used.
process_layer find_process_layer(db_cad2& model, int side) {
    const TCadLayerType kind = side == 0 ? tcProcsTop : tcProcsBottom;
    for (db_cad2::board_type& board : model.boards()) {
        if (!is_live(board.prop()) || board.prop().board_type != tbProcsCont)
            continue;
        for (db_cad2::layer_type& layer : board.layers())
            if (is_live(layer.prop()) && layer.prop().layer_type == kind)
                return {&board, &layer};
        return {};
    }
    return {};
}

// Half the width of a pattern's pen: a circle's radius; for other shapes the radius of the
// circle around them, so the hatching errs on the side of keeping clear.
double pen_half_width(const db_cad2::pattern_type& pattern,
                      const std::vector<cutils::TAperture>& apertures) {
    // A pen number beyond the aperture table counts like no pen: the figure keeps its bare outline
    // as keepout.
    if (pattern.without_pen() || pattern.pen_index() >= apertures.size())
        return 0.0;
    const cutils::TAperture& a = apertures[pattern.pen_index()];
    if (a.kind == cutils::apCircle)
        return a.size1 / 2.0;
    // A rectangle of 3 by 4 gives hypot(3, 4) / 2 = 2.5; the kinds without a second size here come
    // out as half of size1.
    return std::hypot(a.size1, a.kind == cutils::apRectangle ? a.size2 : 0.0) / 2.0;
}

// Takes size1 as the diameter whatever the aperture's kind. On false, r keeps its old value.
bool tool_radius(int tool, const std::vector<cutils::TAperture>& apertures, double& r) {
    if (tool < 0 || static_cast<std::size_t>(tool) >= apertures.size())
        return false;
    r = apertures[static_cast<std::size_t>(tool)].size1 / 2.0;
    return true;
}

// The line-and-arc parts of a figure, groups flattened.
struct chain_parts : boost::static_visitor<void> {
    explicit chain_parts(std::vector<const polyarc*>& out) : out(out) {}
    // Groups may hold groups, so the visitor applies itself to each member.
    void operator()(const group& members) const {
        for (const auto& m : members)
            boost::apply_visitor(*this, m.variant);
    }
    void operator()(const polyarc& chain) const { out.push_back(&chain); }
    // Catches the shapes that are neither group nor chain, which add nothing; a circle or a flash
    // therefore never becomes part of a region.
    template <class Shape> void operator()(const Shape&) const {}
    std::vector<const polyarc*>& out;
};

// The pointers lead into the figure itself, so they are good only as long as it lives unchanged.
std::vector<const polyarc*> parts_of(const dcomposite2& figure) {
    std::vector<const polyarc*> parts;
    boost::apply_visitor(chain_parts(parts), figure.variant);
    return parts;
}

// Measures the gap from the end of the last arc to the start of the first; a gap of exactly the
// distance still counts, an empty chain does not.
bool nearly_closed(const polyarc& chain, double distance) {
    if (chain.arcs.empty())
        return false;
    return usrcl::geometric::norm(chain.arcs.back().point1() - chain.arcs.front().point0()) <=
           distance;
}

// The arcs stay as they are and the closed flag alone bridges the gap; the other two flags are off
// whatever the source had.
polyarc closed_copy(const polyarc& chain) {
    return polyarc(chain.arcs.begin(), chain.arcs.end(), true, false, false);
}

// The ring between the copper and the outermost contour pass: the closed (or nearly closed)
// chains of the highest story above 1.
group collect_outer_story_region(const db_cad2::layer_type& layer, int side) {
    // Two sweeps are needed, since the highest story is known only after every pattern was seen.
    // Stories count only where they own a closed or nearly closed chain: with open chains on story
    // 5 and closed ones on story 3, the result is 3.
    int highest = -1;
    for (const auto& p : layer.patterns()) {
        if (!is_live(p.prop()))
            continue;
        for (const polyarc* part : parts_of(p.figure()))
            if (part->closed || nearly_closed(*part, kNearlyClosed))
                highest = std::max(highest, static_cast<int>(p.story()));
    }
    group region;
    // An empty region makes hatch_tools end as done without adding a pattern.
    if (highest <= 1)
        return region;
    for (const auto& p : layer.patterns()) {
        if (!is_live(p.prop()) || p.story() != highest)
            continue;
        for (const polyarc* part : parts_of(p.figure())) {
            if (part->closed) {
                // Turned as a copy, because the part points at the figure on the layer, which must
                // not change.
                polyarc copy = *part;
                if (side == 1)
                    usrcl::geometric::reverse(copy, copy);
                region.push_back(dcomposite2(copy));
            } else if (nearly_closed(*part, kNearlyClosed)) {
                region.push_back(dcomposite2(closed_copy(*part)));
            }
        }
    }
    return region;
}

// Returns false, with box untouched, when no part has a hull.
bool region_box(const group& region, drect2& box) {
    bool any = false;
    for (const auto& part : region) {
        drect2 r;
        if (!usrcl::geometric::rect_hull(dcomposite2(part), r))
            continue;
        // The first hull replaces box instead of joining it, so what the caller left in there
        // cannot widen the result. Hulls (0, 0)-(2, 2) and (5, 1)-(6, 4) unite to (0, 0)-(6, 4).
        if (any)
            usrcl::geometric::unite(box, r, box);
        else
            box = r;
        any = true;
    }
    return any;
}

// One pass over the tools of a side.
struct hatch_pass {
    std::vector<int> tools;
    int side = 0;
    double angle = 0.0;
    double overlap = 0.0;
    // Marks the crossing pass, which runs with one tool and neither the aggressive start nor
    // banding.
    bool second = false;
    int region_kind = 0; // 0 given by the caller, 2 the outermost contour story
    // For region kind 2 both the rectangle and the region are filled in by hatch_tools, from the
    // layer of the side at hand.
    drect2 rect;
    group region;
};

struct pass_keepouts {
    cutils::keepouts_type list;
    // Starts at 0, so a layer that holds nothing but hatch chains of story -1 also reports 0.
    int highest_story = 0;
};

// Gathers the region's outlines and then the live figures of the layer. With aggressive set,
// stories above 1 are left out but still counted in highest_story, which tells hatch_tools whether
// it has to add them later. Hatch chains from earlier passes have story -1 and so are taken in
// either way.
pass_keepouts collect_keepouts(const hatch_pass& pass, const db_cad2::layer_type& layer,
                               const std::vector<cutils::TAperture>& apertures, bool aggressive) {
    pass_keepouts k;
    for (const auto& part : pass.region)
        cutils::push_keepout(dcomposite2(part), pass.side, pass.angle, true, true, k.list, 0.0);
    for (const auto& p : layer.patterns()) {
        if (!is_live(p.prop()))
            continue;
        k.highest_story = std::max(k.highest_story, static_cast<int>(p.story()));
        if (!aggressive || p.story() <= 1)
            cutils::push_keepout(p.figure(), pass.side, pass.angle, p.story() == 1, false, k.list,
                                 pen_half_width(p, apertures));
    }
    return k;
}

// Adds just the figures that an aggressive collect_keepouts skipped, so that after both calls each
// live pattern has been pushed once.
void add_upper_story_keepouts(const hatch_pass& pass, const db_cad2::layer_type& layer,
                              const std::vector<cutils::TAperture>& apertures,
                              cutils::keepouts_type& list) {
    for (const auto& p : layer.patterns())
        if (is_live(p.prop()) && p.story() > 1)
            cutils::push_keepout(p.figure(), pass.side, pass.angle, false, false, list,
                                 pen_half_width(p, apertures));
}

// Works in place; a figure that is not a group, and members that are not chains, stay as they are.
void reduce_chains(dcomposite2& chains) {
    group* members = boost::get<group>(&chains.variant);
    if (members == nullptr)
        return;
    for (auto& m : *members)
        if (polyarc* chain = boost::get<polyarc>(&m.variant))
            usrcl::geometric::reduce2(*chain, 0.001, 0.01, *chain);
}

// One pattern per chain: story -1, drawn with the tool's pen.
void make_patterns(const dcomposite2& chains, int tool, db_cad2::layer_type& layer,
                   std::vector<db_cad2::pattern_type>& out) {
    const group* members = boost::get<group>(&chains.variant);
    if (members == nullptr)
        return;
    for (const auto& m : *members) {
        Prop_Pattern prop;
        prop.SetKind(psKindChain);
        // Each chain gets its own id from the layer, so the layer's properties are in use before
        // any pattern is added to it.
        layer.prop().AssignPatternId(prop);
        // Story -1 keeps these chains out of collect_outer_story_region, which wants stories above
        // 1. The cast is sound because tool numbers below 0 were refused by tool_radius
        // beforehand.
        out.emplace_back(-1, db_cad2::figure_type(m), static_cast<std::uint32_t>(tool), prop);
    }
}

// Runs one pass; the chains reach the layer only when the whole pass ran.
hatch_status hatch_tools(hatch_pass pass, const hatch_settings& settings,
                         db_cad2::board_type& board, db_cad2::layer_type& layer,
                         const load_progress_callback& progress) {
    const bool aggressive_setting = !pass.second && settings.aggressive;
    if (!report_progress(progress, "phase1", 5))
        return hatch_status::cancelled;
    // The outer story differs from side to side, so it can be looked up only here, where the layer
    // is known. The crossing pass looks again and finds the same ring, as the first pass added
    // story -1 only.
    if (pass.region_kind == 2) {
        pass.region = collect_outer_story_region(layer, pass.side);
        if (!region_box(pass.region, pass.rect))
            return hatch_status::done;
    }
    const std::vector<cutils::TAperture>& apertures = board.prop().apertures;
    pass_keepouts k = collect_keepouts(pass, layer, apertures, aggressive_setting);
    k.list.reserve(k.list.size() + pass.tools.size() + 1);
    if (!report_progress(progress, "phase2", 10))
        return hatch_status::cancelled;
    // The comparison with exactly 0 works because hatch_region allows only 0 and pi/2. A crossing
    // pass adds pi/2 to that, so after a first pass along y it runs at pi and falls under the
    // one_foot rule, not the downward one.
    const bool downward = (settings.one_foot && pass.side == 1 && pass.angle != 0.0) ||
                          (settings.downward && pass.angle == 0.0);
    // Without a story above 1 nothing was skipped, so there is nothing to add after the first
    // tool.
    bool aggressive = aggressive_setting && k.highest_story > 1;
    const int n = static_cast<int>(pass.tools.size());
    // Needs at least one tool. Three tools give steps of 26 and bases of 10, 36 and 62; the second
    // tool then reports 36, 44 and 52, and the last report of the loop is 78, below the 95 that
    // follows.
    const int step = 80 / n;
    std::vector<db_cad2::pattern_type> added;
    // Kept so that a stop after the last tool can put back the properties from before the ids were
    // assigned.
    Prop_Layer kept = layer.prop();
    for (int i = 0; i < n; ++i) {
        const std::string prefix =
            "tool " + std::to_string(i + 1) + "/" + std::to_string(n) + " phase";
        const int base = 10 + i * step;
        double r = 0.0;
        // The result needs no check: hatch_process_layer has already looked up every tool in this
        // board's table.
        tool_radius(pass.tools[static_cast<std::size_t>(i)], apertures, r);
        if (!report_progress(progress, prefix + "3", base))
            return hatch_status::cancelled;
        // Distance between scan lines: radius 0.5 with an overlap of 0.25 gives 0.75. An overlap
        // of 1 would make it zero, hence the assertion that it stays below.
        const double pitch = (1.0 - pass.overlap) * 2.0 * r;
        const double s = aggressive && i == 0 ? 0.0 : 0.5;
        const bool last = i == n - 1;
        cutils::hatch_linking linking;
        linking.downward = downward;
        // Only the last tool of the pass filters by length. When the final tool is saved for the
        // crossing pass, that is the one before it.
        linking.length_filter = settings.epsilon_filter && last;
        linking.epsilon = settings.epsilon;
        linking.band = !pass.second;
        linking.band_width = settings.band_width;
        const bool optimise = pass.second && settings.optimise;
        dcomposite2 chains =
            cutils::hatch_tool_lines(k.list, r, s, pass.rect, pass.angle, pitch, optimise, linking);
        if (optimise && last)
            reduce_chains(chains);
        if (!report_progress(progress, prefix + "4", base + step / 3))
            return hatch_status::cancelled;
        // Has to follow the line search: the chains, with the tool's radius as half width, now bar
        // the next tool from what this one covered.
        cutils::push_keepout(chains, 0, pass.angle, false, false, k.list, r);
        // From here on the upper contour stories are barred too, so only the first tool may run
        // across them.
        if (aggressive && i == 0)
            add_upper_story_keepouts(pass, layer, apertures, k.list);
        if (!report_progress(progress, prefix + "5", base + 2 * (step / 3)))
            return hatch_status::cancelled;
        make_patterns(chains, pass.tools[static_cast<std::size_t>(i)], layer, added);
    }
    // Last point at which a stop is obeyed; the answer to the final report is ignored, since the
    // patterns are on the layer by then.
    if (!report_progress(progress, "phase 6", 95)) {
        layer.prop() = kept;
        return hatch_status::cancelled;
    }
    for (db_cad2::pattern_type& p : added)
        layer.patterns().push_back(std::move(p));
    report_progress(progress, "complete", 100);
    return hatch_status::done;
}

// Tools {3, 5} at angle 0 show the cases: additive 1 runs 3 and 5 along x, then 5 along y;
// additive 2 runs 3 along x and 5 along y; otherwise 3 and 5 run along x and that is all.
hatch_status hatch_side(hatch_pass pass, const hatch_settings& settings, db_cad2::board_type& board,
                        db_cad2::layer_type& layer, const load_progress_callback& progress) {
    const double pi_2 = usrcl::math::pi<double> / 2.0;
    const std::vector<int> tools = pass.tools;
    hatch_pass first = pass;
    hatch_pass second = pass;
    second.second = true;
    second.tools = {tools.back()};
    second.angle = pass.angle + pi_2;
    bool run_first = true, run_second = false;
    if (settings.additive == 1) {
        run_second = true;
    } else if (settings.additive == 2) {
        run_second = true;
        // A single tool goes straight to the crossing pass; the list emptied by pop_back is then
        // not run, which spares hatch_tools a division by zero.
        run_first = tools.size() >= 2;
        first.tools.pop_back();
    }
    // The order matters: the second pass collects its keepouts from the layer anew and so finds
    // the chains of the first.
    if (run_first) {
        const hatch_status status = hatch_tools(first, settings, board, layer, progress);
        if (status != hatch_status::done)
            return status;
    }
    return run_second ? hatch_tools(second, settings, board, layer, progress) : hatch_status::done;
}

hatch_status hatch_process_layer(const hatch_conditions& c, int region_kind, const drect2& rect,
                                 const group& region, db_cad2& model,
                                 const load_progress_callback& progress) {
    QX_ASSERT(!c.tools.empty());
    QX_ASSERT(c.overlap >= 0.0 && c.overlap < 1.0);
    QX_ASSERT(c.side >= 0 && c.side <= 2);
    const hatch_settings settings = read_settings();
    // Side 2 matches both rounds, top before bottom. An error or stop on the bottom leaves the
    // finished top hatching in place.
    for (int side = 0; side <= 1; ++side) {
        if (c.side != 2 && c.side != side)
            continue;
        const process_layer target = find_process_layer(model, side);
        if (target.layer == nullptr)
            return hatch_status::no_process_layer;
        // The radius is thrown away; the loop makes sure that every tool exists before the first
        // one cuts on this side.
        double r = 0.0;
        for (int tool : c.tools)
            if (!tool_radius(tool, target.board->prop().apertures, r))
                return hatch_status::unknown_tool;
        hatch_pass pass;
        pass.tools = c.tools;
        pass.side = side;
        pass.angle = c.angle;
        pass.overlap = c.overlap;
        pass.region_kind = region_kind;
        pass.rect = rect;
        pass.region = region;
        const hatch_status status =
            hatch_side(pass, settings, *target.board, *target.layer, progress);
        if (status != hatch_status::done)
            return status;
    }
    return hatch_status::done;
}

// The region's rectangle grown by 0.001, at the angle the flag names.
hatch_status hatch_region(const hatch_conditions& c, int region_kind, const group& region,
                          db_cad2& model, const load_progress_callback& progress) {
    drect2 rect;
    // Kind 2 has no region yet, so its rectangle is left for hatch_tools to find.
    if (region_kind == 0) {
        if (!region_box(region, rect))
            return hatch_status::done;
        usrcl::geometric::inflate(rect, 0.001, 0.001, rect);
    }
    hatch_conditions at = c;
    // Any angle other than 0 becomes pi/2, so 0.3 hatches along y as well.
    at.angle = c.angle != 0.0 ? usrcl::math::pi<double> / 2.0 : 0.0;
    return hatch_process_layer(at, region_kind, rect, region, model, progress);
}

} // namespace

dcomposite2 collect_area_region(const db_cad2& model, int layer_kind) {
    group region;
    for (const auto& board : model.boards()) {
        if (!is_live(board.prop()))
            continue;
        for (const auto& layer : board.layers()) {
            if (!is_live(layer.prop()) || layer.prop().layer_type != layer_kind)
                continue;
            for (const auto& p : layer.patterns()) {
                if (!is_live(p.prop()))
                    continue;
                for (const polyarc* part : parts_of(p.figure())) {
                    if (part->closed) {
                        polyarc copy = *part;
                        // Turns the copy when its direction does not fit its flag: a dark outline
                        // with area -4 is reversed, a clear one with -4 stays.
                        if (copy.negative != (usrcl::geometric::area(copy) < 0.0))
                            usrcl::geometric::reverse(copy, copy);
                        region.push_back(dcomposite2(copy));
                    } else if (nearly_closed(*part, kNearlyClosed)) {
                        region.push_back(dcomposite2(closed_copy(*part)));
                    }
                }
            }
        }
    }
    dcomposite2 out;
    out.assign(region);
    return out;
}

hatch_status hatch_rect2(const hatch_conditions& conditions, const drect2& rect, db_cad2& model,
                         const load_progress_callback& progress) {
    polyarc outline;
    drect2 box;
    // The two corners may come in any order.
    usrcl::geometric::normalised(rect, box);
    cutils::rect_to_polyarc2(box, false, false, outline);
    if (usrcl::geometric::area(outline) < 0.0)
        usrcl::geometric::reverse(outline, outline);
    return hatch_region(conditions, 0, group{dcomposite2(outline)}, model, progress);
}

hatch_status hatch_in_polygon(const hatch_conditions& conditions,
                              const std::vector<usrcl::geometric::dpoint2>& points, db_cad2& model,
                              const load_progress_callback& progress) {
    polyarc::arcs_type corners;
    corners.reserve(points.size());
    for (const usrcl::geometric::dpoint2& p : points)
        corners.push_back(usrcl::geometric::arc2<double>(p, 0.0, 0.0, 0.0));
    polyarc outline(corners, true, false, false);
    // With fewer than three points the area is not even asked for and counts as 0.
    const double area = points.size() < 3 ? 0.0 : usrcl::geometric::area(outline);
    // Written as a negated comparison so that an area that is not a number ends here as well.
    if (!(std::abs(area) > 0.0))
        return hatch_status::done; // no inside to hatch
    if (area < 0.0)
        usrcl::geometric::reverse(outline, outline);
    return hatch_region(conditions, 0, group{dcomposite2(outline)}, model, progress);
}

hatch_status hatch_area_layers(const hatch_conditions& conditions, int layer_kind, db_cad2& model,
                               const load_progress_callback& progress) {
    const dcomposite2 region = collect_area_region(model, layer_kind);
    // If no group comes back, an empty one is passed on, and hatch_region ends as done for want of
    // a box.
    const group* parts = boost::get<group>(&region.variant);
    return hatch_region(conditions, 0, parts ? *parts : group{}, model, progress);
}

hatch_status hatch_outer_story(const hatch_conditions& conditions, db_cad2& model,
                               const load_progress_callback& progress) {
    return hatch_region(conditions, 2, group{}, model, progress);
}

} // namespace mware
