#include "engine/kernel/aperture_clearance.h"

#include "engine/element/elem_ends.h"
#include "engine/element/elem_tmp.h"
#include "engine/element/element_distance.h"
#include "engine/element/loop.h"
#include "engine/element/path.h"
#include "engine/kernel/aperture_pieces.h"
#include "engine/kernel/point_in_loop.h"

namespace {

constexpr double kTouchEps = 1e-6;
constexpr double kNoClearance = 99999.0;

struct pair_t {
    bool found = false;
    pt_t first{};
    pt_t second{};
};

void remember(const ptvec_t& local, pair_t* pair) {
    if (local.count < 2)
        return;
    pair->found = true;
    pair->first = *local.pts[0];
    pair->second = *local.pts[1];
}

void hand_over(const pair_t& pair, ptvec_t* vec) {
    if (!vec)
        return;
    ptvec_clear(vec);
    if (pair.found) {
        (void)ptvec_add(vec, pair.first.x, pair.first.y);   // a full vector keeps the points it has
        (void)ptvec_add(vec, pair.second.x, pair.second.y); // a full vector keeps the points it has
    }
}

bool is_path(const elem_t* e) {
    return elem_kind(e->flags) == ELEM_PATH;
}

// The pieces of one side; a side whose aperture makes no piece (type 0) is its centre line.
int32_t side_pieces(const elem_t* e, const apt_t* apt, elem_t* pieces, int32_t* n) {
    const int32_t status = elem_apt_pieces(e, apt, APT_CLEARANCE_PIECES, n, pieces);
    if (status != 0)
        return status;
    if (*n == 0) {
        pieces[0] = *e;
        *n = 1;
    }
    return 0;
}

// The smallest distance over all piece pairs; the pieces of b are left as soon as the best is
// below 1e-6 (the next piece of a still measures its first pair).
int32_t best_piece_distance(const elem_t* pa, int32_t na, const elem_t* pb, int32_t nb,
                            double* best, pair_t* pair) {
    bool measured = false;
    for (int32_t i = 0; i < na; ++i)
        for (int32_t j = 0; j < nb; ++j) {
            ptvec_t local{};
            double d = 0.0;
            const int32_t status =
                qvsct_distance_pts(pa[i].flags, pa[i].data, pb[j].flags, pb[j].data, &d, &local);
            if (status != 0)
                return status;
            if (!measured || d < *best) {
                *best = d;
                remember(local, pair);
            }
            measured = true;
            if (*best < kTouchEps)
                break;
        }
    return 0;
}

int32_t pieces_clearance(const elem_t* a, const apt_t* apt_a, const elem_t* b, const apt_t* apt_b,
                         double* out, ptvec_t* vec) {
    elem_t pa[APT_CLEARANCE_PIECES];
    elem_t pb[APT_CLEARANCE_PIECES];
    int32_t na = 0, nb = 0;
    int32_t status = side_pieces(a, apt_a, pa, &na);
    if (status == 0)
        status = side_pieces(b, apt_b, pb, &nb);
    if (status != 0)
        return status;
    double best = kNoClearance;
    pair_t pair;
    status = best_piece_distance(pa, na, pb, nb, &best, &pair);
    if (status != 0)
        return status;
    // One element lying wholly inside the other's outline never meets its pieces.
    const double reach = (apt_max_size(apt_a) + apt_max_size(apt_b)) / 2.0;
    if (best > kTouchEps && best < reach) {
        const bool inside = (na == 1 && nb > 1 && elem_end_in_parts(pb, nb, a)) ||
                            (nb == 1 && na > 1 && elem_end_in_parts(pa, na, b));
        if (inside) {
            *out = 0.0;
            return 0;
        }
    }
    *out = best;
    hand_over(pair, vec);
    return 0;
}

// The smallest measure over the parts of a path. `other` is the record measured against: when it
// is the walked path itself, a copy is walked, since one record has one part cursor.
template <typename Measure>
int32_t min_over_parts(const elem_t* path, const void* other, bool stop_early, double* out,
                       ptvec_t* vec, Measure measure) {
    elem_t walked{ELEM_PATH, path->data};
    if (other == path->data) {
        epath_t* copy = nullptr;
        (void)epath_tmp_copy(*static_cast<const epath_t*>(path->data),
                             &copy); // out of memory is raised and leaves copy null, checked below
        if (!copy)
            return kern_err_raise(ST_NO_MEMORY);
        walked.data = copy;
    }
    bool measured = false;
    pair_t pair;
    for (elem_t* part = elem_first_part(&walked); part; part = elem_next_part(&walked)) {
        ptvec_t local{};
        double d = 0.0;
        const int32_t status = measure(part, &d, &local);
        if (status != 0)
            return status;
        if (!measured || d < *out) {
            *out = d;
            remember(local, &pair);
        }
        measured = true;
        if (stop_early && *out < kTouchEps)
            break;
    }
    if (!measured)
        return kern_err_raise(ST_BAD_STATE);
    hand_over(pair, vec);
    return 0;
}

} // namespace

