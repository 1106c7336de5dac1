#include "engine/text/seg_chain_impl.h"

#include "engine/base/dlist.h"
#include "engine/base/shared_work.h"
#include "engine/base/status.h"
#include "engine/element/arc.h"
#include "engine/element/arc_distance_probe.h"
#include "engine/element/elem_area.h"
#include "engine/element/point_curve.h"
#include "engine/element/point_match.h"
#include "engine/element/segment_distance.h"
#include "engine/text/seg_chain_bounds.h"
#include "engine/text/seg_chain_growth.h"
#include "engine/text/seg_chain_stretches.h"

#include <algorithm>
#include <cmath>

using namespace seg_runs;

namespace {

// Closed chains of lines up to this many pieces are checked for enclosing no area at all.
constexpr int32_t kAreaCheckMax = 64;
// The score a candidate middle point must beat.
constexpr double kNoScore = 9999999.9;
// Distances are compared against a tolerance widened by the point gap of the engine.
constexpr double kSlack = 1e-6;
// Runs this short are tested whole: the bounds would cost more than they spare.
constexpr int32_t kFewPieces = 6;

// Set only by tests: every grown run is then tested whole, piece by piece, as the bounds must
// reproduce.
bool whole_run_tests = false;
// Set only by tests: arc runs grow step by step however long they get, and every candidate
// middle point is scored, as the growth by leaps must reproduce.
bool stepwise_growth = false;
// Set only by tests: every pass cut into this many stretches at most, whatever the chain's
// length, fitted on the threads the processors allow, as a long chain's are (0: only a long
// chain's passes are cut).
size_t forced_stretches = 0;

// A chain of this many pieces or more has its passes fitted in stretches side by side: a
// ground pour's outline, some 8 000-13 000 pieces fitted in 4-5 ms on one thread while the
// fit's other threads had ended (bench/engine/outline/README.md).
constexpr uint32_t kStretchPieces = 4096;
// Helper threads beside the calling one, at most, and stretches for each thread: the stretches
// differ in work (the arcs' tests cost more than the lines'), so each thread takes several.
constexpr int32_t kMaxStretchHelpers = 7;
constexpr size_t kStretchesPerThread = 4;
// Arc runs grow step by step up to this many pieces, then by leaps; their middle point is then
// chosen among kSampledMiddles candidates.
constexpr int32_t kStepwiseRun = 256;
constexpr int32_t kSampledMiddles = 64;

double chord_distance(pt_t p, pt_t s, pt_t e) {
    double d = 0.0;
    pt_seg_distance(p.x, p.y, s.x, s.y, e.x, e.y, &d);
    return d;
}

bool near_chord(const schain_node_t* n, pt_t s, pt_t e, double limit) {
    return chord_distance(n->mid, s, e) < limit && chord_distance(n->end, s, e) < limit;
}

// Every piece's middle and end lie strictly within the tolerance of the run's chord.
bool is_straight(const schain_t& c, run_t r, double line_tol) {
    const pt_t s = r.first->start;
    const pt_t e = r.last->end;
    const double limit = line_tol + kSlack;
    return run_all(c, r, [&](const schain_node_t* n) { return near_chord(n, s, e, limit); });
}

// The straight test of a growing run without measuring the whole run at every step: the
// pieces accepted so far lie in a box along an earlier chord. When the box's corners lie
// within the tolerance of the new chord, so does every piece in it, and only the new piece is
// measured; otherwise the whole run is measured and the box rebuilt along the new chord, which
// a straight run then keeps for many steps.
class straight_test_t {
public:
    straight_test_t(const schain_t& c, schain_node_t* n, double line_tol)
        : c_(c), limit_(line_tol + kSlack), accepted_{n, n} {
        strip_box_start(&box_, n->start, n->end);
        take(n);
    }

