#pragma once

// A reference for the contour repair's tracing, for tests only: a closed contour of lines cut
// at its crossings into a graph of cross nodes and ports, and closed loops traced through it,
// at every node leaving by the port that an in/out balance rule selects (the other strand at a
// simple crossing, so that the loops never cross). The engine repairs contours through the
// graph merge in contour mode instead (engine/merge/contour_repair.h); the tests hold the two
// against each other. Arcs are not taken: the contours given here are made of lines.

#include "engine/element/circle_intersections.h"
#include "engine/element/point_vector.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <utility>
#include <vector>

namespace crossing_reference {

constexpr double kEq = 1e-10;
constexpr uint32_t RUN_TO_END = 2, LEFT_AT_START = 4, END_ON_NODE = 0x800, START_ON_NODE = 0x1000;

inline bool same(pt_t a, pt_t b) {
    return std::fabs(a.x - b.x) < kEq && std::fabs(a.y - b.y) < kEq;
}

struct port_t {
    int32_t piece = -1;
    int32_t node = -1; // -1: the piece's own start or end port
    bool leaving = false;
    bool used = false;
    double pos = 0;   // along the piece from its start
    double angle = 0; // degrees, of the sub-edge leaving the point
    int32_t index = -1;
    pt_t at{};
};

struct piece_t {
    line_t line;
    uint32_t flags = 0;
    std::vector<int32_t> ports; // sorted along the piece
    int32_t start_port = -1, end_port = -1;
};

struct node_t {
    pt_t at;
    bool turn = false;
    std::vector<int32_t> ports; // sorted around the node
};

struct trace_t {
    int32_t dir = 0;
    std::vector<pt_t> points; // the start of every traced sub-edge
};

class graph_t {
public:
    explicit graph_t(const std::vector<line_t>& contour) {
        for (const line_t& l : contour) {
            piece_t p;
            p.line = l;
            pieces_.push_back(p);
        }
        for (size_t i = 0; i < pieces_.size(); ++i) {
            auto k = static_cast<int32_t>(i);
            pieces_[i].start_port = own_port(k, true);
            pieces_[i].end_port = own_port(k, false);
        }
    }

    // The crossing search, the orders and the tracing; false when a trace ran into a dead end.
    bool run() {
        find_crossings();
        sort_ports();
        return trace_all();
    }
    const std::vector<trace_t>& traces() const { return traces_; }
    const std::vector<pt_t>& turns() const { return turns_; }
    size_t nodes() const { return nodes_.size(); }
    bool status_ok() const {
        for (const piece_t& p : pieces_) {
            if (!(p.flags & START_ON_NODE) && !(p.flags & LEFT_AT_START))
                return false;
            if (!(p.flags & END_ON_NODE) && !(p.flags & RUN_TO_END))
                return false;
            for (int32_t q : p.ports)
                if (!ports_[static_cast<size_t>(q)].used)
                    return false;
        }
        return true;
    }

private:
    int32_t n() const { return static_cast<int32_t>(pieces_.size()); }
    int32_t next_piece(int32_t i) const { return (i + 1) % n(); }
    port_t& port(int32_t i) { return ports_[static_cast<size_t>(i)]; }
    piece_t& piece(int32_t i) { return pieces_[static_cast<size_t>(i)]; }

    static double degrees(double dx, double dy) {
        double a = std::atan2(dy, dx);
        if (a < 0)
            a += 2 * M_PI;
        if (a >= 2 * M_PI - kEq)
            a = 0;
        return a * 180 / M_PI;
    }

    int32_t new_port(int32_t k, int32_t node, bool leaving, pt_t at) {
        const line_t& l = piece(k).line;
        port_t p;
        p.piece = k;
        p.node = node;
        p.leaving = leaving;
        p.at = at;
        p.pos = std::hypot(at.x - l.start.x, at.y - l.start.y);
        const double dx = l.end.x - l.start.x, dy = l.end.y - l.start.y;
        p.angle = leaving ? degrees(dx, dy) : degrees(-dx, -dy);
        ports_.push_back(p);
        return static_cast<int32_t>(ports_.size()) - 1;
    }
    int32_t own_port(int32_t k, bool start) {
        const line_t& l = piece(k).line;
        return new_port(k, -1, start, start ? l.start : l.end);
    }

