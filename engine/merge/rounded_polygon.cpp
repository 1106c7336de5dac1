// A rounded polygon given by its parts, united without the graph merge.

#include "engine/merge/rounded_polygon.h"

#include "engine/base/status.h"
#include "engine/element/apt_record.h"
#include "engine/element/loop_geom.h"
#include "engine/element/sflash.h"
#include "engine/kernel/shape.h"
#include "engine/merge/mrg2_impl.h"
#include "usrcl/math/pi.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <iterator>
#include <vector>

namespace {

// Corners past this many are left to the graph merge: the macros that round a polygon this way
// round rectangles, and the matching below compares every corner with every part.
constexpr size_t MOST_CORNERS = 64;
// How far a part may lie from where the polygon puts it, relative to the figure's size (plus
// one unit): a stroke's corners are computed by a rotation and lie some 1e-16 of it away.
constexpr double PLACE_TOLERANCE = 1e-9;
// The least turn at a corner, in radians: a straighter corner is no corner of a strictly convex
// polygon, and its arc would have no length.
constexpr double LEAST_TURN = 1e-9;

struct parts_t {
    std::vector<pt_t> centres;       // the round flashes, in the items' order
    std::vector<size_t> flash_place; // each flash's place among the items
    double diameter = 0;
    std::vector<const loop_t*> paths;
    std::vector<size_t> path_place;
};

// The items sorted into round flashes and closed paths; false for anything else (a clear item,
// another aperture, a flash of another diameter).
bool sort_parts(const shape_item_t* first, const shape_item_t* end, parts_t* parts) {
    size_t place = 0;
    for (const shape_item_t* it = first; it != end; it = it->next, ++place) {
        if (it->polarity != SHAPE_DARK || !it->data)
            return false;
        if (it->type == SITEM_PATH) {
            parts->paths.push_back(static_cast<const loop_t*>(it->data));
            parts->path_place.push_back(place);
            continue;
        }
        if (it->type != SITEM_FLASH)
            return false;
        const auto* flash = static_cast<const sflash_t*>(it->data);
        const apt_t& apt = flash->apt;
        if (apt.type != APT_ROUND || elem_kind(flash->elem.flags) != ELEM_POINT ||
            !flash->elem.data)
            return false;
        for (int32_t k = 1; k < APT_SIZE_SLOTS; ++k)
            if (apt.size[k] != 0) // a hole
                return false;
        if (parts->centres.empty())
            parts->diameter = apt.size[0];
        else if (apt.size[0] != parts->diameter)
            return false;
        parts->centres.push_back(*static_cast<const pt_t*>(flash->elem.data));
        parts->flash_place.push_back(place);
    }
    return parts->centres.size() >= 3 && parts->centres.size() <= MOST_CORNERS &&
           parts->paths.size() == parts->centres.size() + 1;
}

bool near(pt_t a, pt_t b, double tol) {
    return std::fabs(a.x - b.x) <= tol && std::fabs(a.y - b.y) <= tol;
}

// The corners of a closed path of lines in order, each line beginning where the one before ends
// (within `tol`); empty when it holds anything else.
std::vector<pt_t> line_corners(const loop_t* path, double tol) {
    std::vector<pt_t> corners;
    const line_t* before = nullptr;
    for (const seg_t* s = path->head; s; s = s->next) {
        if (!s->elem || elem_kind(s->elem->flags) != ELEM_LINE)
            return {};
        const auto* line = static_cast<const line_t*>(s->elem->data);
        if (before && !near(before->end, line->start, tol))
            return {};
        corners.push_back(line->start);
        before = line;
    }
    if (before && !near(before->end, corners.front(), tol))
        return {};
    return corners;
}

double cross(pt_t a, pt_t b, pt_t c) {
    return (b.x - a.x) * (c.y - b.y) - (b.y - a.y) * (c.x - b.x);
}

double dot(pt_t a, pt_t b, pt_t c) {
    return (b.x - a.x) * (c.x - b.x) + (b.y - a.y) * (c.y - b.y);
}

// The figure: its corners counter-clockwise, each with the flash centred on it, and the stroke
// of each edge (corner k to k + 1) with its outer side's ends as the stroke has them; where each
// corner's flash and each edge's stroke stand among the items.
struct figure_t {
    std::vector<pt_t> corners;
    std::vector<size_t> flash_of; // the flash (items' order) on each corner
    std::vector<pt_t> outer_from, outer_to;
    std::vector<size_t> flash_place, stroke_place;
    double radius = 0;
    double tol = 0;
};

// The path among `paths` whose corners are the flashes' centres, one flash each; the corners
// then counter-clockwise with their flashes.
bool find_polygon(const parts_t& parts, std::vector<size_t>* places,
                  std::vector<const loop_t*>* paths, figure_t* f) {
    const size_t n = parts.centres.size();
    for (size_t p = 0; p < paths->size(); ++p) {
        std::vector<pt_t> corners = line_corners((*paths)[p], f->tol);
        if (corners.size() != n)
            continue;
        std::vector<size_t> flash_of(n, n);
        std::vector<bool> taken(n, false);
        bool all = true;
        for (size_t k = 0; k < n && all; ++k) {
            for (size_t c = 0; c < n && flash_of[k] == n; ++c)
                if (!taken[c] && near(corners[k], parts.centres[c], f->tol)) {
                    flash_of[k] = c;
                    taken[c] = true;
                }
            all = flash_of[k] != n;
        }
        if (!all)
            continue;
        double area = 0;
        for (size_t k = 0; k < n; ++k)
            area += corners[k].x * corners[(k + 1) % n].y - corners[(k + 1) % n].x * corners[k].y;
        if (area < 0) {
            std::reverse(corners.begin(), corners.end());
            std::reverse(flash_of.begin(), flash_of.end());
        }
        f->corners = std::move(corners);
        f->flash_of = std::move(flash_of);
        paths->erase(paths->begin() + static_cast<std::ptrdiff_t>(p));
        places->erase(places->begin() + static_cast<std::ptrdiff_t>(p));
        return true;
    }
    return false;
}

// Whether every corner turns left by more than LEAST_TURN, every edge is longer than the
// tolerance and the corners go round once (a star's corners all turn left too, but twice round).
bool strictly_convex(const figure_t& f) {
    const size_t n = f.corners.size();
    double turned = 0;
    for (size_t k = 0; k < n; ++k) {
        const pt_t a = f.corners[k], b = f.corners[(k + 1) % n], c = f.corners[(k + 2) % n];
        if (near(a, b, f.tol))
            return false;
        const double turn = std::atan2(cross(a, b, c), dot(a, b, c));
        if (turn <= LEAST_TURN)
            return false;
        turned += turn;
    }
    return turned < 3 * usrcl::math::kPi; // once round is 2 pi, twice 4 pi
}

// Whether the stroke's corners, each matched to one of the four it should have (want[k] of
// corner k), go round those four in turn, either way: its path is then that rectangle.
bool goes_round(const size_t (&want)[4]) {
    for (size_t k = 0; k < 4; ++k) {
        const size_t step = (want[(k + 1) % 4] + 4 - want[k]) % 4;
        if (step != 1 && step != 3)
            return false;
    }
    return true;
}

// The stroke of each edge among the paths left: four corners at the edge's ends moved out and
// in by the radius, in turn. Its outer side's ends are noted as the stroke has them.
bool find_strokes(std::vector<const loop_t*> paths, std::vector<size_t> places, figure_t* f) {
    const size_t n = f->corners.size();
    f->outer_from.resize(n);
    f->outer_to.resize(n);
    f->stroke_place.resize(n);
    for (size_t k = 0; k < n; ++k) {
        const pt_t a = f->corners[k], b = f->corners[(k + 1) % n];
        const double length = std::hypot(b.x - a.x, b.y - a.y);
        const pt_t out{(b.y - a.y) / length * f->radius, -(b.x - a.x) / length * f->radius};
        const pt_t want[4] = {{a.x + out.x, a.y + out.y},
                              {b.x + out.x, b.y + out.y},
                              {b.x - out.x, b.y - out.y},
                              {a.x - out.x, a.y - out.y}};
        bool found = false;
        for (size_t p = 0; p < paths.size() && !found; ++p) {
            const std::vector<pt_t> corners = line_corners(paths[p], f->tol);
            if (corners.size() != 4)
                continue;
            size_t matched[4];
            bool all = true;
            for (size_t c = 0; c < 4 && all; ++c) {
                const pt_t* hit = std::find_if(std::begin(want), std::end(want),
                                               [&](pt_t w) { return near(corners[c], w, f->tol); });
                all = hit != std::end(want);
                if (all)
                    matched[c] = static_cast<size_t>(hit - want);
            }
            if (!all || !goes_round(matched))
                continue;
            for (size_t c = 0; c < 4; ++c) {
                if (matched[c] == 0)
                    f->outer_from[k] = corners[c];
                if (matched[c] == 1)
                    f->outer_to[k] = corners[c];
            }
            f->stroke_place[k] = places[p];
            paths.erase(paths.begin() + static_cast<std::ptrdiff_t>(p));
            places.erase(places.begin() + static_cast<std::ptrdiff_t>(p));
            found = true;
        }
        if (!found)
            return false;
    }
    return paths.empty();
}

// The figure's size, for the tolerance: its largest coordinate and the radius.
double figure_size(const parts_t& parts) {
    double size = parts.diameter / 2;
    for (const pt_t& c : parts.centres)
        size = std::max({size, std::fabs(c.x), std::fabs(c.y)});
    return size;
}

// The arc round corner k, from the outer side of the edge before it to that of the edge after.
int32_t add_corner(const figure_t& f, size_t k, loop_t* loop) {
    const size_t n = f.corners.size();
    const size_t before = (k + n - 1) % n;
    const pt_t a = f.corners[before], b = f.corners[k], c = f.corners[(k + 1) % n];
    const double turn = std::atan2(cross(a, b, c), dot(a, b, c));
    return mrg2_add_arc(loop, b, f.radius, 1, f.outer_to[before], f.outer_from[k], turn);
}

// The union's loop counter-clockwise, begun as the graph merge begins it: at the part first
// among the items of those that bound it (a flash's arc, or a stroke's outer side), then the
// arcs and the outer sides in turn.
int32_t add_loop(const figure_t& f, loops_t* out) {
    const size_t n = f.corners.size();
    size_t first_flash = 0, first_stroke = 0;
    for (size_t k = 1; k < n; ++k) {
        if (f.flash_place[k] < f.flash_place[first_flash])
            first_flash = k;
        if (f.stroke_place[k] < f.stroke_place[first_stroke])
            first_stroke = k;
    }
    const bool line_first = f.stroke_place[first_stroke] < f.flash_place[first_flash];
    loop_t* loop = nullptr;
    if (const int32_t st = loops_add(out, &loop))
        return st;
    const size_t start = line_first ? first_stroke : first_flash;
    for (size_t step = 0; step < n; ++step) {
        const size_t k = (start + step) % n;
        if (!line_first)
            if (const int32_t st = add_corner(f, k, loop))
                return st;
        if (const int32_t st = mrg2_add_line(loop, f.outer_from[k], f.outer_to[k]))
            return st;
        if (line_first)
            if (const int32_t st = add_corner(f, (k + 1) % n, loop))
                return st;
    }
    loop_orient(loop);
    return ST_OK;
}

} // namespace

int32_t mrg_rounded_polygon(const shape_item_t* first, const shape_item_t* end, loops_t* out,
                            bool* built) {
    *built = false;
    parts_t parts;
    if (!sort_parts(first, end, &parts) || !(parts.diameter > 0))
        return ST_OK;
    figure_t f;
    f.radius = parts.diameter / 2;
    f.tol = PLACE_TOLERANCE * (1 + figure_size(parts));
    std::vector<const loop_t*> paths = parts.paths;
    std::vector<size_t> places = parts.path_place;
    if (!find_polygon(parts, &places, &paths, &f) || !strictly_convex(f) ||
        !(f.radius > 2 * f.tol) || !find_strokes(std::move(paths), std::move(places), &f))
        return ST_OK;
    // The arcs are centred on the flashes themselves, as the circles they come from.
    f.flash_place.resize(f.corners.size());
    for (size_t k = 0; k < f.corners.size(); ++k) {
        f.corners[k] = parts.centres[f.flash_of[k]];
        f.flash_place[k] = parts.flash_place[f.flash_of[k]];
    }
    *built = true;
    return add_loop(f, out);
}
