#include "mware/land_contours.h"

#include "mware/cad_kinds.h"
#include "mware/contour_lookups.h"
#include "mware/layer_walk.h"
#include "mware/program_ini.h"

#include "Utils/crossing_clip.h"
#include "Utils/duplicate_edges.h"

#include "usrcl/geometric2/chain_conversion.h"
#include "usrcl/geometric2/composite2_measures.h"

#include "platform/assertion.h"

namespace mware {

namespace {

constexpr TCadLayerType tcProcsBottom = 7;
constexpr double kDuplicateTolerance = 0.001;

// The board, the side's process layer and the board's apertures.
struct side_layer {
    db_cad2::layer_type* layer = nullptr;
    std::vector<cutils::TAperture> apertures;
};

side_layer find_side_layer(db_cad2& model, int side) {
    QX_ASSERT(side == 0 || side == 1);
    side_layer s;
    db_cad2::board_type& board = get_board(model.boards(), tbProcsCont);
    s.layer = &get_layer(board, side == 0 ? tcProcsTop : tcProcsBottom);
    get_process_apertures(model.boards(), s.apertures);
    return s;
}

// Half the width of the pen the pattern is drawn with: the aperture at its pen index, as the
// drawing takes it (the apertures' own numbers need not follow their order). 0 for a pattern
// without pen (a pass tool the board has no aperture for) or an index past the table, so such
// a contour clips and is clipped at its centre line.
double half_width(const db_cad2::pattern_type& pattern,
                  const std::vector<cutils::TAperture>& apertures) {
    if (pattern.without_pen() || pattern.pen_index() >= apertures.size())
        return 0.0;
    return apertures[pattern.pen_index()].size1 / 2.0;
}

dpolyarc2s_type chains_of(const db_cad2::pattern_type& pattern) {
    dpolyarc2s_type chains;
    usrcl::geometric::transform_to_polyarc2s(pattern.figure(), chains);
    return chains;
}

// The outlines and half widths of the live patterns of one story; empty entries elsewhere.
struct clip_strokes {
    dpolyarc2ss_type clippers;
    std::vector<double> clippens;
};

clip_strokes strokes_of_story(const db_cad2::layer_type& layer, int story,
                              const std::vector<cutils::TAperture>& apertures) {
    clip_strokes s;
    const std::size_t n = layer.patterns().size();
    s.clippers.resize(n);
    s.clippens.assign(n, 0.0);
    for (std::size_t j = 0; j < n; ++j) {
        const db_cad2::pattern_type& p = layer.patterns()[j];
        if (p.story() != story || !is_live(p.prop()))
            continue;
        s.clippers[j] = chains_of(p);
        s.clippens[j] = half_width(p, apertures);
    }
    return s;
}

// A fresh pattern property, stamped with the next id of the saved layer property.
Prop_Pattern fresh_prop(Prop_Layer& stamp) {
    Prop_Pattern prop;
    stamp.AssignPatternId(prop);
    return prop;
}

void add_pattern(patterns_type& out, std::int32_t story, db_cad2::figure_type figure,
                 const db_cad2::pattern_type& source, Prop_Layer& stamp) {
    db_cad2::pattern_type p(story, std::move(figure), source.pen_index(), fresh_prop(stamp));
    p.without_pen() = source.without_pen();
    out.push_back(std::move(p));
}

// Asks the callback; true when the user cancelled.
bool cancelled(const load_progress_callback& progress, std::size_t k, std::size_t n, bool& cancel) {
    if (progress)
        progress("clipping", static_cast<int>(k * 100 / n), &cancel);
    return cancel;
}

// Puts the new patterns in place of the layer's and restores its property with the advanced id
// counter.
void replace_layer(db_cad2::layer_type& layer, patterns_type& patterns, const Prop_Layer& stamp) {
    layer.patterns().swap(patterns);
    layer.prop() = stamp;
    layer.prop().pattern_count = static_cast<std::int32_t>(layer.patterns().size());
}

} // namespace

lining_switches read_lining_switches() {
    lining_switches s;
    double epsilon = 0.0, arc_tolerance = 0.0;
    int end_caps = 0, simplify = 0;
    GetIniValueDouble("Study", "LINING_DO_EPSILON", epsilon);
    GetIniValueDouble("Study", "LINING_DO_PARALLEL_ARC", arc_tolerance);
    GetIniValueInteger("Study", "LINING_DO_ENDCAP", end_caps);
    GetIniValueInteger("Study", "LINING_DO_SIMPLIFY", simplify);
    s.clip.use_epsilon = epsilon > 0.0;
    s.clip.epsilon = s.clip.use_epsilon ? epsilon : 0.0;
    s.clip.parallel_arc = arc_tolerance > 0.0;
    s.clip.arc_tolerance = s.clip.parallel_arc ? arc_tolerance : 0.0;
    s.clip.end_caps = end_caps > 0;
    s.simplify = simplify > 0;
    return s;
}

namespace {

// What one side's run works with: the layer, its saved property (which stamps the new ids), the
// keep-out strokes of one story and their index. The keep-outs borrow the strokes' chains.
struct side_run {
    side_run(db_cad2& model, int side, int keepout_story, keepout_index::growth grow)
        : target(find_side_layer(model, side)), layer(*target.layer), stamp(layer.prop()),
          strokes(strokes_of_story(layer, keepout_story, target.apertures)),
          keepouts(make_keepouts(strokes.clippers, strokes.clippens, side)), index(keepouts, grow) {
    }