    // One node per point: crossings of the same point found from different pairs differ in
    // their last bits, so a point within kNode of a node is that node.
    int32_t node_at(pt_t p) {
        const long long cx = std::llround(p.x / kCell), cy = std::llround(p.y / kCell);
        for (long long dx = -1; dx <= 1; ++dx)
            for (long long dy = -1; dy <= 1; ++dy) {
                auto found = node_index_.find({cx + dx, cy + dy});
                if (found == node_index_.end())
                    continue;
                for (int32_t id : found->second) {
                    const pt_t q = nodes_[static_cast<size_t>(id)].at;
                    if (std::fabs(q.x - p.x) < kNode && std::fabs(q.y - p.y) < kNode)
                        return id;
                }
            }
        nodes_.push_back(node_t{p, false, {}});
        const auto id = static_cast<int32_t>(nodes_.size()) - 1;
        node_index_[{cx, cy}].push_back(id);
        return id;
    }

    // A port of piece k at the node: none when it has one there; at its start one leaving port,
    // at its end one arriving port, else one of each.
    void add_port(int32_t k, int32_t node, pt_t at) {
        piece_t& p = piece(k);
        for (int32_t q : p.ports)
            if (port(q).node == node || same(port(q).at, at))
                return;
        auto add = [&](bool leaving) {
            const int32_t id = new_port(k, node, leaving, nodes_[static_cast<size_t>(node)].at);
            piece(k).ports.push_back(id);
            nodes_[static_cast<size_t>(node)].ports.push_back(id);
        };
        if (same(at, p.line.start)) {
            p.flags |= START_ON_NODE;
            add(true);
        } else if (same(at, p.line.end)) {
            p.flags |= END_ON_NODE;
            add(false);
        } else {
            add(true);
            add(false);
        }
    }

    // A crossing on a joint lies on both pieces of the joint: the one found on a piece's start
    // (or end) goes on the piece before (or after) it too, which the pair search can miss by a
    // last bit.
    void add_cross(int32_t a, int32_t b, pt_t at) {
        const int32_t node = node_at(at);
        for (int32_t k : {a, b}) {
            add_port(k, node, at);
            if (same(at, piece(k).line.start))
                add_port((k + n() - 1) % n(), node, at);
            if (same(at, piece(k).line.end))
                add_port(next_piece(k), node, at);
        }
    }

    void cross_pair(int32_t a, int32_t b) {
        const line_t &la = piece(a).line, &lb = piece(b).line;
        elem_t ea{ELEM_LINE, const_cast<line_t*>(&la)}, eb{ELEM_LINE, const_cast<line_t*>(&lb)};
        // The meeting points both ways round: an end of one lying on the other is found from
        // either side.
        std::vector<pt_t> pts;
        for (const auto& [x, y] : {std::pair{&ea, &eb}, std::pair{&eb, &ea}}) {
            ptvec_t found{};
            qvsct_common_ends(x, y, &found);
            for (int32_t i = 0; i < found.count; ++i)
                if (std::none_of(pts.begin(), pts.end(),
                                 [&](pt_t q) { return same(q, *found.pts[i]); }))
                    pts.push_back(*found.pts[i]);
        }
        auto drop = [&](pt_t p) {
            pts.erase(std::remove_if(pts.begin(), pts.end(), [&](pt_t q) { return same(p, q); }),
                      pts.end());
        };
        if (b == next_piece(a) && same(la.end, lb.start))
            drop(la.end);
        if (a == next_piece(b) && same(lb.end, la.start))
            drop(lb.end);
        if (same(la.start, lb.start))
            drop(la.start);
        if (same(la.end, lb.end))
            drop(la.end);
        for (pt_t p : pts)
            add_cross(a, b, p);
    }

    // A sweep over the pieces sorted by their least x: each meets the active pieces whose boxes
    // overlap its own; a piece wholly left of the current one leaves the active list.
    void find_crossings() {
        std::vector<int32_t> order(pieces_.size());
        for (size_t i = 0; i < order.size(); ++i)
            order[i] = static_cast<int32_t>(i);
        auto box = [&](int32_t k) {
            const line_t& l = piece(k).line;
            return box_t{std::min(l.start.x, l.end.x), std::min(l.start.y, l.end.y),
                         std::max(l.start.x, l.end.x), std::max(l.start.y, l.end.y)};
        };
        std::stable_sort(order.begin(), order.end(), [&](int32_t a, int32_t b) {
            const box_t x = box(a), y = box(b);
            return x.xmin < y.xmin || (x.xmin == y.xmin && x.ymin < y.ymin);
        });
        std::vector<int32_t> active;
        for (int32_t p : order) {
            const box_t bp = box(p);
            std::vector<int32_t> kept;
            for (int32_t q : active) {
                const box_t bq = box(q);
                if (bq.xmax < bp.xmin)
                    continue; // wholly left: leaves
                kept.push_back(q);
                if (bq.ymax >= bp.ymin && bp.ymax >= bq.ymin)
                    cross_pair(q, p);
            }
            kept.push_back(p);
            active.swap(kept);
        }
    }

