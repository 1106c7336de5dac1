#include "mware/loop_correction.h"

#include "mware/alternate_loop_drawing.h"
#include "mware/contour_nets.h"
#include "mware/correction_diagnosis.h"
#include "mware/loop_results.h"
#include "mware/program_ini.h"

#include "usrcl/geometric2/composite2_alternate.h"
#include "usrcl/geometric2/composite2_transforms.h"
#include "usrcl/geometric2/nesting.h"

#include <cmath>

namespace mware {

namespace {

namespace geo = usrcl::geometric;
using overlyings = std::vector<RectiformNet::overlying_type>;
using overlying = RectiformNet::overlying_type;

// Colours of the reports and phase layers, 0x00BBGGRR.
constexpr TColor orange = 0x00A5FF;
constexpr TColor lawn_green = 0x00FC7C;
constexpr TColor deep_pink = 0x9314FF;
constexpr TColor coral = 0x507FFF;
constexpr TColor end_mark_colour = 0xFAE6E6;
constexpr TColor floating_mark_colour = 0xF0CAA6;

// Edges that are longer are never floating: a long lone line is a drawing, not a stray stroke.
constexpr double floating_limit = 1000.0;
constexpr int phase_count = 18;
// The alternate-loop drawing removes stubs once, up to this length, whatever the switches say.
constexpr double drawing_unfent_threshold = 1.0;

// Which form of the correction runs: the full repair, or the alternate-loop drawing.
enum class correction_form { full, alternate_drawing };

// One run over one layer: the working state of the phases and the reports they make.
class layer_correction {
public:
    layer_correction(const correction_switches& s, const correction_study& study,
                     correction_input& input, TDiagLayers& diagnosis, correction_form form)
        : s_(s), level_(study.diagnosis_level), drawing_(form == correction_form::alternate_drawing),
          study_(study), in_(input), diag_(diagnosis) {}

    bool run(layer_results& results, const correction_progress& progress);

private:
    void build();
    void overlying_loops();
    void report_gaps_and_crossings();
    void repair_gaps_and_crossings();
    void take_loops();
    void remove_fents();
    void remove_loop_overlyings();
    void merge_overlaps();
    void separate_floating();
    void take_loops_again();
    void rebuild_crossing_loops();
    void assemble_group();
    void flatten_arcs();
    void mark_ends();
    void output(layer_results& results);
    void output_loops(layer_results& results);

    // The alternate-loop drawing traces loops whatever the fill switch says: finding loops is
    // all it is for.
    bool loops_wanted() const { return drawing_ || s_.fillloops; }
    // A report layer's name: numbered above diagnosis level 0 (never in the alternate-loop
    // drawing), the plain name otherwise.
    std::string report(const char* numbered, const char* plain) const {
        return level_ != 0 && !drawing_ ? numbered : plain;
    }
    // The alternate-loop drawing files no phase layers.
    void phase(const RectiformNet& net, const char* name, TColor colour) {
        if (level_ >= 1 && !drawing_)
            draw_net(net, name, colour, true, diag_);
    }
    void draw_edges(const RectiformNet& net, const std::vector<unsigned>& edges,
                    const std::string& name, TColor mark_colour, TColor layer_colour, int kind) {
        std::vector<contour_figure> figures;
        figures.reserve(3 * edges.size());
        for (const unsigned e : edges)
            draw_edge(net.edge(e), kind, 12, mark_colour, figures);
        add_diag_figures(figures, name, layer_colour, true, diag_);
    }
    // Both edges (or edge 0 alone) of every record, which must not be loop overlyings.
    void draw_overlyings(const RectiformNet& net, const overlyings& found, bool both,
                         const std::string& name) {
        std::vector<unsigned> edges;
        for (const overlying& o : found) {
            QX_ASSERT(o.kind() != overlying::nok_aux);
            edges.push_back(o.edges()[0]);
            if (both)
                edges.push_back(o.edges()[1]);
        }
        draw_edges(net, edges, name, orange, orange, 8);
    }
    void marks_at(const std::vector<contour_point>& points, int size, int kind, TColor colour,
                  const std::string& name) {
        std::vector<contour_figure> figures;
        figures.reserve(points.size());
        for (const contour_point& p : points)
            figures.push_back(point_mark(p, size, kind, colour));
        add_diag_figures(figures, name, colour, true, diag_);
    }