    // The test of the accepted run grown by one piece at either end.
    bool operator()(run_t x) {
        schain_node_t* added = x.first != accepted_.first ? x.first : x.last;
        const pt_t s = x.first->start;
        const pt_t e = x.last->end;
        if (!near_chord(added, s, e, limit_))
            return false;
        if (strip_box_within(box_, s, e, limit_))
            take(added);
        else if (!remeasure(x, s, e))
            return false;
        accepted_ = x;
        return true;
    }

private:
    void take(const schain_node_t* n) {
        strip_box_add(&box_, n->mid);
        strip_box_add(&box_, n->end);
    }

    bool remeasure(run_t x, pt_t s, pt_t e) {
        strip_box_t fresh;
        strip_box_start(&fresh, s, e);
        const bool straight = run_all(c_, x, [&](const schain_node_t* n) {
            strip_box_add(&fresh, n->mid);
            strip_box_add(&fresh, n->end);
            return near_chord(n, s, e, limit_);
        });
        if (straight)
            box_ = fresh;
        return straight;
    }

    const schain_t& c_;
    double limit_;
    run_t accepted_;
    strip_box_t box_;
};

// A candidate middle point of an arc over a run ending at e: the piece's end, or its start
// for the piece that ends at e.
pt_t candidate_middle(const schain_node_t* q, pt_t e) {
    return pt_match(q->end, e) ? q->start : q->end;
}

// The arc test of a run: every piece's end (its start for the piece that ends at the run's end)
// is tried as the middle point of an arc from the run's start to its end, and every one of
// these arcs must hold every piece's middle and end within the tolerance. The candidate with
// the smallest sum of distances goes to *slot; a failing test leaves *slot alone, so the slot
// always belongs to the run that was accepted last.
// Whether the arc from the run's start through p to its end holds every piece's middle and end
// within the limit, with the sum of their distances (up to the first piece that fails).
bool score_candidate(const schain_t& c, run_t r, pt_t p, double limit, double* score) {
    arc_t arc;
    (void)arc_from_3pts(
        r.first->start, p, r.last->end,
        &arc); // points in a line leave a chord (radius -1); a failed arc stands for its chord
    *score = 0.0;
    const arc_distance_probe_t distance(arc);
    return run_all(c, r, [&](const schain_node_t* n) {
        const double dm = distance(n->mid);
        const double de = distance(n->end);
        *score += dm + de;
        return dm < limit && de < limit;
    });
}

bool fits_arc(const schain_t& c, run_t r, double limit, pt_t* slot) {
    if (r.first == r.last)
        return false;
    const pt_t e = r.last->end;
    double best = kNoScore;
    pt_t best_pt = *slot;
    const bool all = run_all(c, r, [&](const schain_node_t* q) {
        const pt_t p = candidate_middle(q, e);
        double score = 0.0;
        const bool holds = score_candidate(c, r, p, limit, &score);
        if (holds && score < best) {
            best = score;
            best_pt = p;
        }
        return holds;
    });
    if (all)
        *slot = best_pt;
    return all;
}

// The middle point of a long run's arc: of kSampledMiddles candidates evenly spread over the
// run, the one with the smallest sum of distances (on a clean circle every candidate's sum is
// rounding noise, and scoring them all would cost k^2). The slot stays when none holds.
void choose_sampled_middle(const schain_t& c, run_t r, int32_t count, double limit, pt_t* slot) {
    const pt_t e = r.last->end;
    double best = kNoScore;
    int32_t index = 0;
    int32_t next_sample = 0;
    int32_t taken = 0;
    run_all(c, r, [&](const schain_node_t* q) {
        if (index++ != next_sample)
            return true;
        ++taken;
        next_sample = static_cast<int32_t>(static_cast<int64_t>(taken) * count / kSampledMiddles);
        const pt_t p = candidate_middle(q, e);
        double score = 0.0;
        if (score_candidate(c, r, p, limit, &score) && score < best) {
            best = score;
            *slot = p;
        }
        return true;
    });
}

bool arc_holds_run(const schain_t& c, run_t r, const arc_t& arc, double limit) {
    const arc_distance_probe_t distance(arc);
    return run_all(c, r, [&](const schain_node_t* n) {
        return distance(n->mid) < limit && distance(n->end) < limit;
    });
}

int32_t run_length(const schain_t& c, run_t r) {
    int32_t count = 0;
    run_all(c, r, [&](const schain_node_t*) { return ++count, true; });
    return count;
}

// The arc through the candidate middle point of the run's middle piece, or of the piece after
// it when that one lies on the chord; false when neither fits a circle.
bool reference_arc(const schain_t& c, run_t r, int32_t count, arc_t* arc) {
    schain_node_t* q = r.first;
    for (int32_t i = 0; i < count / 2; ++i)
        q = successor(c, q);
    const pt_t s = r.first->start;
    const pt_t e = r.last->end;
    for (int32_t tries = 0; tries < 2 && q != r.last; ++tries, q = successor(c, q))
        if (arc_from_3pts(s, candidate_middle(q, e), e, arc) == ST_OK && arc->radius > 0.0)
            return true;
    return false;
}

// How far the pieces of a run lie at most from one reference: the run's chord or an arc from
// its start to its end. Taken once, when first asked for.
class run_reach_t {
public:
    run_reach_t(const schain_t& c, run_t r) : c_(c), r_(r) {}