    double half_width_of(const db_cad2::pattern_type& p) const {
        return half_width(p, target.apertures);
    }

    side_layer target;
    db_cad2::layer_type& layer;
    Prop_Layer stamp;
    const clip_strokes strokes;
    const keepouts_type keepouts;
    const keepout_index index;
};

} // namespace

void make_land_contours_1(int side, db_cad2& model, const load_progress_callback& progress,
                          bool& cancel) {
    QX_ASSERT(side == 0 || side == 1);
    if (cancel)
        return;
    side_run run(model, side, 1, keepout_index::growth::tolerance);
    const std::size_t n = run.layer.patterns().size();
    patterns_type out;
    out.reserve(n);
    for (std::size_t k = 0; k < n; ++k) {
        const db_cad2::pattern_type& p = run.layer.patterns()[k];
        if (!is_live(p.prop()))
            continue;
        if (cancelled(progress, k, n, cancel))
            return;
        dpolyarc2s_type clipped;
        if (p.story() >= 2 &&
            clip_at_crossings(chains_of(p), run.index, run.half_width_of(p), clipped)) {
            for (dpolyarc2& chain : clipped)
                add_pattern(out, p.story(), db_cad2::figure_type(chain), p, run.stamp);
            continue;
        }
        add_pattern(out, p.story(), p.figure(), p, run.stamp);
    }
    replace_layer(run.layer, out, run.stamp);
}

void make_lining_1(int side, const lining_switches& switches, db_cad2& model,
                   const load_progress_callback& progress, bool& cancel) {
    QX_ASSERT(side == 0 || side == 1);
    if (cancel)
        return;
    side_run run(model, side, 2, keepout_index::growth::stroke);
    const std::size_t n = run.layer.patterns().size();
    patterns_type out;
    out.reserve(n);
    dpolyarc2s_type pieces;
    const db_cad2::pattern_type* pen_source = nullptr;
    for (std::size_t k = 0; k < n; ++k) {
        const db_cad2::pattern_type& p = run.layer.patterns()[k];
        if (!is_live(p.prop()))
            continue;
        if (cancelled(progress, k, n, cancel))
            return;
        if (p.story() == 1) {
            pen_source = &p;
            dpolyarc2s_type kept;
            if (clip_by_bands(chains_of(p), run.index, run.half_width_of(p), switches.clip, kept))
                pieces.insert(pieces.end(), kept.begin(), kept.end());
            continue;
        }
        add_pattern(out, p.story() > 1 ? p.story() - 1 : p.story(), p.figure(), p, run.stamp);
    }
    if (switches.simplify) {
        const double eps = switches.clip.use_epsilon ? switches.clip.epsilon : kDuplicateTolerance;
        remove_duplicate_edges(pieces, eps, pieces);
    }
    // Every piece takes the pen of the last first-pass pattern.
    for (dpolyarc2& chain : pieces)
        add_pattern(out, 0, db_cad2::figure_type(chain), *pen_source, run.stamp);
    replace_layer(run.layer, out, run.stamp);
}

void make_land_contours(int kind, db_cad2& model, const load_progress_callback& progress) {
    QX_ASSERT(kind >= 0 && kind <= 2);
    bool cancel = false;
    if (kind != 1)
        make_land_contours_1(0, model, progress, cancel);
    if (kind != 0)
        make_land_contours_1(1, model, progress, cancel);
}

void make_lining(int kind, db_cad2& model, const load_progress_callback& progress) {
    QX_ASSERT(kind >= 0 && kind <= 2);
    const lining_switches switches = read_lining_switches();
    bool cancel = false;
    if (kind != 1)
        make_lining_1(0, switches, model, progress, cancel);
    if (kind != 0)
        make_lining_1(1, switches, model, progress, cancel);
}

} // namespace mware