    const correction_switches& s_;
    const int level_;
    const bool drawing_;
    const correction_study& study_;
    correction_input& in_;
    TDiagLayers& diag_;

    RectiformNet net_;
    RectiformNet floating_;
    RectiformNet fents_;
    RectiformNet work_;
    tagged_figures leftovers_;
    std::vector<RectiformNet::breaking_type> breakings_;
    contour_figure group_;
};

bool layer_correction::run(layer_results& results, const correction_progress& progress) {
    using step = void (layer_correction::*)();
    static const step steps[] = {&layer_correction::build,
                                 &layer_correction::overlying_loops,
                                 &layer_correction::report_gaps_and_crossings,
                                 &layer_correction::repair_gaps_and_crossings,
                                 &layer_correction::take_loops,
                                 &layer_correction::remove_fents,
                                 &layer_correction::remove_loop_overlyings,
                                 &layer_correction::merge_overlaps,
                                 &layer_correction::separate_floating,
                                 &layer_correction::take_loops_again,
                                 &layer_correction::rebuild_crossing_loops,
                                 &layer_correction::assemble_group,
                                 &layer_correction::flatten_arcs,
                                 &layer_correction::mark_ends};
    // The steps are walked by a range loop, not by index: GCC's bounds sanitizer misreads an
    // index into an array of member function pointers.
    const int count = static_cast<int>(std::size(steps));
    int done = 0;
    for (const step each : steps) {
        (this->*each)();
        if (progress && !progress(++done, count + 1))
            return false;
    }
    output(results);
    return !progress || progress(count + 1, count + 1);
}

// Steps 1 and 2: the net of the open figures without exact duplicates.
void layer_correction::build() {
    build_net_from_figures(in_.open, net_, leftovers_);
    overlyings duplicates;
    net_.remove_duplicates(net_, duplicates);
    phase(net_, "phase-1-1", orange);
    if (s_.overlyings)
        draw_overlyings(net_, duplicates, false, report("overlap lines 1", "overlap lines"));
}

// Step 3: edges lying on each other, then the loops the drawing already closes.
void layer_correction::overlying_loops() {
    if (!loops_wanted())
        return;
    if (!drawing_) {
        overlyings found;
        net_.find_overlyings(s_.threshold, found);
        if (s_.overlyings)
            draw_overlyings(net_, found, true, report("overlap lines 1'", "overlap lines"));
        net_.remove_duplicates(net_, found);
        phase(net_, "phase-1-2", 0x008000);
    }
    contour_chains loops;
    RectiformNet marked;
    net_.trace_loops(loops, marked, net_);
    phase(net_, "phase-1-3", 0xFF0000);
    tagged_figures traced;
    for (contour_chain& loop : loops)
        traced.emplace_back(contour_figure(loop), -1);
    if (level_ >= 1) {
        std::vector<contour_figure> figures;
        for (const tagged_figure& t : traced)
            figures.push_back(t.first);
        add_diag_figures(figures, "phase-1", 0xFAFFF5, true, diag_);
    }
    in_.loops.insert(in_.loops.end(), traced.begin(), traced.end());
}

// Steps 4 and 5: gaps between free ends and crossings, as found before any repair.
void layer_correction::report_gaps_and_crossings() {
    net_.find_breakings(s_.threshold, breakings_);
    if (s_.breakings) {
        std::vector<contour_point> points;
        for (const auto& b : breakings_) {
            points.push_back(b.points()[0]);
            points.push_back(b.points()[1]);
        }
        marks_at(points, 16, 7, lawn_green, "interrupted lines");
    }
    std::vector<RectiformNet::collision_type> crossings;
    net_.find_collisions(s_.threshold, crossings);
    if (s_.collisions) {
        std::vector<contour_point> points;
        for (const auto& c : crossings) {
            if (!c.nodes().empty())
                points.push_back(c.nodes().front().point());
        }
        marks_at(points, 16, 8, deep_pink, report("overdrawn lines 3", "overdrawn lines"));
    }
}

// Steps 6 and 7: edges cut where they cross, gaps bridged.
void layer_correction::repair_gaps_and_crossings() {
    net_.split_collisions(s_.threshold, net_);
    phase(net_, "phase-2-1", 0x0000FF);
    net_.bridge_breakings(s_.threshold, net_);
    phase(net_, "phase-2-2", 0xEBCE87);
}

// Step 8: the loops the repaired net closes.
void layer_correction::take_loops() {
    if (!loops_wanted())
        return;
    extract_net_loops(net_, in_.loops, fents_, work_);
    phase(net_, "phase-3-1", lawn_green);
    phase(fents_, "phase-3-2", 0xDCDCDC);
    if (level_ >= 1 && !drawing_) {
        std::vector<unsigned> all(fents_.edges().size());
        for (unsigned i = 0; i < all.size(); ++i)
            all[i] = i;
        draw_edges(fents_, all, "fents 4", coral, coral, 8);
    }
}

// Step 9: short stubs at junctions and loose gap edges, twice, since removing a stub can leave
// another one hanging (once, with a fixed length, in the alternate-loop drawing).
void layer_correction::remove_fents() {
    std::vector<unsigned> listed;
    if (drawing_) {
        net_.find_short_edges(drawing_unfent_threshold, listed);
        if (level_ >= 1)
            draw_edges(net_, listed, "fents", coral, coral, 8);
        net_.remove_edges(listed, net_);
        return;
    }
    net_.find_short_edges(s_.unfent_threshold, listed);
    if (level_ >= 1)
        draw_edges(net_, listed, "fents 4'", coral, coral, 8);
    net_.remove_edges(listed, net_);
    phase(net_, "phase-4-1", 0xCBC0FF);
    net_.find_short_edges(s_.unfent_threshold, listed);
    net_.remove_edges(listed, net_);
    phase(net_, "phase-4-2", 0x7280FA);
}

// Step 10: net edges that lie on a loop already taken.
void layer_correction::remove_loop_overlyings() {
    overlyings found;
    net_.find_aux_overlyings(s_.threshold, in_.loops, found);
    if (s_.overlyings) {
        std::vector<unsigned> edges;
        for (const overlying& o : found) {
            QX_ASSERT(o.kind() == overlying::nok_aux);
            edges.push_back(o.edges()[0]);
        }
        draw_edges(net_, edges, report("overlap lines 5", "overlap lines"), orange, orange, 8);
    }
    net_.remove_aux_overlyings(found, net_);
    phase(net_, "phase-5", 0xB469FF);
}

// Step 11: remaining overlaps merged into the edges that cover them.
void layer_correction::merge_overlaps() {
    overlyings found;
    net_.find_overlyings(s_.threshold, found);
    if (s_.overlyings)
        draw_overlyings(net_, found, true, report("overlap lines 6", "overlap lines"));
    net_.merge_overlyings(s_.threshold, net_);
    phase(net_, "phase-6", 0x8B8B00);
}

// Step 12: edges with two free ends.
void layer_correction::separate_floating() {
    if (!s_.floatings)
        return;
    std::vector<RectiformNet::floating_type> found;
    net_.find_floatings(floating_limit, found);
    std::vector<unsigned> edges;
    for (const auto& f : found)
        edges.push_back(f.edge());
    draw_edges(net_, edges, "redundant lines", floating_mark_colour, orange, 8);
    net_.separate_floatings(floating_limit, net_, floating_);
    phase(net_, "phase-6'", 0x008080);
}

// Step 13: loops closed by the later repairs.
void layer_correction::take_loops_again() {
    if (!loops_wanted())
        return;
    RectiformNet fents;
    extract_net_loops(net_, in_.loops, fents, work_);
    phase(fents, "phase-4'", 0x8F8FBC);
}

// Step 14: loops whose boxes overlap are cut where they cross and traced again. Shapes that are
// not chains (a drawn circle) cannot be cut and stay as they are.
void layer_correction::rebuild_crossing_loops() {
    if (!s_.collisions2)
        return;
    tagged_figures& loops = in_.loops;
    std::vector<geo::rect2<double>> boxes(loops.size(), geo::rect2<double>(0, 0, 0, 0));
    for (std::size_t i = 0; i < loops.size(); ++i) {
        const bool boxed = geo::rect_hull(loops[i].first, boxes[i]);
        if (drawing_)
            QX_ASSERT(boxed);
    }
    std::vector<char> marked(loops.size(), 0);
    for (const auto& [i, j] : geo::nesting_detail::overlapping_pairs(boxes))
        marked[i] = marked[j] = 1;
    tagged_figures crossing, kept;
    for (std::size_t i = 0; i < loops.size(); ++i)
        (marked[i] ? crossing : kept).push_back(loops[i]);

    RectiformNet loop_net;
    tagged_figures not_chains;
    build_net_from_figures(crossing, loop_net, not_chains);
    kept.insert(kept.end(), not_chains.begin(), not_chains.end());
    std::vector<RectiformNet::collision_type> crossings;
    loop_net.find_collisions(s_.threshold, crossings);
    std::vector<contour_point> points;
    for (const auto& c : crossings) {
        if (!c.nodes().empty())
            points.push_back(c.nodes().front().point());
    }
    marks_at(points, 16, 8, deep_pink, report("overdrawn lines 7-1", "overdrawn lines"));
    loop_net.split_collisions(s_.threshold, loop_net);
    if (loops_wanted()) {
        RectiformNet fents, work;
        extract_net_loops(loop_net, kept, fents, work);
        phase(fents, "phase-7-2", 0xCD5A6A);
    }
    if (drawing_ || (s_.autofix && s_.fillloops))
        loops.swap(kept);
}

// Step 15: the kept loops as one group, nested into outlines and holes.
void layer_correction::assemble_group() {
    if (!s_.fillloops)
        return;
    std::vector<bool> keep(in_.loops.size(), true);
    if (study_.merge_duplicate_polygons >= 1 && !drawing_)
        find_duplicate_loops(in_.loops, s_.threshold, study_.merge_duplicate_polygons, keep);
    contour_figure::group_type members;
    members.reserve(in_.loops.size());
    for (std::size_t i = 0; i < in_.loops.size(); ++i) {
        if (keep[i])
            members.push_back(in_.loops[i].first);
    }
    in_.loops.clear();
    const contour_figure group(members);
    if (study_.group_intersect_polygons < 1 || drawing_)
        geo::alternate(group, group_);
    else
        group_intersecting_loops(group, group_);
}

// Step 16: arcs reported and replaced by chords.
void layer_correction::flatten_arcs() {
    if (!s_.arc_poly || !(s_.arcdelta > 0.0))
        return;
    std::vector<geo::arc2<double>> arcs, more;
    collect_arcs(group_, arcs);
    geo::approximate(group_, s_.arcdelta, group_);
    for (tagged_figure& loop : in_.loops) {
        collect_arcs(loop.first, more);
        arcs.insert(arcs.end(), more.begin(), more.end());
        geo::approximate(loop.first, s_.arcdelta, loop.first);
    }
    std::vector<contour_figure> figures;
    figures.reserve(3 * arcs.size());
    for (const geo::arc2<double>& a : arcs) {
        figures.push_back(contour_figure(contour_chain(a, false, false, false)));
        figures.push_back(point_mark(a.point0(), 12, 7, lawn_green));
        figures.push_back(point_mark(a.point1(), 12, 7, lawn_green));
    }
    add_diag_figures(figures, "arcs", orange, true, diag_);
}

// Step 17: the free ends left in the net.
void layer_correction::mark_ends() {
    if (!s_.showend)
        return;
    std::vector<contour_point> ends;
    list_end_vertices(net_, ends);
    marks_at(ends, 8, 5, end_mark_colour, "end vertices");
}

// Step 18: the layer's corrected figures.
void layer_correction::output(layer_results& results) {
    if (!s_.autofix)
        return;
    std::vector<contour_figure> members;
    group_.decompose(members);
    for (contour_figure& m : members)
        in_.loops.emplace_back(std::move(m), -1);
    if (drawing_) {
        output_loops(results);
        return;
    }
    if (s_.reduce2)
        reduce_figures(in_.loops, s_.arc_reduce_method, s_.line_reduce_threshold,
                       s_.arc_reduce_threshold);
    tagged_figures chained;
    chain_net_edges(net_, chained);
    if (s_.reduce2)
        reduce_figures(chained, s_.arc_reduce_method, s_.line_reduce_threshold,
                       s_.arc_reduce_threshold);
    layer_result_parts parts;
    parts.net = &net_;
    parts.chained = &chained;
    parts.loops = &in_.loops;
    parts.extra = &in_.extra;
    parts.leftovers = &leftovers_;
    parts.floating = &floating_;
    assemble_layer_result(parts, s_.floatings, s_.arc_poly, s_.arcdelta, in_.layer_handle, results);
}

// Step 18 of the alternate-loop drawing: the loops alone, without pen, are the layer's result.
void layer_correction::output_loops(layer_results& results) {
    if (s_.reduce2)
        reduce_figures(in_.loops, 0, s_.threshold, 10 * s_.threshold);
    if (in_.loops.empty())
        return;
    for (tagged_figure& loop : in_.loops)
        loop.second = -1;
    results.emplace_back(in_.layer_handle, tagged_figures());
    results.back().second.swap(in_.loops);
}

int& diagnosis_level_storage() {
    static int level = 0;
    return level;
}

bool usable_length(double value) {
    return std::isfinite(value) && value >= 0.0;
}

} // namespace

std::string unusable_correction_numbers(const correction_switches& s) {
    if (!usable_length(s.threshold))
        return "threshold";
    if (!usable_length(s.arcdelta) || (s.arc_poly && s.arcdelta == 0.0))
        return "arcdelta";
    if (!usable_length(s.line_reduce_threshold))
        return "CONTOUR_LINE_REDUCE_THRESHOLD";
    if (!usable_length(s.arc_reduce_threshold))
        return "CONTOUR_ARC_REDUCE_THRESHOLD";
    if (!usable_length(s.unfent_threshold))
        return "CONTOUR_UNFENT_THRESHOLD";
    return std::string();
}

int rectiform_diagnosis_level() {
    return diagnosis_level_storage();
}

void set_rectiform_diagnosis_level(int level) {
    diagnosis_level_storage() = level;
}

correction_study read_correction_study() {
    correction_study study;
    GetIniValueInteger("Study", "MERGE_DUPLICATE_POLYGONS", study.merge_duplicate_polygons);
    GetIniValueInteger("Study", "GROUP_INTERSECT_POLYGONS", study.group_intersect_polygons);
    study.diagnosis_level = rectiform_diagnosis_level();
    return study;
}

bool correct_loop_layer(const correction_switches& switches, const correction_study& study,
                        correction_input& input, layer_results& results, TDiagLayers& diagnosis,
                        const correction_progress& progress) {
    layer_correction run(switches, study, input, diagnosis, correction_form::full);
    return run.run(results, progress);
}

void draw_alternate_loops(const correction_switches& switches, correction_input& input,
                          layer_results& results, TDiagLayers& diagnosis) {
    correction_study study;
    study.diagnosis_level = rectiform_diagnosis_level();
    layer_correction run(switches, study, input, diagnosis, correction_form::alternate_drawing);
    run.run(results, {});
}

} // namespace mware
