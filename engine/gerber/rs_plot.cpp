#include "engine/gerber/rs_plot.h"

#include "engine/base/status.h"
#include "engine/element/arc.h"
#include "engine/element/elem_copy.h"
#include "engine/element/elem_ends.h"
#include "engine/element/elem_move.h"
#include "engine/element/seg_pool.h"
#include "engine/gerber/rs_ctx.h"
#include "engine/gerber/rs_quadrant_arc.h"
#include "engine/gerber/rs_region.h"
#include "engine/items/gitem.h"
#include "engine/items/gitem_loops.h"
#include "engine/kernel/arc_radius_repair.h"
#include "engine/layers/apt_list.h"

#include <cmath>
#include <cstdio>

namespace {

constexpr int32_t kMaxPathParts = 10001;

double dist(pt_t a, pt_t b) {
    return std::hypot(a.x - b.x, a.y - b.y);
}

bool same_point(pt_t a, pt_t b, double tol) {
    return std::fabs(a.x - b.x) < tol && std::fabs(a.y - b.y) < tol;
}

bool is_full_circle(const elem_t* e) {
    if (elem_kind(e->flags) == ELEM_CIRCLE)
        return true;
    if (elem_kind(e->flags) != ELEM_ARC)
        return false;
    const auto* arc = static_cast<const arc_t*>(e->data);
    return same_point(arc->start, arc->end, 1e-6);
}

// Whether the aperture a draw would use has been defined; a reader without an aperture set
// cannot tell and takes it as defined.
bool aperture_defined(const rs_ctx_t* ctx) {
    if (!ctx->aperture_set)
        return true;
    const int32_t code =
        ctx->cur_aperture == RS_NO_APERTURE ? ctx->default_aperture : ctx->cur_aperture;
    apt_node_t* node = nullptr;
    return apt_list_find(ctx->aperture_set, code, &node) == 0 && node;
}

// A draw goes on as a moved copy when the offset moves it; without a shift the element goes on
// as it is, save an arc without a sound radius, which the copy turns into its chord.
bool needs_moved_copy(const rs_ctx_t* ctx, const elem_t& e) {
    if (ctx->offset_x != 0 || ctx->offset_y != 0)
        return true;
    return elem_kind(e.flags) == ELEM_ARC && !(static_cast<const arc_t*>(e.data)->radius >= 0);
}

int32_t put_line(rs_ctx_t* ctx, pt_t a, pt_t b) {
    line_t line{a, b};
    const elem_t e{ELEM_LINE, &line};
    return rs_put_element(ctx, &e);
}

double arc_height(const arc_t& arc) {
    const pt_t chord_mid{(arc.start.x + arc.end.x) / 2, (arc.start.y + arc.end.y) / 2};
    return dist(chord_mid, arc.mid);
}

// An arc from start to end about the centre (millimetres) after the reader's checks; a line
// when no sound arc results.
int32_t put_arc(rs_ctx_t* ctx, pt_t s, pt_t e, pt_t c, int32_t dir) {
    arc_t arc{};
    if (arc_make(s, e, c, dir, &arc) || arc.radius <= 0)
        return put_line(ctx, s, e);
    if (ctx->region_flag != 0 && !ctx->arcs_as_given) {
        const double d1 = dist(s, c);
        const double d2 = dist(e, c);
        if (std::fabs(d1 - d2) >= ctx->coord_unit_mm + 1e-6) {
            arc_fix_radii(&arc);
            if (arc.radius <= 0)
                return put_line(ctx, s, e);
        }
        const bool closed = same_point(s, e, 1e-6);
        if (!closed && std::fabs(d1 - d2) >= 1e-6 &&
            arc_height(arc) < rs_flat_tolerance(ctx->format.decimals, ctx->format.inch))
            return put_line(ctx, s, e);
    }
    if (ctx->format.flatten && !same_point(s, e, 1e-6)) {
        const double h = std::round(arc_height(arc) * 1e6);
        if (h <= ctx->format.flatten_limit)
            return put_line(ctx, s, e);
    }
    const elem_t element{ELEM_ARC, &arc};
    return rs_put_element(ctx, &element);
}

// The status of the element handed on (no memory); the current point moves in any case.
int32_t plot(rs_ctx_t* ctx, const rs_plot_t& p) {
    double x0 = 0;
    double y0 = 0;
    rs_pos_get(&ctx->pos, &x0, &y0);
    const double f = ctx->unit_to_mm;
    const pt_t start{x0 * f, y0 * f};
    const pt_t end{p.x * f, p.y * f};
    const bool circular = ctx->ipol_mode == 2 || ctx->ipol_mode == 3;
    int32_t status = 0;
    if (ctx->operation == 3) {
        pt_t at = end;
        const elem_t e{ELEM_POINT, &at};
        status = rs_put_element(ctx, &e);
    } else if (ctx->operation == 1) {
        if (ctx->region_flag == 0)
            rs_region_track(ctx, start, end);
        if (!circular) {
            status = put_line(ctx, start, end);
        } else {
            const int32_t dir = ctx->ipol_mode == 2 ? -1 : 1;
            const double i = p.i * f;
            const double j = p.j * f;
            const double step = ctx->coord_unit_mm;
            pt_t centre{start.x + i, start.y + j};
            if (ctx->quadrant_mode != 0 && !ctx->quadrant_stated)
                centre = rs_unstated_quadrant_centre(start, end, i, j, dir, step);
            // Without a centre (a zero-length arc, or one that fits no quarter) it is a draw.
            const bool has_centre =
                ctx->quadrant_mode != 0 || rs_quadrant_centre(start, end, i, j, dir, step, &centre);
            if (has_centre)
                status = put_arc(ctx, start, end, centre, dir);
            else
                status = put_line(ctx, start, end);
        }
    }
    rs_pos_set(&ctx->pos, p.x, p.y);
    return status;
}

void apply_g(rs_ctx_t* ctx, const rs_words_t& w) {
    if (w.g.absent) {
        if (w.i.absent && w.j.absent)
            ctx->ipol_mode = 1;
        else if (ctx->ipol_mode != 2 && ctx->ipol_mode != 3 && ctx->last_circular > 0)
            ctx->ipol_mode = ctx->last_circular;
        return;
    }
    switch (w.g.value) {
    case 1:
        ctx->ipol_mode = 1;
        break;
    case 2:
    case 3:
        ctx->ipol_mode = w.g.value;
        ctx->last_circular = w.g.value;
        break;
    case 36:
        ctx->region_flag = 0;
        break;
    case 37:
        ctx->region_flag = 1;
        break;
    case 74:
        ctx->quadrant_mode = 0;
        ctx->quadrant_stated = 1;
        break;
    case 75:
        ctx->quadrant_mode = 1;
        ctx->quadrant_stated = 1;
        break;
    default:
        break;
    }
}

} // namespace

