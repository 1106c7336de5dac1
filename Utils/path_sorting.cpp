/*
 * Orders loose segments into chains of neighbours and brings their ends to common points.
 * chain_lines_by_ends joins ends that already coincide; chain_lines_at_meets looks for crossings
 * and near touches and moves the ends to the meeting point. Both grow a chain at its front and
 * back from the lowest unused segment, rely on the used marks of a candidate list and look up
 * neighbours in an endpoint grid. check_chain_join reports a join as a code from 1 to 16, which
 * meet_move turns into the ends to move and the side to attach.
 */
#include "Utils/path_sorting.h"

#include "Utils/endpoint_grid.h"
#include "Utils/exchange_crossings.h"
#include "Utils/utils_math.h"

#include <algorithm>
#include <cmath>

namespace cutils {

namespace {

constexpr double kRectTolerance = 0.001;

bool is_arc(const TutilsLine& line) {
    return line.radius != 0.0;
}

// Both limits are excluded, so two lines that meet exactly at an end do not count as crossing.
bool open_unit(double t) {
    return t > 0.0 && t < 1.0;
}

struct EndPoint {
    double x;
    double y;
};

// The two ends of a combination k (1..4): (start, start), (start, end), (end, start), (end, end).
bool first_is_start(int k) {
    return k <= 2;
}
bool second_is_start(int k) {
    return k % 2 == 1;
}

EndPoint end_of(const TGeomsForSort& r, bool start) {
    return start ? EndPoint{r.start_x, r.start_y} : EndPoint{r.end_x, r.end_y};
}

int tag_of(const TutilsLine& line, bool start) {
    return start ? get_start_tag(line) : get_end_tag(line);
}

// One joined end is enough to rule out the combination, which keeps a third segment from being
// attached to a finished corner.
bool joined(const TutilsLine& a, const TutilsLine& b, int k) {
    return tag_of(a, first_is_start(k)) == kTagJoined ||
           tag_of(b, second_is_start(k)) == kTagJoined;
}

bool same_point(const EndPoint& a, double x, double y, double tolerance) {
    return is_same_value(a.x, x, tolerance) && is_same_value(a.y, y, tolerance);
}

void move_end(TGeomsForSort& r, bool start, double x, double y) {
    if (start)
        set_sort_start_point(r, x, y);
    else
        set_sort_end_point(r, x, y);
}

void tag_end(TutilsLine& line, bool start) {
    if (start)
        set_start_tag(line, kTagJoined);
    else
        set_end_tag(line, kTagJoined);
}

// The end of a chain element that lies at a free end of the chain.
bool start_is_at(const TGeomsForSort& r, const EndPoint& p) {
    // Exact comparison works here because head_ and tail_ are copied from these same fields, and
    // the chain elements' coordinates do not change while EndChainer runs.
    return r.start_x == p.x && r.start_y == p.y;
}

std::vector<TGeomsForSort> candidates_of(const std::vector<TutilsLine>& lines) {
    std::vector<TGeomsForSort> candidates;
    candidates.reserve(lines.size());
    for (const TutilsLine& line : lines)
        candidates.emplace_back(line);
    return candidates;
}

EndpointGrid grid_of(const std::vector<TGeomsForSort>& candidates, double reach) {
    EndpointGrid grid(reach);
    for (std::size_t i = 0; i < candidates.size(); ++i) {
        grid.insert(candidates[i].start_x, candidates[i].start_y, i);
        grid.insert(candidates[i].end_x, candidates[i].end_y, i);
    }
    return grid;
}

// Unused candidates after the seed with an end near one of the points, in index order.
std::vector<std::size_t> near_candidates(const EndpointGrid& grid,
                                         const std::vector<TGeomsForSort>& candidates,
                                         std::size_t seed, std::initializer_list<EndPoint> points) {
    std::vector<std::size_t> ids;
    for (const EndPoint& p : points) {
        const std::vector<std::size_t> found = grid.near(p.x, p.y);
        ids.insert(ids.end(), found.begin(), found.end());
    }
    // A segment can turn up for several points or for both of its ends. Sorting makes the
    // duplicates adjacent for unique and also puts the lowest index first, which decides who is
    // tried first.
    std::sort(ids.begin(), ids.end());
    ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
    // Segments up to the seed can be dropped without loss: the outer loops rise through the
    // indices and leave each one used before they go on.
    ids.erase(std::remove_if(ids.begin(), ids.end(),
                             [&](std::size_t k) { return k <= seed || candidates[k].used; }),
              ids.end());
    return ids;
}

void append_chain(const TGeomsChain& chain, std::vector<TutilsLine>& out) {
    for (const TGeomsForSort& r : chain)
        out.push_back(r.line);
}

// The seed loops stop before the last index, so this passes on the last segment when no chain took
// it, and with it the whole of a list of one.
void append_leftovers(const std::vector<TGeomsForSort>& candidates, std::vector<TutilsLine>& out) {
    for (const TGeomsForSort& r : candidates)
        if (!r.used)
            out.push_back(r.line);
}

// One chain of chain_lines_by_ends grown from its seed. head and tail are the chain's free ends;
// a candidate joins where one of its ends coincides with one of them and the test finds no
// crossing there.
class EndChainer {
public:
    EndChainer(const std::vector<TutilsLine>& lines, std::vector<TGeomsForSort>& candidates,
               const EndpointGrid& grid, double join, double crossing)
        : lines_(lines), candidates_(candidates), grid_(grid), join_(join), crossing_(crossing) {}