    // The chord's reach; false when a piece lies at `limit` or beyond.
    bool chord(double limit, double* reach) {
        if (!chord_taken_) {
            const pt_t s = r_.first->start;
            const pt_t e = r_.last->end;
            chord_taken_ = true;
            chord_within_ =
                take([&](pt_t p) { return chord_distance(p, s, e); }, limit, &chord_reach_);
        }
        *reach = chord_reach_;
        return chord_within_;
    }

    // The arc's reach; false when a piece lies at `limit` or beyond.
    bool arc(const arc_t& ref, double limit, double* reach) {
        return take(arc_distance_probe_t(ref), limit, reach);
    }

private:
    template <typename Distance> bool take(Distance distance, double limit, double* reach) {
        *reach = 0.0;
        return run_all(c_, r_, [&](const schain_node_t* n) {
            const double dm = distance(n->mid);
            const double de = distance(n->end);
            *reach = std::max(*reach, std::max(dm, de));
            return dm < limit && de < limit;
        });
    }

    const schain_t& c_;
    run_t r_;
    bool chord_taken_ = false;
    bool chord_within_ = false;
    double chord_reach_ = 0.0;
};

// The candidates of the run against the reference candidate `ref`, through the bounds where
// they decide and measured where they do not.
bool fits_by_bounds(const schain_t& c, run_t r, double limit, const arc_t& ref) {
    const pt_t s = r.first->start;
    const pt_t e = r.last->end;
    run_reach_t reaches(c, r);
    double ref_reach = 0.0;
    if (!reaches.arc(ref, limit, &ref_reach))
        return false; // the reference is one of the candidates
    return run_all(c, r, [&](const schain_node_t* q) {
        arc_t arc;
        (void)arc_from_3pts(s, candidate_middle(q, e), e,
                            &arc); // points in a line leave a chord (radius -1)
        double chord_reach = 0.0;
        if (!(arc.radius > 0.0)) // measured as its chord: the same distances exactly
            return reaches.chord(limit, &chord_reach);
        double gap = 0.0;
        if (arc_gap_bound(ref, arc, &gap) && ref_reach + gap < limit)
            return true;
        if (arc_chord_gap(arc, &gap) && reaches.chord(limit, &chord_reach) &&
            chord_reach + gap < limit)
            return true;
        return arc_holds_run(c, r, arc, limit);
    });
}

// The result of fits_arc without its scores, in time linear in the run for the candidates that
// the bounds clear. Every candidate arc shares the run's ends with one reference candidate and
// lies within a proven gap of it, so a piece within `reach` of the reference lies within
// reach + gap of the candidate; a flat candidate lies within its sagitta of the chord, which
// clears the flat arcs to either side of a nearly straight run; a candidate that fits no circle
// is measured as its chord. Candidates that no bound clears are measured as fits_arc measures
// them. A run tested whole (a short one, or one no reference arc fits) is scored at once as
// fits_arc scores it, and *scored tells whether the slot holds the scores of the run accepted
// last.
bool fits_arc_fast(const schain_t& c, run_t r, double limit, pt_t* slot, bool* scored) {
    if (r.first == r.last)
        return false;
    const pt_t s = r.first->start;
    const pt_t e = r.last->end;
    const int32_t count = run_length(c, r);
    arc_t ref;
    if (count < kFewPieces || pt_match(s, e) || !reference_arc(c, r, count, &ref)) {
        const bool fits = fits_arc(c, r, limit, slot);
        *scored = *scored || fits;
        return fits;
    }
    const bool fits = fits_by_bounds(c, r, limit, ref);
    *scored = *scored && !fits;
    return fits;
}

bool eligible_for_arc(const tol_t& tol, const schain_node_t* n) {
    return tol.arc_piece_max <= kSlack || n->length < tol.arc_piece_max - kSlack;
}

// The run's pieces absorbed by a new element of the made list, which takes the first tag.
int32_t replace_run(schain_t* c, run_t r, uint32_t kind, const void* data) {
    schain_node_t* made = nullptr;
    if (int32_t st = schain_node_make(kind, data, r.first->tag, &made))
        return st;
    dlist_append(&c->made, made);
    run_all(*c, r, [made](schain_node_t* n) {
        n->repl = made;
        return true;
    });
    made->repl = r.last;
    return ST_OK;
}

int32_t merge_straight_at(schain_t* c, schain_node_t* n, double line_tol) {
    straight_test_t straight(*c, n, line_tol);
    const run_t r = grow_run(
        *c, n, [](const schain_node_t*) { return true; },
        [&](run_t x) { return whole_run_tests ? is_straight(*c, x, line_tol) : straight(x); });
    if (r.first == r.last)
        return ST_OK;
    const line_t line{r.first->start, r.last->end};
    return replace_run(c, r, ELEM_LINE, &line);
}

// Whether the arc scores of the chain's runs all stay below kNoScore, so that the scoring of
// the accepted run alone picks the slot the scoring of every accepted run would leave.
bool scores_stay_low(const schain_t& c, double limit) {
    return 4.0 * static_cast<double>(c.src.count) * limit < kNoScore;
}

int32_t fit_arc_at(schain_t* c, schain_node_t* n, const tol_t& tol) {
    if (!eligible_for_arc(tol, n))
        return ST_OK;
    const double limit = tol.arc_tol + kSlack;
    const bool whole = whole_run_tests || !scores_stay_low(*c, limit);
    pt_t slot = n->end;
    bool scored = true;
    const auto joins = [&](const schain_node_t* q) { return eligible_for_arc(tol, q); };
    const auto fits = [&](run_t x) {
        return whole ? fits_arc(*c, x, limit, &slot) : fits_arc_fast(*c, x, limit, &slot, &scored);
    };
    const run_t r = whole || stepwise_growth ? grow_run(*c, n, joins, fits)
                                             : grow_run_leaping(*c, n, joins, fits, kStepwiseRun);
    if (r.first == r.last)
        return ST_OK;
    const int32_t count = whole || stepwise_growth ? 0 : run_length(*c, r);
    if (elem_kind(n->elem.flags) == ELEM_ARC)
        slot = n->mid;
    else if (count > kStepwiseRun)
        choose_sampled_middle(*c, r, count, limit, &slot);
    else if (!scored)
        fits_arc(*c, r, limit, &slot); // the scores of the run accepted last
    const pt_t s = r.first->start;
    const pt_t e = r.last->end;
    arc_t through;
    arc_t arc;
    if (arc_from_3pts(s, slot, e, &through) != ST_OK ||
        arc_make(s, e, through.centre, through.dir, &arc) != ST_OK)
        return ST_OK; // three points on one line: no circle to fit
    const arc_distance_probe_t distance(arc);
    const bool holds =
        run_all(*c, r, [&](const schain_node_t* q) { return distance(q->mid) < limit; });
    return holds ? replace_run(c, r, ELEM_ARC, &arc) : ST_OK;
}

// True when every piece starts where the one before it ends.
bool pieces_meet(const schain_t& c) {
    for (const schain_node_t* n = c.src.head ? c.src.head->next : nullptr; n; n = n->next)
        if (!pt_match(n->prev->end, n->start))
            return false;
    return true;
}

// A closed chain of a few lines that encloses no area (a line drawn there and back).
bool encloses_nothing(const schain_t& c) {
    if (c.src.count > static_cast<uint32_t>(kAreaCheckMax))
        return false;
    for (const schain_node_t* n = c.src.head; n; n = n->next)
        if (elem_kind(n->elem.flags) == ELEM_ARC)
            return false;
    area_acc_t acc;
    (void)area_acc_init(&acc); // cannot fail: the accumulator is set
    for (const schain_node_t* n = c.src.head; n; n = n->next)
        (void)area_acc_add(&acc, &n->elem); // cannot fail: the accumulator is set
    double area = 0.0;
    (void)area_acc_result(&acc, &area); // cannot fail: the accumulator is set
    (void)area_acc_term(&acc);          // cannot fail: the accumulator is set
    return std::fabs(area) < 1e-10;
}

} // namespace