int32_t elem_clearance(const elem_t* a, const apt_t* apt_a, const elem_t* b, const apt_t* apt_b,
                       double* out, ptvec_t* vec) {
    if (!out)
        return kern_err_raise(ST_BAD_ARG);
    *out = kNoClearance;
    if (!a || !b)
        return kern_err_raise(ST_BAD_ARG);
    const double width = (apt_min_size(apt_a) + apt_min_size(apt_b)) / 2.0;
    double d = 0.0;
    const int32_t status = qvsct_distance_pts(a->flags, a->data, b->flags, b->data, &d, vec);
    if (status != 0)
        return status;
    if (width + kTouchEps >= d) {
        *out = 0.0;
        return 0;
    }
    if (is_path(a) || is_path(b))
        return epath_clearance_pts(a, apt_a, b, apt_b, out, vec);
    return pieces_clearance(a, apt_a, b, apt_b, out, vec);
}

int32_t elem_clearance_value(const elem_t* a, const apt_t* apt_a, const elem_t* b,
                             const apt_t* apt_b, double* out) {
    return elem_clearance(a, apt_a, b, apt_b, out, nullptr);
}

int pt_in_parts_loop(elem_t* parts, int32_t n, const pt_t* p) {
    if (!parts || !p || n <= 0)
        return 0;
    loop_t loop{};
    (void)loop_init(&loop); // a local loop is never null
    for (int32_t i = 0; i < n; ++i)
        // Out of memory is recorded as the last status.
        (void)loop_add_seg_ref(&loop, &parts[i], nullptr);
    int32_t where = 2;
    loop_point_inside(&loop, *p, &where);
    (void)loop_clear_shared(&loop); // a local loop is never null
    return where != 2 ? 1 : 0;
}

int elem_end_in_parts(elem_t* parts, int32_t n, const elem_t* e) {
    if (!e)
        return 0;
    pt_t p{};
    (void)elem_start(e->flags, e->data, &p); // an unknown kind gives (0, 0)
    if (pt_in_parts_loop(parts, n, &p))
        return 1;
    if (elem_kind(e->flags) == ELEM_POINT)
        return 0;
    (void)elem_end(e->flags, e->data, &p); // an unknown kind gives (0, 0)
    return pt_in_parts_loop(parts, n, &p);
}

int32_t epath_clearance(const elem_t* a, const apt_t* apt_a, const elem_t* b, const apt_t* apt_b,
                        double* out) {
    return epath_clearance_pts(a, apt_a, b, apt_b, out, nullptr);
}

int32_t epath_clearance_pts(const elem_t* a, const apt_t* apt_a, const elem_t* b,
                            const apt_t* apt_b, double* out, ptvec_t* vec) {
    if (!out)
        return kern_err_raise(ST_BAD_ARG);
    *out = 0.0;
    if (!a || !b)
        return 0;
    if (is_path(a) && is_path(b))
        return epath_path_clearance(a, apt_a, b, apt_b, out, vec);
    if (is_path(a))
        return epath_elem_clearance(a, apt_a, b, apt_b, out, vec);
    if (is_path(b))
        return epath_elem_clearance(b, apt_b, a, apt_a, out, vec);
    return elem_clearance(a, apt_a, b, apt_b, out, vec);
}

int32_t epath_path_clearance(const elem_t* a, const apt_t* apt_a, const elem_t* b,
                             const apt_t* apt_b, double* out, ptvec_t* vec) {
    if (!out || !a || !b)
        return kern_err_raise(ST_BAD_ARG);
    return min_over_parts(b, a->data, false, out, vec,
                          [&](const elem_t* part, double* d, ptvec_t* v) {
                              return epath_elem_clearance(a, apt_a, part, apt_b, d, v);
                          });
}

int32_t epath_elem_clearance(const elem_t* path, const apt_t* apt_path, const elem_t* e,
                             const apt_t* apt_e, double* out, ptvec_t* vec) {
    if (!out || !path || !e)
        return kern_err_raise(ST_BAD_ARG);
    return min_over_parts(path, e->data, true, out, vec,
                          [&](const elem_t* part, double* d, ptvec_t* v) {
                              return elem_clearance(e, apt_e, part, apt_path, d, v);
                          });
}