double rs_flat_tolerance(int32_t decimals, int32_t inch) {
    double tol = 1e-6;
    switch (decimals) {
    case 1:
        tol = 0.04;
        break;
    case 2:
        tol = 0.004;
        break;
    case 3:
        tol = 0.0004;
        break;
    case 4:
        tol = 0.00004;
        break;
    case 5:
        tol = 4e-6;
        break;
    default:
        break;
    }
    return inch == GBR_UNIT_INCH ? tol * 10 : tol;
}

int32_t rs_exec_data_block(rs_ctx_t* ctx, char* text) {
    rs_words_t w;
    if (int32_t status = rs_parse_words(ctx, text, &w))
        return status;
    if (!w.g.absent && w.g.value == 4)
        return RS_STOPPED;
    const int32_t region_before = ctx->region_flag;
    apply_g(ctx, w);
    if (region_before == 0 && ctx->region_flag == 1) {
        // Both run: the contour is closed and the region handed on even when one fails.
        const int32_t closed = rs_region_close_contour(ctx);
        const int32_t flushed = rs_region_flush(ctx);
        if (const int32_t status = closed ? closed : flushed)
            return status;
    }
    rs_plot_t p{0, 1, 0, 0, 0, 0};
    bool selected = false;
    if (!w.d.absent) {
        const int32_t d = w.d.value;
        if (d >= 1 && d <= 3) {
            ctx->operation = d;
        } else if (d >= ctx->first_aperture_code) {
            p.aperture = d;
            ctx->cur_aperture = d;
            selected = true;
        } else if (d >= 4) {
            char text_d[32];
            std::snprintf(text_d, sizeof text_d, "D%d", d);
            rs_add_message(ctx, RS_MSG_BAD_DCODE, text_d);
        }
    }
    rs_block_point(ctx, &w, &p);
    rs_block_offsets(&w, &p);
    const bool d_plots = !w.d.absent && w.d.value >= 1 && w.d.value <= 3;
    p.nothing = w.x.absent && w.y.absent && w.i.absent && w.j.absent && !d_plots;
    const int32_t status = p.nothing ? 0 : plot(ctx, p);
    if (selected && ctx->operation == 3)
        ctx->operation = 2;
    return status;
}

