#include "engine/raster/elem_paint.h"

#include "engine/base/status.h"
#include "engine/element/arc.h"
#include "engine/element/elem_copy.h"
#include "engine/element/elem_ends.h"
#include "engine/element/elem_reverse.h"
#include "engine/kernel/aperture_outline.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// The parts of an aperture's outline whose copies' rooms a thread keeps between flashes.
constexpr size_t OUTLINE_ROOMS_KEPT = 256;

bool same_pt(pt_t a, pt_t b) {
    return std::fabs(a.x - b.x) < 1e-6 && std::fabs(a.y - b.y) < 1e-6;
}

} // namespace

bool outline_part_ends(const elem_t& e, pt_t* start, pt_t* end) {
    // Only lines and arcs run between two ends; the other parts are closed figures.
    const uint32_t kind = elem_kind(e.flags);
    return (kind == ELEM_LINE || kind == ELEM_ARC) &&
           elem_ends(e.flags, e.data, start, end) == ST_OK;
}

int32_t rpaint_polygon(rpaint_t* ctx, int32_t n, const elem_t* parts, int32_t flag) {
    if (!ctx || (n > 0 && !parts))
        return err_raise(ST_BAD_ARG);
    bool reverse = flag == 1 && !(ctx->first_pass && n <= 1);
    if (const int32_t status = rpath_begin(ctx, flag == 1 ? 0 : 1))
        return status;
    int32_t status = 0;
    for (int32_t k = 0; k < n && status == 0; ++k) {
        const elem_t& src = parts[reverse ? n - 1 - k : k];
        if (!reverse) {
            status = rast_path_elem(ctx, &src);
            continue;
        }
        elem_plain_record_t room;
        elem_t copy{};
        if (!elem_copy_in(&src, &room, &copy))
            continue;
        (void)elem_reverse(copy.flags, copy.data); // the copy succeeded, so its record is there
        status = rast_path_elem(ctx, &copy);
        elem_free_copy_in(copy, &room);
    }
    return rpath_end_after(ctx, status);
}

int32_t rpaint_thermal_pieces(rpaint_t* ctx, int32_t n, const elem_t* parts, int32_t flag) {
    int32_t first = 0;
    pt_t piece_start{};
    for (int32_t k = 0; k < n; ++k) {
        pt_t s{}, e{};
        if (!outline_part_ends(parts[k], &s, &e)) {
            // A closed part is a piece of its own.
            if (const int32_t status = rpaint_polygon(ctx, 1, &parts[k], flag))
                return status;
            first = k + 1;
            continue;
        }
        if (k == first)
            piece_start = s;
        if (same_pt(e, piece_start)) {
            if (const int32_t status = rpaint_polygon(ctx, k - first + 1, &parts[first], flag))
                return status;
            first = k + 1;
        }
    }
    return first < n ? rpaint_polygon(ctx, n - first, &parts[first], flag) : 0;
}

int32_t rpaint_elem_apt(rpaint_t* ctx, const elem_t* elem, const apt_t* apt, int32_t flag) {
    if (!ctx || !elem)
        return err_raise(ST_BAD_ARG);
    if (elem_kind(elem->flags) == ELEM_PATH)
        return rpaint_path_parts(
            elem, [&](const elem_t* part) { return rpaint_elem_apt(ctx, part, apt, flag); });
    int32_t count = 0;
    elem_t* parts = nullptr;
    if (geo_apt_outline(elem, apt, &count, &parts) != 0 || count <= 0 || !parts)
        return 0;
    // The outline lives in shared temporaries: keep own copies while the path is painted, the
    // plain ones (all an aperture's outline has) in rooms the thread keeps rather than a heap
    // block each. Nothing painted below comes back here, so the rooms serve one outline at once.
    thread_local std::vector<elem_plain_record_t> rooms;
    thread_local std::vector<elem_t> own;
    thread_local std::vector<int32_t> room_of; // own[k] is in rooms[room_of[k]] if plain
    rooms.resize(std::max(rooms.size(), static_cast<size_t>(count)));
    own.clear();
    room_of.clear();
    for (int32_t i = 0; i < count; ++i) {
        elem_t copy{};
        if (elem_copy_in(&parts[i], &rooms[static_cast<size_t>(i)], &copy)) {
            own.push_back(copy);
            room_of.push_back(i);
        }
    }
    auto n = static_cast<int32_t>(own.size());
    const int32_t status = apt && apt->type == 5 ? rpaint_thermal_pieces(ctx, n, own.data(), flag)
                                                 : rpaint_polygon(ctx, n, own.data(), flag);
    for (size_t k = 0; k < own.size(); ++k)
        elem_free_copy_in(own[k], &rooms[static_cast<size_t>(room_of[k])]);
    if (rooms.size() > OUTLINE_ROOMS_KEPT) { // a rare outline of many parts gives its room back
        std::vector<elem_plain_record_t>().swap(rooms);
        std::vector<elem_t>().swap(own);
        std::vector<int32_t>().swap(room_of);
    }
    return status;
}

int32_t rpaint_elem_pen(rpaint_t* ctx, const elem_t* elem, double hx, double hy, int32_t flag) {
    if (!ctx || !elem)
        return err_raise(ST_BAD_ARG);
    apt_t pen{};
    pen.type = 3;
    pen.size[0] = 2 * hx;
    pen.size[1] = 2 * hy;
    if (elem_kind(elem->flags) != ELEM_CIRCLE)
        return rpaint_elem_apt(ctx, elem, &pen, flag);
    const auto* c = static_cast<const circle_t*>(elem->data);
    pt_t start{c->centre.x + c->radius, c->centre.y};
    arc_t arc{};
    (void)arc_make(start, start, c->centre, c->dir_code == 2 ? -1 : 1,
                   &arc); // a degenerate arc stays a chord (radius -1)
    arc.radius = c->radius;
    elem_t e{ELEM_ARC, &arc};
    return rpaint_elem_apt(ctx, &e, &pen, flag);
}