void schain_set_whole_run_tests(bool on) {
    whole_run_tests = on;
}

void schain_set_stepwise_growth(bool on) {
    stepwise_growth = on;
}

void schain_set_stretches(size_t count) {
    forced_stretches = count;
}

namespace {

// Calls step(node) for every piece from `start` to the chain's end, then from its head up to
// `start`, while it returns 0; its first failure.
template <typename Step>
int32_t each_piece_from(const schain_t& chain, schain_node_t* start, Step step) {
    for (schain_node_t* n = start; n; n = n->next)
        if (int32_t st = step(n))
            return st;
    for (schain_node_t* n = chain.src.head; n != start; n = n->next)
        if (int32_t st = step(n))
            return st;
    return ST_OK;
}

// The pass's merges over the chain's pieces in their order from `start`: every straight run,
// then every arc.
int32_t sweep(schain_t* chain, const tol_t& tol, schain_node_t* start) {
    if (int32_t st = each_piece_from(*chain, start, [&](schain_node_t* n) {
            return absorbed(n) ? ST_OK : merge_straight_at(chain, n, tol.line_tol);
        }))
        return st;
    return each_piece_from(*chain, start, [&](schain_node_t* n) {
        return absorbed(n) ? ST_OK : fit_arc_at(chain, n, tol);
    });
}

// The stretches a long chain's pass is fitted in side by side, and the helper threads for them;
// none for a short chain or without helpers (unless a test forces them), or where an arc's scoring
// of the whole chain's runs could differ from a stretch's (seg_chain_stretches.h).
std::vector<schain_stretch_t> stretches_for(const schain_t& chain, const tol_t& tol,
                                            size_t* helpers) {
    *helpers = 0;
    if (!scores_stay_low(chain, tol.arc_tol + kSlack))
        return {};
    if (forced_stretches > 0) {
        *helpers = shared_work_helpers(kMaxStretchHelpers);
        return schain_stretches(chain, tol, forced_stretches);
    }
    if (chain.src.count < kStretchPieces)
        return {};
    *helpers = shared_work_helpers(kMaxStretchHelpers);
    if (*helpers == 0)
        return {};
    return schain_stretches(chain, tol, kStretchesPerThread * (*helpers + 1));
}

} // namespace

int32_t schain_fit_pass(schain_t* chain, const tol_t& tol) {
    schain_list_t& src = chain->src;
    if (src.head == nullptr)
        return ST_OK;
    if (!pieces_meet(*chain))
        return ST_CHAIN_GAP;
    if (pt_match(src.tail->end, src.head->start))
        src.open = 0;
    if (!src.open && encloses_nothing(*chain))
        return SCHAIN_FLAT;
    size_t helpers = 0;
    const std::vector<schain_stretch_t> stretches = stretches_for(*chain, tol, &helpers);
    if (stretches.empty())
        return sweep(chain, tol, src.head);
    return schain_pass_in_stretches(
        chain, stretches, helpers,
        [&tol](schain_t* view, schain_node_t* start) { return sweep(view, tol, start); });
}