    int kind(const port_t& p) const { return p.leaving ? 2 : 1; }

    void sort_ports() {
        for (piece_t& p : pieces_) {
            std::stable_sort(p.ports.begin(), p.ports.end(), [&](int32_t a, int32_t b) {
                const port_t &x = port(a), &y = port(b);
                if (std::fabs(x.pos - y.pos) >= kEq)
                    return x.pos < y.pos;
                return kind(x) < kind(y); // arriving before leaving
            });
            for (size_t i = 0; i < p.ports.size(); ++i)
                port(p.ports[i]).index = static_cast<int32_t>(i);
        }
        for (node_t& nd : nodes_)
            std::stable_sort(nd.ports.begin(), nd.ports.end(),
                             [&](int32_t a, int32_t b) { return cmp(a, b) < 0; });
    }

    // Around a node: by angle; lines of one angle compare equal.
    int cmp(int32_t a, int32_t b) {
        const double d = port(a).angle - port(b).angle;
        return std::fabs(d) < kEq ? 0 : d < 0 ? -1 : 1;
    }

    void mark_used(int32_t q) {
        port_t& p = port(q);
        if (p.node >= 0)
            p.used = true;
        else if (p.leaving)
            piece(p.piece).flags |= LEFT_AT_START;
        else
            piece(p.piece).flags |= RUN_TO_END;
    }

    bool free_port(int32_t q) {
        const port_t& p = port(q);
        if (p.node >= 0)
            return !p.used;
        return !(piece(p.piece).flags & (p.leaving ? LEFT_AT_START : RUN_TO_END));
    }

    // The position of arr's group edge for direction a: stepping the other way over free ports
    // equal to arr.
    int32_t group_edge(const std::vector<int32_t>& ring, int32_t place, int32_t a) {
        const auto m = static_cast<int32_t>(ring.size());
        int32_t edge = place;
        for (int32_t i = 1; i < m; ++i) {
            const int32_t at = ((place - a * i) % m + m) % m;
            const int32_t q = ring[static_cast<size_t>(at)];
            if (!free_port(q) || cmp(q, ring[static_cast<size_t>(place)]) != 0)
                break;
            edge = at;
        }
        return edge;
    }

    int32_t probe(const node_t& nd, int32_t place, int32_t a, int32_t natural) {
        const auto& ring = nd.ports;
        const auto m = static_cast<int32_t>(ring.size());
        const int32_t start = group_edge(ring, place, a);
        int32_t group_first = ring[static_cast<size_t>(place)], groups = 0, remembered = -1;
        for (int32_t i = 1; i < m; ++i) {
            const int32_t q = ring[static_cast<size_t>(((start + a * i) % m + m) % m)];
            if (!free_port(q))
                continue;
            if (cmp(q, group_first) != 0) {
                if (++groups == 2)
                    break;
                group_first = q;
            }
            if (port(q).leaving) {
                if (q == natural)
                    return q;
                remembered = q;
            }
        }
        return remembered;
    }

    // The balance rule: the first leaving port after which the strands seen balance out.
    int32_t scan(const node_t& nd, int32_t place, int32_t a, int32_t natural) {
        const auto& ring = nd.ports;
        const auto m = static_cast<int32_t>(ring.size());
        const int32_t arr = ring[static_cast<size_t>(place)];
        const int32_t start = group_edge(ring, place, a);
        int32_t g = 0, b = 0, s = 0, c = -1, f = -1, group_first = arr;
        for (int32_t i = 0; i < m; ++i) {
            const int32_t q = ring[static_cast<size_t>(((start + a * i) % m + m) % m)];
            if (q == arr || !free_port(q))
                continue;
            if (cmp(q, group_first) != 0) {
                if (c >= 0)
                    break;
                if (g > 0)
                    s += b;
                ++g;
                b = 0;
                group_first = q;
            }
            if (!port(q).leaving) {
                --b;
                continue;
            }
            if (s == 0) {
                if (q == natural) {
                    c = q;
                    break;
                }
                if (g == 0)
                    f = q;
                else
                    c = q;
            }
            ++b;
        }
        return c >= 0 ? c : f;
    }