    TGeomsChain grow(std::size_t seed) {
        TGeomsChain chain;
        chain.push_back(candidates_[seed]);
        candidates_[seed].used = true;
        head_ = end_of(candidates_[seed], true);
        tail_ = end_of(candidates_[seed], false);
        while (attach_next(chain, seed)) {
        }
        return chain;
    }

private:
    bool attach_next(TGeomsChain& chain, std::size_t seed) {
        for (std::size_t k : near_candidates(grid_, candidates_, seed, {head_, tail_})) {
            if (try_attach(chain, k)) {
                candidates_[k].used = true;
                return true;
            }
        }
        return false;
    }

    bool no_crossing(const TGeomsChain& chain, std::size_t k) const {
        int crossing = 0, touch = 0;
        double x = 0, y = 0;
        // The crossing distance comes before the join distance here, the reverse of
        // check_line_line_join. The return value is ignored, because a touch is no obstacle to
        // joining; a crossing code is.
        check_chain_join(chain, lines_[k], crossing, touch, x, y, crossing_, join_);
        return crossing == 0;
    }

    bool try_attach(TGeomsChain& chain, std::size_t k) {
        const TGeomsForSort& c = candidates_[k];
        // The head is tried before the tail and the candidate's start before its end, so a segment
        // that would close a ring goes to the head.
        for (bool at_head : {true, false}) {
            const EndPoint& end = at_head ? head_ : tail_;
            for (bool k_start : {true, false}) {
                if (!same_point(end_of(c, k_start), end.x, end.y, join_) || !no_crossing(chain, k))
                    continue;
                attach(chain, k, at_head, k_start);
                return true;
            }
        }
        return false;
    }

    // The chain element's end at the free end and the candidate's end there become joined; the
    // candidate's other end is the new free end.
    void attach(TGeomsChain& chain, std::size_t k, bool at_head, bool k_start) {
        TGeomsForSort& element = at_head ? chain.front() : chain.back();
        EndPoint& end = at_head ? head_ : tail_;
        // This has to come before `end` is reassigned: `end` refers to head_ or tail_ itself, and
        // its old value is what tells which end of the element is being joined.
        tag_end(element.line, start_is_at(element, end));
        TGeomsForSort copy = candidates_[k];
        tag_end(copy.line, k_start);
        end = end_of(copy, !k_start);
        if (at_head)
            chain.push_front(copy);
        else
            chain.push_back(copy);
    }