int32_t rs_put_element(rs_ctx_t* ctx, const elem_t* element) {
    elem_t e = *element;
    pt_t point{};
    if (elem_kind(e.flags) == ELEM_LINE) {
        const auto* line = static_cast<const line_t*>(e.data);
        // Inside a region a draw of a micrometre still joins its neighbours: dropping it would
        // cut the contour in two.
        if (ctx->region_flag != 0 && same_point(line->start, line->end, 1e-6)) {
            const int32_t rule = ctx->format.zero_draw;
            if (rule == 0)
                return 0;
            if (rule == 1) {
                // The aperture imaged at the point; an aperture never defined images nothing
                // (text that merely reads like a draw, "File: board.GD1", makes such draws).
                if (!aperture_defined(ctx))
                    return 0;
                point = line->start;
                e = elem_t{ELEM_POINT, &point};
            }
        }
    }
    elem_t moved{};
    if (!ctx->no_offset && needs_moved_copy(ctx, e)) {
        if (int32_t status = elem_copy(e.flags, e.data, &moved))
            return status;
        elem_move(&moved, ctx->offset_x, ctx->offset_y);
        e = moved;
    }
    if (ctx->cur_aperture == RS_NO_APERTURE)
        ctx->cur_aperture = ctx->default_aperture;
    int32_t status = 0;
    if (ctx->region_flag == 0 && !ctx->region_bypass)
        status = rs_region_add(ctx, ctx->cur_aperture, &e);
    else if (ctx->direct_elements)
        rs_sink_element(ctx, ctx->cur_aperture, &e);
    else
        status = rs_draw_add(ctx, ctx->cur_aperture, &e);
    if (moved.data)
        elem_free_data(moved.flags, moved.data);
    return status;
}

void rs_sink_element(rs_ctx_t* ctx, int32_t aperture, const elem_t* element) {
    if (ctx->plot_callback) {
        gitem_t object;
        (void)gitem_from_elem_any(&object, element); // only no memory, which the command reports
        rs_sink_rec_t rec{ctx, aperture, nullptr, &object, ctx->user_data, nullptr};
        ctx->plot_callback(&rec);
        gitem_clear(&object);
    } else if (ctx->element_hook) {
        rs_sink_rec_t rec{ctx, aperture, element, nullptr, ctx->user_data, nullptr};
        ctx->element_hook(&rec);
    }
}

int32_t rs_draw_add(rs_ctx_t* ctx, int32_t aperture, const elem_t* element) {
    rs_draw_state_t& draw = ctx->draw_state;
    const uint32_t kind = elem_kind(element->flags);
    const bool can_join = (kind == ELEM_LINE || kind == ELEM_ARC) && !is_full_circle(element);
    if (draw.path.count > 0) {
        bool continues = false;
        if (can_join && aperture == draw.aperture && draw.path.count < kMaxPathParts) {
            pt_t end{};
            pt_t start{};
            (void)elem_end(draw.path.tail->elem->flags, draw.path.tail->elem->data,
                           &end);                                    // an unknown kind gives (0, 0)
            (void)elem_start(element->flags, element->data, &start); // an unknown kind gives (0, 0)
            continues = same_point(start, end, 1e-6);
        }
        if (continues)
            return seg_pool_add(ctx->region.pool, &draw.path, element, nullptr);
        rs_draw_flush(ctx);
    }
    ctx->object_aperture = aperture;
    if (!can_join) {
        rs_sink_element(ctx, aperture, element);
        return 0;
    }
    draw.aperture = aperture;
    // The segments of drawn lines come from the load's pool and go back to it on flush: a track
    // of many draws allocates nothing per draw.
    return seg_pool_add(ctx->region.pool, &draw.path, element, nullptr);
}

void rs_draw_flush(rs_ctx_t* ctx) {
    rs_draw_state_t& draw = ctx->draw_state;
    if (draw.path.count == 0)
        return;
    if (draw.path.count == 1) {
        rs_sink_element(ctx, draw.aperture, draw.path.head->elem);
    } else if (ctx->plot_callback) {
        gitem_t object;
        (void)gitem_from_loop(&object, &draw.path); // only no memory, which the command reports
        rs_sink_rec_t rec{ctx, draw.aperture, nullptr, &object, ctx->user_data, nullptr};
        ctx->plot_callback(&rec);
        gitem_clear(&object);
    } else {
        for (seg_t* s = draw.path.head; s; s = s->next)
            rs_sink_element(ctx, draw.aperture, s->elem);
    }
    seg_pool_give_loop(ctx->region.pool, &draw.path);
}

void rs_draw_discard(rs_ctx_t* ctx) {
    seg_pool_give_loop(ctx->region.pool, &ctx->draw_state.path);
}
