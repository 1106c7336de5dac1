#include "engine/element/elem_new.h"

#include "engine/base/strings.h"
#include "engine/element/arc.h"
#include "engine/element/elem_copy.h"
#include "engine/element/record_alloc.h"

#include <cmath>

namespace {

int32_t append(elist_t* list, uint32_t kind, void* rec, enode_t** out) {
    return record_append(list, kind, rec, out, elem_free_data);
}

// Per axis: the lower value plus half the span, so that the centre is exact for either order.
double span_centre(double a, double b) {
    double lo = std::fmin(a, b);
    return lo + (std::fmax(a, b) - lo) / 2;
}

} // namespace

int32_t elem_set_point(elem_t* e, double x, double y) {
    if (!e)
        return kern_err_raise(ST_BAD_ARG);
    return record_bind(e, ELEM_POINT, record_new(pt_t{x, y}));
}

line_t* line_new(double x1, double y1, double x2, double y2) {
    return record_new(line_t{{x1, y1}, {x2, y2}});
}

int32_t elem_set_line(elem_t* e, double x1, double y1, double x2, double y2) {
    return record_bind(e, ELEM_LINE, line_new(x1, y1, x2, y2));
}

int32_t elist_add_line(elist_t* list, double x1, double y1, double x2, double y2, enode_t** out) {
    return append(list, ELEM_LINE, line_new(x1, y1, x2, y2), out);
}

int32_t elem_set_arc(elem_t* e, const arc_t* arc) {
    if (!(arc->radius >= 0)) // negative or not a number
        return elem_set_line(e, arc->start.x, arc->start.y, arc->end.x, arc->end.y);
    return record_bind(e, ELEM_ARC, record_new(*arc));
}

arc_t* arc_new_3pts(pt_t start, pt_t mid, pt_t end) {
    arc_t* a = record_alloc<arc_t>();
    if (!a)
        return nullptr;
    if (arc_from_3pts(start, mid, end, a) != ST_OK) {
        a->start = start;
        a->mid = mid;
        a->end = end;
        a->radius = -1;
    }
    return a;
}

int32_t elem_set_arc_3pts(elem_t* e, pt_t start, pt_t mid, pt_t end) {
    return record_bind(e, ELEM_ARC, arc_new_3pts(start, mid, end));
}

int32_t elist_add_arc_3pts(elist_t* list, pt_t start, pt_t mid, pt_t end, enode_t** out) {
    return append(list, ELEM_ARC, arc_new_3pts(start, mid, end), out);
}

arc_t* arc_new_cse(pt_t start, pt_t end, pt_t centre, int32_t dir) {
    arc_t* a = record_alloc<arc_t>();
    if (!a)
        return nullptr;
    if (arc_make(start, end, centre, dir, a) != ST_OK) {
        a->start = start;
        a->mid = {span_centre(start.x, end.x), span_centre(start.y, end.y)};
        a->end = end;
        a->radius = -1;
    }
    return a;
}

int32_t elem_set_arc_cse(elem_t* e, pt_t start, pt_t end, pt_t centre, int32_t dir) {
    return record_bind(e, ELEM_ARC, arc_new_cse(start, end, centre, dir));
}

circle_t* circle_new(int32_t code, double cx, double cy, double r) {
    return coded_record_new(code, circle_t{code, {cx, cy}, r});
}

int32_t elem_set_circle(elem_t* e, int32_t code, double cx, double cy, double r) {
    return record_bind(e, ELEM_CIRCLE, circle_new(code, cx, cy, r));
}

rect_t* rect_new(int32_t code, double cx, double cy, double width, double height, double angle) {
    return coded_record_new(code, rect_t{code, {cx, cy}, width, height, angle});
}

rect_t* rect_new_corner(int32_t code, double x, double y, double width, double height,
                        double angle) {
    return rect_new(code, x + width / 2, y + height / 2, width, height, angle);
}

rect_t* rect_new_span(int32_t code, double x1, double y1, double x2, double y2) {
    return rect_new(code, span_centre(x1, x2), span_centre(y1, y2), std::fabs(x2 - x1),
                    std::fabs(y2 - y1), 0);
}

rect_t* rect7_new(int32_t code, double cx, double cy, double width, double height, double angle) {
    return rect_new(code, cx, cy, width, height, angle);
}