    int32_t pick(const node_t& nd, int32_t place, int32_t dir, int32_t natural) {
        const int32_t p = scan(nd, place, 1, natural), q = scan(nd, place, -1, natural);
        return p >= 0 && (q < 0 || dir > 0) ? p : q;
    }

    int32_t choose_port(int32_t node, trace_t& trace, int32_t arr) {
        node_t& nd = nodes_[static_cast<size_t>(node)];
        int32_t along = port(arr).piece;
        if (same(nd.at, piece(along).line.end))
            along = next_piece(along);
        int32_t natural = -1;
        for (int32_t q : nd.ports)
            if (q != arr && free_port(q) && port(q).leaving && port(q).piece == along) {
                natural = q;
                break;
            }
        const auto place = static_cast<int32_t>(
            std::find(nd.ports.begin(), nd.ports.end(), arr) - nd.ports.begin());
        int32_t chosen = -1;
        if (trace.dir != 0) {
            chosen = pick(nd, place, trace.dir, natural);
        } else {
            const int32_t p = probe(nd, place, 1, natural), q = probe(nd, place, -1, natural);
            if (p >= 0 && p == natural) {
                trace.dir = 1;
                chosen = p;
            } else if (q >= 0 && q == natural) {
                trace.dir = -1;
                chosen = q;
            } else if (p >= 0) {
                trace.dir = 1;
                chosen = p;
            } else if (q >= 0) {
                trace.dir = -1;
                chosen = q;
            } else {
                chosen = pick(nd, place, 1, natural);
            }
        }
        if (chosen != natural && !nd.turn) {
            nd.turn = true;
            turns_.push_back(nd.at);
        }
        return chosen;
    }

    bool trace(trace_t& t, int32_t start) {
        int32_t q = start;
        for (int32_t i = 0;; ++i) {
            const piece_t& p = piece(port(q).piece);
            const int32_t k = port(q).node < 0 ? 0 : port(q).index + 1;
            const int32_t arr = k < static_cast<int32_t>(p.ports.size())
                                    ? p.ports[static_cast<size_t>(k)]
                                    : p.end_port;
            t.points.push_back(port(q).at);
            if (i > 0)
                mark_used(q);
            mark_used(arr);
            const int32_t next = port(arr).node >= 0
                                     ? choose_port(port(arr).node, t, arr)
                                     : piece(next_piece(port(arr).piece)).start_port;
            if (next == start) {
                mark_used(start);
                return true;
            }
            if (next < 0)
                return false;
            q = next;
        }
    }

    int32_t find_start(int32_t* from) {
        for (int32_t k = *from; k < n(); ++k) {
            const piece_t& p = piece(k);
            if ((p.flags & START_ON_NODE) || (p.flags & LEFT_AT_START)) {
                for (int32_t q : p.ports)
                    if (port(q).leaving && free_port(q)) {
                        *from = k;
                        return q;
                    }
                continue;
            }
            *from = k;
            return p.start_port;
        }
        return -1;
    }

    bool trace_all() {
        int32_t from = 0;
        for (int32_t start = find_start(&from); start >= 0; start = find_start(&from)) {
            traces_.emplace_back();
            if (!trace(traces_.back(), start))
                return false;
        }
        return true;
    }

    std::vector<piece_t> pieces_;
    std::vector<port_t> ports_;
    std::vector<node_t> nodes_;
    static constexpr double kNode = 1e-9, kCell = 1e-7;
    std::map<std::pair<long long, long long>, std::vector<int32_t>> node_index_;
    std::vector<trace_t> traces_;
    std::vector<pt_t> turns_;
};

// Signed area of a traced loop (counter-clockwise positive).
inline double loop_area(const std::vector<pt_t>& pts) {
    double a = 0;
    for (size_t i = 0; i < pts.size(); ++i) {
        const pt_t &p = pts[i], &q = pts[(i + 1) % pts.size()];
        a += p.x * q.y - q.x * p.y;
    }
    return a / 2;
}

} // namespace crossing_reference