    const std::vector<TutilsLine>& lines_;
    std::vector<TGeomsForSort>& candidates_;
    const EndpointGrid& grid_;
    double join_;
    double crossing_;
    EndPoint head_{0, 0};
    EndPoint tail_{0, 0};
};

// The moves of chain_lines_at_meets by code: which end of the new segment and of the chain
// element move to the meeting point, and where the new segment goes.
struct MeetMove {
    bool new_start;
    bool element_start;
    bool at_front;
};

// The codes come from check_chain_join: 1 to 4 for the front element, 5 to 8 for the front with
// the new segment an arc, 9 to 16 likewise for the back. Code 2 moves the element's start and the
// new segment's end; code 6 is combination 2 with the order swapped, so it moves the new segment's
// start and the element's end.
MeetMove meet_move(int code) {
    switch (code) {
    case 1:
        return {true, true, true};
    case 2:
        return {false, true, true};
    case 9:
        return {true, true, false};
    case 10:
        return {false, true, false};
    case 3:
    case 11:
        return {true, false, false};
    case 4:
    case 12:
        return {false, false, false};
    case 5:
    case 13:
        return {true, true, true};
    case 6:
    case 14:
        return {true, false, false};
    case 7:
    case 15:
        return {false, true, true};
    default:
        return {false, false, false}; // 8, 16
    }
}

double largest_margin(const std::vector<TutilsLine>& lines) {
    double m = 0.0;
    for (const TutilsLine& line : lines)
        m = std::max(m, std::fabs(line.margin_x));
    return m;
}

} // namespace

// The ends are derived from the copied line once; later changes must go through
// set_sort_start_point or set_sort_end_point to keep both in step.
TGeomsForSort::TGeomsForSort(const TutilsLine& line_) : line(line_) {
    get_line_end_points(line, start_x, start_y, end_x, end_y);
}

void get_line_end_points(const TutilsLine& line, double& start_x, double& start_y, double& end_x,
                         double& end_y) {
    if (!is_arc(line)) {
        start_x = line.points[0].x;
        start_y = line.points[0].y;
        end_x = line.points[1].x;
        end_y = line.points[1].y;
        return;
    }
    calc_arc_point(line.radius, line.points[0].x, line.points[0].y, line.points[1].x, start_x,
                   start_y);
    calc_arc_point(line.radius, line.points[0].x, line.points[0].y, line.points[1].y, end_x, end_y);
}

TutilsVertex line_to_vertex(const TutilsLine& arc) {
    return TutilsVertex(arc.points[0].x, arc.points[0].y, arc.radius, arc.points[1].x,
                        arc.points[1].y);
}

bool is_rect_apart(const TutilsLine& a, const TutilsLine& b) {
    const auto same = [](double u, double v) { return is_same_value(u, v, kRectTolerance); };
    // Equal boxes are handled first because the test below counts touching boxes as apart: two
    // equal boxes of no height, both at y = 5, would pass 5 <= 5 and be reported as apart.
    if (same(a.corners[0].x, b.corners[0].x) && same(a.corners[0].y, b.corners[0].y) &&
        same(a.corners[1].x, b.corners[1].x) && same(a.corners[1].y, b.corners[1].y))
        return false;
    // corners[0] must hold the smaller coordinates and corners[1] the larger. Boxes from x 0 to 10
    // and from 10 to 20 are apart.
    return b.corners[1].x <= a.corners[0].x || b.corners[0].x >= a.corners[1].x ||
           b.corners[1].y <= a.corners[0].y || b.corners[0].y >= a.corners[1].y;
}

bool check_line_line_join(const TutilsLine& e, const TutilsLine& n, const double& join_distance,
                          const double& crossing_distance, int& crossing_code, int& touch_code,
                          double& meet_x, double& meet_y) {
    crossing_code = 0;
    touch_code = 0;
    // Straight joins use half the join distance, while check_arc_line_join uses all of it. With a
    // join distance of 0.2 and a crossing distance of 0.05, ends 0.08 apart can still give a
    // touch, since 0.08 is below 0.1.
    const double half = join_distance * 0.5;
    const double box = std::max(crossing_distance, half);
    const TGeomsForSort re(e), rn(n);
    for (int k = 1; k <= 4; ++k) {
        if (joined(e, n, k))
            continue;
        const EndPoint p = end_of(re, first_is_start(k));
        const EndPoint q = end_of(rn, second_is_start(k));
        if (std::fabs(p.x - q.x) > box || std::fabs(p.y - q.y) > box)
            continue;
        const double dist = calc_distance(p.x, p.y, q.x, q.y);
        double x = 0, y = 0, u = 0, v = 0;
        const bool crossed = line_line_cross(e, n, x, y, u, v);
        bool met = false;
        // Within the crossing distance the meeting point is recorded even when it lies outside one
        // of the segments; the code is set only when it lies strictly inside both. `met` also
        // shuts out the touch test, so a meeting point exactly at an end gives neither code for
        // this combination.
        if (dist < crossing_distance && crossed) {
            met = true;
            meet_x = x;
            meet_y = y;
            if (open_unit(u) && open_unit(v)) {
                crossing_code = k;
                // A hit at combination 1 lets the loop go on: 2 to 4 can still overwrite the
                // meeting point and set a code of their own.
                if (k >= 2)
                    return true;
            }
        }
        if (dist < half && !met && crossed) {
            touch_code = k;
            meet_x = x;
            meet_y = y;
            if (k >= 2)
                return true;
        }
    }
    return crossing_code != 0 || touch_code != 0;
}

bool check_arc_line_join(const TutilsLine& arc, const TutilsLine& line, const double& join_distance,
                         const double& crossing_distance, int& crossing_code, int& touch_code,
                         double& meet_x, double& meet_y) {
    crossing_code = 0;
    touch_code = 0;
    const double box = std::max(crossing_distance, join_distance);
    const TGeomsForSort ra(arc), rl(line);
    const TutilsVertex vertex = line_to_vertex(arc);
    for (int k = 1; k <= 4; ++k) {
        if (joined(arc, line, k))
            continue;
        const EndPoint p = end_of(ra, first_is_start(k));
        const EndPoint q = end_of(rl, second_is_start(k));
        if (std::fabs(p.x - q.x) > box || std::fabs(p.y - q.y) > box)
            continue;
        const double dist = calc_distance(q.x, q.y, p.x, p.y);
        double x1 = 0, y1 = 0, x2 = 0, y2 = 0, s1 = 0, s2 = 0, t1 = 0, t2 = 0;
        const bool crossed = (dist < crossing_distance || dist < join_distance) &&
                             line_vertex_arc_cross(vertex, line, x1, y1, x2, y2, s1, s2, t1, t2);
        if (!crossed)
            continue;
        // The circle point nearer the arc's end (the second on a tie).
        const bool first = calc_distance(x1, y1, p.x, p.y) < calc_distance(x2, y2, p.x, p.y);
        meet_x = first ? x1 : x2;
        meet_y = first ? y1 : y2;
        // All four combinations are tried, so the last hit decides the meeting point. With a
        // crossing distance of 0.05 and a join distance of 0.2, ends 0.03 apart give a crossing
        // code and ends 0.1 apart a touch code.
        if (dist < crossing_distance)
            crossing_code = k;
        else
            touch_code = k;
    }
    return crossing_code != 0 || touch_code != 0;
}

bool check_chain_join(const TGeomsChain& chain, const TutilsLine& n, int& crossing_code,
                      int& touch_code, double& meet_x, double& meet_y,
                      const double& crossing_distance, const double& join_distance) {
    crossing_code = 0;
    touch_code = 0;
    if (chain.empty())
        return false;
    // Tests N against one chain element; `offset` is added to the codes of an element end first,
    // `arc_offset` to those of N's end first (N an arc).
    const auto test = [&](const TutilsLine& e, int offset, int arc_offset) {
        // Two arcs match none of the branches: they are reported as not joined, with both codes
        // left at 0.
        bool found = false;
        int shift = offset;
        if (is_arc(e) && !is_arc(n)) {
            found = check_arc_line_join(e, n, join_distance, crossing_distance, crossing_code,
                                        touch_code, meet_x, meet_y);
        } else if (!is_arc(e) && is_arc(n)) {
            found = check_arc_line_join(n, e, join_distance, crossing_distance, crossing_code,
                                        touch_code, meet_x, meet_y);
            shift = arc_offset;
        } else if (!is_arc(e) && !is_arc(n)) {
            found = check_line_line_join(e, n, join_distance, crossing_distance, crossing_code,
                                         touch_code, meet_x, meet_y);
        }
        if (found) {
            // Zero means no hit and must stay zero. Combination 2 with an arc N at the back
            // element gives 12 + 2 = 14.
            crossing_code += crossing_code != 0 ? shift : 0;
            touch_code += touch_code != 0 ? shift : 0;
        }
        return found;
    };
    // The back is tested only when the front gave nothing, so a chain of one element reports codes
    // up to 8.
    return test(chain.front().line, 0, 4) || test(chain.back().line, 8, 12);
}

void set_line_start_point(TutilsLine& line, const double& x, const double& y) {
    line.points[0].x = x;
    line.points[0].y = y;
    if (!is_arc(line))
        line.length = calc_distance(x, y, line.points[1].x, line.points[1].y);
}

// For an arc, a and b are its two angles and not a point, and the length falls back to 0 when it
// cannot be computed.
void set_line_end_point(TutilsLine& line, const double& a, const double& b) {
    line.points[1].x = a;
    line.points[1].y = b;
    if (!is_arc(line)) {
        line.length = calc_distance(line.points[0].x, line.points[0].y, a, b);
    } else if (!calc_arc_length(line.radius, a, b, line.length)) {
        line.length = 0.0;
    }
}

void set_sort_start_point(TGeomsForSort& record, const double& x, const double& y) {
    TutilsLine& line = record.line;
    if (is_arc(line)) {
        // The direction is read from the old angles before they are overwritten, because their
        // order is what records it.
        const bool clockwise = line.points[1].x >= line.points[1].y;
        double a0 = 0, a1 = 0;
        calc_se_angles(x, y, record.end_x, record.end_y, line.points[0].x, line.points[0].y,
                       clockwise, a0, a1);
        set_line_end_point(line, a0, a1);
    } else {
        set_line_start_point(line, x, y);
    }
    record.start_x = x;
    record.start_y = y;
}

void set_sort_end_point(TGeomsForSort& record, const double& x, const double& y) {
    TutilsLine& line = record.line;
    if (is_arc(line)) {
        // The start point kept in the record anchors the new angles, so the arc changes at its end
        // while centre and radius stay.
        const bool clockwise = line.points[1].x >= line.points[1].y;
        double a0 = 0, a1 = 0;
        calc_se_angles(record.start_x, record.start_y, x, y, line.points[0].x, line.points[0].y,
                       clockwise, a0, a1);
        set_line_end_point(line, a0, a1);
    } else {
        set_line_end_point(line, x, y);
    }
    record.end_x = x;
    record.end_y = y;
}

int get_start_tag(const TutilsLine& line) {
    return line.points[0].tag;
}
int get_end_tag(const TutilsLine& line) {
    return line.points[1].tag;
}
void set_start_tag(TutilsLine& line, int tag) {
    line.points[0].tag = tag;
}
void set_end_tag(TutilsLine& line, int tag) {
    line.points[1].tag = tag;
}

void chain_lines_by_ends(const std::vector<TutilsLine>& lines, const double& join_distance,
                         const double& crossing_distance, std::vector<TutilsLine>& out) {
    std::vector<TGeomsForSort> candidates = candidates_of(lines);
    const EndpointGrid grid = grid_of(candidates, join_distance);
    EndChainer chainer(lines, candidates, grid, join_distance, crossing_distance);
    // Writing s + 1 on the left keeps the unsigned comparison right for an empty list, where
    // size() - 1 would wrap round.
    for (std::size_t s = 0; s + 1 < candidates.size(); ++s) {
        if (!candidates[s].used)
            append_chain(chainer.grow(s), out);
    }
    append_leftovers(candidates, out);
}

void chain_lines_at_meets(const std::vector<TutilsLine>& lines, const double& /*join_distance*/,
                          const double& crossing_distance, std::vector<TutilsLine>& out) {
    std::vector<TGeomsForSort> candidates = candidates_of(lines);
    // The join distance used below is each segment's own margin_x, so the grid has to reach as far
    // as the largest one or neighbours could be missed.
    const double reach = std::max(crossing_distance, largest_margin(lines));
    const EndpointGrid grid = grid_of(candidates, reach);
    for (std::size_t s = 0; s + 1 < candidates.size(); ++s) {
        if (candidates[s].used)
            continue;
        TGeomsChain chain(1, candidates[s]);
        candidates[s].used = true;
        bool attached = true;
        while (attached) {
            attached = false;
            const TGeomsForSort& f = chain.front();
            const TGeomsForSort& b = chain.back();
            for (std::size_t k : near_candidates(
                     grid, candidates, s,
                     {end_of(f, true), end_of(f, false), end_of(b, true), end_of(b, false)})) {
                TGeomsForSort& c = candidates[k];
                if (is_rect_apart(f.line, c.line) && is_rect_apart(b.line, c.line))
                    continue;
                int crossing = 0, touch = 0;
                double x = 0, y = 0;
                if (!check_chain_join(chain, lines[k], crossing, touch, x, y, crossing_distance,
                                      lines[k].margin_x))
                    continue;
                // A touch outranks a crossing when both are set, as after a crossing at
                // combination 1 and a touch at 3; the meeting point is then the touch's.
                const int code = touch != 0 ? touch : crossing;
                const MeetMove move = meet_move(code);
                // Both ends go to the meeting point before the push: c is copied into the chain
                // with its new end, and after the push front() or back() could be c itself.
                move_end(c, move.new_start, x, y);
                move_end(code <= 8 ? chain.front() : chain.back(), move.element_start, x, y);
                if (move.at_front)
                    chain.push_front(c);
                else
                    chain.push_back(c);
                c.used = true;
                attached = true;
                // f, b and the list of neighbours belong to the old chain ends, so the search
                // starts afresh.
                break;
            }
        }
        append_chain(chain, out);
    }
    append_leftovers(candidates, out);
}

} // namespace cutils