int32_t elem_set_rect(elem_t* e, int32_t code, double cx, double cy, double width, double height,
                      double angle) {
    return record_bind(e, ELEM_RECT, rect_new(code, cx, cy, width, height, angle));
}

int32_t elem_set_rect_corner(elem_t* e, int32_t code, double x, double y, double width,
                             double height, double angle) {
    return record_bind(e, ELEM_RECT, rect_new_corner(code, x, y, width, height, angle));
}

int32_t elem_set_rect_span(elem_t* e, int32_t code, double x1, double y1, double x2, double y2) {
    return record_bind(e, ELEM_RECT, rect_new_span(code, x1, y1, x2, y2));
}

int32_t elem_set_rect7(elem_t* e, int32_t code, double cx, double cy, double width, double height,
                       double angle) {
    return record_bind(e, ELEM_RECT2, rect7_new(code, cx, cy, width, height, angle));
}

parray_t* parray_new(int32_t code, int32_t count, const pt_t* pts) {
    return coded_points_record_new<parray_t>(code, count, pts);
}

int32_t elem_set_parray(elem_t* e, int32_t code, int32_t count, const pt_t* pts) {
    return record_bind(e, ELEM_PARRAY, parray_new(code, count, pts));
}

int32_t elist_add_parray(elist_t* list, int32_t code, int32_t count, const pt_t* pts,
                         enode_t** out) {
    return append(list, ELEM_PARRAY, parray_new(code, count, pts), out);
}

plist_t* plist_new(int32_t count, const pt_t* pts) {
    return points_record_new<plist_t>(count, pts);
}

int32_t elem_set_plist(elem_t* e, int32_t count, const pt_t* pts) {
    return record_bind(e, ELEM_PLIST, plist_new(count, pts));
}

int32_t elist_add_plist(elist_t* list, int32_t count, const pt_t* pts, enode_t** out) {
    return append(list, ELEM_PLIST, plist_new(count, pts), out);
}

mark_t* mark_new(double x, double y, double size, double angle, const char* text) {
    return text_record_new(mark_t{{x, y}, size, angle, nullptr}, text);
}

int32_t elem_set_mark(elem_t* e, double x, double y, double size, double angle, const char* text) {
    return record_bind(e, ELEM_MARK, mark_new(x, y, size, angle, text));
}

box_t* box_new(double x1, double y1, double x2, double y2) {
    return record_new(box_t{x1, y1, x2, y2});
}

int32_t elem_set_box(elem_t* e, double x1, double y1, double x2, double y2) {
    return record_bind(e, ELEM_BOX, box_new(x1, y1, x2, y2));
}

int32_t elist_add_box(elist_t* list, double x1, double y1, double x2, double y2, enode_t** out) {
    return append(list, ELEM_BOX, box_new(x1, y1, x2, y2), out);
}

etext_t* etext_new(double x, double y, double width, double height, double pitch, double line_gap,
                   double angle, const char* text, const char* name, int32_t tag, uint32_t flags) {
    etext_t* t = record_alloc<etext_t>();
    if (!t)
        return nullptr;
    (void)etext_init(t); // cannot fail: the record is set
    t->pos = {x, y};
    t->width = width;
    t->height = height;
    t->pitch = pitch;
    t->line_gap = line_gap;
    t->angle = angle;
    t->text = str_dup(text);
    (void)etext_set_name(t, name); // cannot fail: the record is set
    t->tag = tag;
    t->flags = flags;
    return t;
}

int32_t elem_set_etext(elem_t* e, double x, double y, double width, double height, double pitch,
                       double line_gap, double angle, const char* text, const char* name,
                       int32_t tag, uint32_t flags) {
    return record_bind(
        e, ELEM_TEXT,
        etext_new(x, y, width, height, pitch, line_gap, angle, text, name, tag, flags));
}

int32_t elist_add_etext(elist_t* list, double x, double y, double width, double height,
                        double pitch, double line_gap, double angle, const char* text,
                        const char* name, int32_t tag, uint32_t flags, enode_t** out) {
    return append(list, ELEM_TEXT,
                  etext_new(x, y, width, height, pitch, line_gap, angle, text, name, tag, flags),
                  out);
}

int32_t elem_set_rec17(elem_t* e, const ellarc_t* rec) {
    return record_bind(e, ELEM_ELLARC, record_new(*rec));
}
