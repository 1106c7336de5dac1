/*
 * Turns a stored graphic item into its one-line text and back. Both entry points choose a routine
 * by kind: compact paths, point lists and dimensions have their own, while the plain kinds run
 * through templates instantiated for IntForm or RealForm, whose overloads hide the difference
 * between integer and real records. Writing builds a short body on the stack, adds it with the
 * head, and then appends strings or lists of open length. Reading allocates a record, moves a
 * cursor through it and gives the record to the item, even when the body breaks off early. A
 * writer and its reader must take the fields in the same order, because the text carries no field
 * names.
 */
#include "engine/text/gitem_text.h"

#include "engine/base/memory.h"
#include "engine/base/status.h"
#include "engine/base/text_buffer.h"
#include "engine/dimension/dim_item_text.h"
#include "engine/element/angles.h"
#include "engine/element/arc.h"
#include "engine/element/etext.h"
#include "engine/element/ielem_edit.h"
#include "engine/element/ivpath.h"
#include "engine/element/path.h"
#include "engine/items/gitem.h"
#include "engine/items/gitem_iview.h"
#include "engine/items/gitem_view.h"
#include "engine/items/ipoints_text.h"
#include "engine/items/item_text.h"
#include "engine/items/lpoint.h"
#include "engine/kernel/record_allocators.h"
#include "engine/text/cpath_text.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>
#include <initializer_list>
#include <type_traits>

namespace {

// The index of a letter is the number of its type bit: D stands at index 2 and means flag 1 << 2 =
// 4. Reordering the letters would change the meaning of texts already written.
constexpr char VERTEX_LETTERS[] = "PUDAIBJCK";
// Room for the fixed bodies: a text element's measures are the longest.
constexpr int32_t BODY_SIZE = GTXT_ETEXT_SIZE + 4 * GTXT_NUMBER_SIZE;
// Once this many characters are waiting, write_path passes them on, so its stack buffer stays
// small however long the path is.
constexpr int32_t LIST_FLUSH_AT = 944;

// The record types of the two forms, so that one writer and one reader serve both.
struct IntForm {
    using point = ipt_t;
    using line = iline_t;
    using arc = iarc_t;
    using circle = icircle_t;
    using rect = irect_t;
    using text = itext_t;
    using parray = iparray_t;
    using path = ivpath_t;
    using node = ivnode_t;
    // The separator is the text's only sign of the form, since the bodies are laid out alike.
    static constexpr char separator = '=';
};

// Must offer the same member names as IntForm, since the templates reach the records only through
// F. The records' own field names have to agree between the forms as well; the position of a text
// is the exception, bridged by position and set_position.
struct RealForm {
    using point = pt_t;
    using line = line_t;
    using arc = arc_t;
    using circle = circle_t;
    using rect = rect_t;
    using text = etext_t;
    using parray = parray_t;
    using path = epath_t;
    using node = vnode_t;
    static constexpr char separator = ':';
};

// Numbers and points of either form.
char* put_num(int32_t v, char* out) {
    return gtxt_fixed(v, out);
}
char* put_num(double v, char* out) {
    return gtxt_real(v, out);
}
char* put_pt(const ipt_t& p, const ipt_t* prev, char* out) {
    // With a previous point the text holds the step from it, without one the point in full. A
    // reader has to pass the same previous point as the writer did, or every later point shifts.
    return gtxt_ipoint(&p, prev, out);
}
char* put_pt(const pt_t& p, const pt_t* prev, char* out) {
    return gtxt_rpoint(&p, prev, out);
}
const char* get_num(const char* at, int32_t* v) {
    // A null cursor means that an earlier field failed, and it is handed on. The readers can
    // therefore chain their calls without a test after each one; the fields behind the failure are
    // left as they are.
    return at ? gtxt_read_fixed(at, v) : nullptr;
}
const char* get_num(const char* at, double* v) {
    return at ? gtxt_read_real(at, v) : nullptr;
}
const char* get_pt(const char* at, const ipt_t* prev, ipt_t* p) {
    return at ? gtxt_read_ipoint(at, prev, p) : nullptr;
}
const char* get_pt(const char* at, const pt_t* prev, pt_t* p) {
    return at ? gtxt_read_rpoint(at, prev, p) : nullptr;
}
const char* get_int(const char* at, int32_t* v) {
    return at ? gtxt_read_int(at, v) : nullptr;
}

// Ends the string again after the blank, so the buffer is a valid string at each step, and returns
// the place of that terminator for the next field to overwrite.
char* space(char* out) {
    *out++ = ' ';
    *out = '\0';
    return out;
}

char* put_angle(double radians, char* out) {
    // Records hold radians and the text holds degrees, so a quarter turn of K_PI / 2 is written as
    // 90.
    return gtxt_real(radians * 180.0 / K_PI, out);
}

const char* get_angle(const char* at, double* radians) {
    // Starts from the angle already in the record, so a null cursor converts that value to degrees
    // and back instead of storing an unset number.
    double degrees = *radians * 180.0 / K_PI;
    at = at ? gtxt_read_real(at, &degrees) : nullptr;
    *radians = degrees * K_PI / 180.0;
    return at;
}

// Text elements: the position and the measures of either form.
ipt_t position(const itext_t& t) {
    // An integer text keeps x and y as two fields, a real one keeps a point. These four functions
    // let write_text_measures and read_text serve both.
    return {t.x, t.y};
}
pt_t position(const etext_t& t) {
    return t.pos;
}
void set_position(itext_t* t, ipt_t p) {
    t->x = p.x;
    t->y = p.y;
}
void set_position(etext_t* t, pt_t p) {
    t->pos = p;
}

// Arcs rebuilt from their ends, centre and direction (a bad arc keeps radius -1). An integer
// arc whose circle reaches beyond the integer range (a damaged or foreign text) is kept as a
// bad arc: its middle point could not be held, and computing it would overflow.
void make_arc(const ipt_t& s, const ipt_t& e, const ipt_t& c, int32_t dir, iarc_t* out) {
    // The coordinates become doubles before the subtraction, because the difference of two int32
    // values can itself overflow.
    const double r = std::hypot(static_cast<double>(s.x) - c.x, static_cast<double>(s.y) - c.y);
    // The farthest coordinate the full circle can touch, plus 1 as a margin for rounding. With the
    // centre at x = 2,000,000,000, y = 0 and a radius of 200,000,000 it is 2,200,000,001, above
    // the limit of 2,147,483,647, so the arc is kept as a bad one.
    const double reach =
        std::max(std::fabs(static_cast<double>(c.x)), std::fabs(static_cast<double>(c.y))) + r +
        1.0;
    if (reach > static_cast<double>(INT32_MAX)) {
        *out = {s, s, e, c, -1, dir, 0.0, 0.0};
        return;
    }
    (void)iarc_make(s.x, s.y, e.x, e.y, c.x, c.y, dir,
                    out); // the record holds the ends with radius -1 when no arc can be made
}
void make_arc(const pt_t& s, const pt_t& e, const pt_t& c, int32_t dir, arc_t* out) {
    (void)arc_make(s, e, c, dir, out); // a degenerate arc stays a chord (radius -1)
}

// Vertices appended with the flag bit of their type.
void add_vertex(ivpath_t* path, ipt_t p, uint32_t flags) {
    (void)ivpath_vertex(path, p, flags); // out of memory is recorded as the last error
}
void add_vertex(epath_t* path, pt_t p, uint32_t flags) {
    epath_add_vertex(path, p, flags);
}
void init_path(ivpath_t* path) {
    (void)ivpath_init(path); // cannot fail: the path is set
}
void init_path(epath_t* path) {
    epath_init(path);
}

// New records of either form (null with 0x1001 recorded).
template <typename T> T* alloc_record();
// The type is deduced from the return type, and the template itself has no body, so a record type
// without a specialisation here fails to link rather than being allocated wrongly.
template <> ipt_t* alloc_record() {
    return alloc_ipt();
}
template <> pt_t* alloc_record() {
    return alloc_pt();
}
template <> iline_t* alloc_record() {
    return alloc_iline();
}
template <> line_t* alloc_record() {
    return alloc_line();
}
template <> iarc_t* alloc_record() {
    return alloc_iarc();
}
template <> arc_t* alloc_record() {
    return alloc_arc();
}
template <> icircle_t* alloc_record() {
    return alloc_icircle();
}
template <> circle_t* alloc_record() {
    return alloc_circle();
}
template <> irect_t* alloc_record() {
    return alloc_irect();
}
template <> rect_t* alloc_record() {
    return alloc_rect();
}
template <> itext_t* alloc_record() {
    return alloc_itext();
}
template <> etext_t* alloc_record() {
    return alloc_etext();
}
template <> iparray_t* alloc_record() {
    return alloc_iparray();
}
template <> parray_t* alloc_record() {
    return alloc_parray();
}
template <> ivpath_t* alloc_record() {
    return alloc_ipath();
}
template <> epath_t* alloc_record() {
    return alloc_epath();
}

// Records stored into an item as one kind of either form.
void put(gitem_t* item, ipt_t* r) {
    // The pointer type alone selects the overload, which is how read_record stores a record
    // without being told its kind or form.
    gitem_put_ipoint(item, r);
}
void put(gitem_t* item, pt_t* r) {
    gitem_put_point(item, r);
}
void put(gitem_t* item, iline_t* r) {
    gitem_put_iline(item, r);
}
void put(gitem_t* item, line_t* r) {
    gitem_put_line(item, r);
}
void put(gitem_t* item, iarc_t* r) {
    gitem_put_iarc(item, r);
}
void put(gitem_t* item, arc_t* r) {
    gitem_put_arc(item, r);
}
void put(gitem_t* item, icircle_t* r) {
    gitem_put_icircle(item, r);
}
void put(gitem_t* item, circle_t* r) {
    gitem_put_circle(item, r);
}
void put(gitem_t* item, irect_t* r) {
    gitem_put_irect(item, r);
}
void put(gitem_t* item, rect_t* r) {
    gitem_put_rect(item, r);
}
void put(gitem_t* item, itext_t* r) {
    gitem_put_itext(item, r);
}
void put(gitem_t* item, etext_t* r) {
    gitem_put_text(item, r);
}
void put(gitem_t* item, iparray_t* r) {
    gitem_put_iparray(item, r);
}
void put(gitem_t* item, parray_t* r) {
    gitem_put_parray(item, r);
}
void put(gitem_t* item, ivpath_t* r) {
    gitem_put_ivpath(item, r);
}
void put(gitem_t* item, epath_t* r) {
    gitem_put_path(item, r);
}

// ---- writing ----

template <typename F> char* write_point(const void* data, char* out) {
    return put_pt(*static_cast<const typename F::point*>(data), nullptr, out);
}

template <typename F> char* write_line(const void* data, char* out) {
    const auto& l = *static_cast<const typename F::line*>(data);
    // The start must stand first and in full, because the end is expressed relative to it.
    out = space(put_pt(l.start, nullptr, out));
    return put_pt(l.end, &l.start, out);
}

template <typename F> char* write_arc(const void* data, char* out) {
    const auto& a = *static_cast<const typename F::arc*>(data);
    // Each point leans on the one before. For start (10, 0), end (0, 10) and centre (0, 0), the
    // end is the step (-10, 10) and the centre the step (0, -10). The radius is not written, as
    // make_arc derives the arc again from these points.
    out = space(put_pt(a.start, nullptr, out));
    out = space(put_pt(a.end, &a.start, out));
    out = space(put_pt(a.centre, &a.end, out));
    return gtxt_int(a.dir, out);
}

template <typename F> char* write_circle(const void* data, char* out) {
    const auto& c = *static_cast<const typename F::circle*>(data);
    out = space(put_pt(c.centre, nullptr, out));
    out = space(put_num(c.radius, out));
    return gtxt_int(c.dir_code, out);
}

template <typename F> char* write_rect(const void* data, char* out) {
    const auto& r = *static_cast<const typename F::rect*>(data);
    out = space(put_pt(r.centre, nullptr, out));
    out = space(put_num(r.width, out));
    out = space(put_num(r.height, out));
    out = space(put_angle(r.angle, out));
    return gtxt_int(r.code, out);
}

template <typename F> char* write_text_measures(const void* data, char* out) {
    const auto& t = *static_cast<const typename F::text*>(data);
    out = put_pt(position(t), nullptr, out);
    // The five measures have one type within a form, so the braced list compiles and put_num
    // resolves to the overload of that form. read_text walks the same five in the same order.
    for (const auto v : {t.width, t.height, t.pitch, t.line_gap, t.extra})
        out = put_num(v, space(out));
    out = put_angle(t.angle, space(out));
    out = gtxt_int(t.tag, space(out));
    // The flag word travels as a signed number: 0xFFFFFFFF goes out as -1, and the cast in
    // read_text restores the same bits.
    return gtxt_int(static_cast<int32_t>(t.flags), space(out));
}

using body_writer = char* (*)(const void* data, char* out);

// Covers the kinds whose numeric body has a bounded length and so fits BODY_SIZE. Lists and paths
// are taken out by write_form beforehand; a null result means that the kind has no text form here.
template <typename F> body_writer fixed_body_writer(uint32_t kind) {
    switch (kind) {
    case GI_POINT:
        return write_point<F>;
    case GI_LINE:
        return write_line<F>;
    case GI_ARC:
        return write_arc<F>;
    case GI_CIRCLE:
        return write_circle<F>;
    case GI_RECT:
        return write_rect<F>;
    case GI_TEXT:
        return write_text_measures<F>;
    default:
        return nullptr;
    }
}

template <typename F> int32_t write_text_strings(const void* data, tbuf_t* out) {
    const auto& t = *static_cast<const typename F::text*>(data);
    return gtxt_strings3(out, t.name, t.text, t.alt_text);
}

template <typename F> int32_t write_parray(const gitem_t* item, tbuf_t* out) {
    const auto& a = *static_cast<const typename F::parray*>(item->data);
    // A record without a point array is written with count 0, whatever its count field says, so
    // the head of the list never announces points that do not follow.
    const int32_t count = a.pts ? a.count : 0;
    char body[3 * GTXT_NUMBER_SIZE];
    char* at = gtxt_int(count, body);
    at = gtxt_int(a.code, space(at));
    std::strcpy(space(at), "$");
    const int32_t status = gtxt_head(GI_PARRAY, F::separator, item, body, out);
    if (status)
        return status;
    // The branch has to be settled at compile time: the two list writers take different point
    // types, and the call for the other form would not compile.
    if constexpr (std::is_same_v<F, IntForm>)
        return gtxt_ipoints(a.pts, count, out);
    else
        return gtxt_rpoints(a.pts, count, out);
}

template <typename F> int32_t write_path(const gitem_t* item, tbuf_t* out) {
    const auto& path = *static_cast<const typename F::path*>(item->data);
    // A vertex is only begun with fewer than LIST_FLUSH_AT characters waiting, so one letter and
    // one point more still fit behind them.
    char work[LIST_FLUSH_AT + GTXT_POINT_SIZE + 2];
    char* at = gtxt_int(path.count, work);
    std::strcpy(space(at), "$");
    int32_t status = gtxt_head(GI_PATH, F::separator, item, work, out);
    // The buffer can be reused for vertices at this point because gtxt_head has already taken the
    // count and the "$" from it.
    at = work;
    for (const typename F::node* v = path.head; v && !status; v = v->next) {
        if (v->flags & 0x80000000u)
            continue; // removed (IV_HIDDEN, VTX_REMOVED)
        // Finds the lowest type bit set: flags 0x6 give type 1 and the letter U. Any further type
        // bits are not written, so after reading back the vertex has that single bit.
        int type = 0;
        while (type <= 8 && !(v->flags & (1u << type)))
            ++type;
        *at++ = type <= 8 ? VERTEX_LETTERS[type] : ' ';
        at = put_pt(v->pt, nullptr, at);
        if (at - work >= LIST_FLUSH_AT) {
            // The length is passed explicitly, so whatever an earlier round left behind the
            // current end is not sent.
            status = tbuf_add_n(out, work, static_cast<int32_t>(at - work));
            at = work;
        }
    }
    // Sends what remains below the flush limit. After an error nothing more is added and the first
    // status is returned.
    return status ? status : tbuf_add_n(out, work, static_cast<int32_t>(at - work));
}

template <typename F> int32_t write_form(const gitem_t* item, tbuf_t* out) {
    const uint32_t kind = gitem_kind(item->code);
    if (kind == GI_PARRAY)
        return write_parray<F>(item, out);
    if (kind == GI_PATH)
        return write_path<F>(item, out);
    const body_writer writer = fixed_body_writer<F>(kind);
    // Returning before gtxt_head keeps the buffer empty for a kind without text form, instead of
    // leaving a head with no body.
    if (!writer)
        return ST_OK;
    char body[BODY_SIZE];
    writer(item->data, body);
    const int32_t status = gtxt_head(static_cast<int32_t>(kind), F::separator, item, body, out);
    // Only a text element has more to come: its strings have no fixed limit, so they go straight
    // to the output buffer and must follow the measures.
    if (status || kind != GI_TEXT)
        return status;
    return write_text_strings<F>(item->data, out);
}

// The compact path is one record for both forms, so it is always written in the integer form
// (the real form of the text carries no path).
int32_t write_cpath(const gitem_t* item, tbuf_t* out) {
    // The real bit is cleared in a copy, since the head is made from the item's code and the
    // caller's item has to keep its own form.
    gitem_t integer = *item;
    integer.code &= ~GITEM_REAL;
    const int32_t status = gtxt_head(GI_IPATH, '=', &integer, "", out);
    return status ? status : cpath_to_text(static_cast<const ipath_t*>(item->data), out);
}

// ---- reading ----

template <typename F> const char* read_point(const char* at, typename F::point* p) {
    return get_pt(at, nullptr, p);
}

template <typename F> const char* read_line(const char* at, typename F::line* l) {
    at = get_pt(at, nullptr, &l->start);
    // The end is resolved against the start just read, so the two calls cannot be swapped.
    return get_pt(at, &l->start, &l->end);
}

template <typename F> const char* read_arc(const char* at, typename F::arc* a) {
    // The points begin at zero because make_arc runs even when the text breaks off; fields that
    // were never reached then have a defined value.
    typename F::point s{}, e{}, c{};
    int32_t dir = 0;
    at = get_pt(at, nullptr, &s);
    at = get_pt(at, &s, &e);
    at = get_pt(at, &e, &c);
    at = get_int(at, &dir);
    make_arc(s, e, c, dir, a);
    return at;
}

template <typename F> const char* read_circle(const char* at, typename F::circle* c) {
    at = get_pt(at, nullptr, &c->centre);
    at = get_num(at, &c->radius);
    return get_int(at, &c->dir_code);
}

template <typename F> const char* read_rect(const char* at, typename F::rect* r) {
    at = get_pt(at, nullptr, &r->centre);
    at = get_num(at, &r->width);
    at = get_num(at, &r->height);
    at = get_angle(at, &r->angle);
    return get_int(at, &r->code);
}

template <typename F> const char* read_text(const char* at, typename F::text* t) {
    typename F::point p{};
    at = get_pt(at, nullptr, &p);
    set_position(t, p);
    for (auto* v : {&t->width, &t->height, &t->pitch, &t->line_gap, &t->extra})
        at = get_num(at, v);
    at = get_angle(at, &t->angle);
    at = get_int(at, &t->tag);
    int32_t flags = static_cast<int32_t>(t->flags);
    at = get_int(at, &flags);
    t->flags = static_cast<uint32_t>(flags);
    // When a measure is missing the strings are not attempted, yet the record with the measures
    // read so far is still stored by read_record.
    if (!at)
        return nullptr;
    char* name = nullptr;
    at = gtxt_read_strings3(at, &name, &t->text, &t->alt_text);
    // The name is read into a block of its own and copied into the field of the record, so the
    // block is released here. The other two strings are read directly into the record and stay
    // with it.
    gtxt_copy_name(name, t->name);
    mem_release(name);
    return at;
}

template <typename F> const char* read_parray(const char* at, typename F::parray* a) {
    at = get_int(at, &a->count);
    at = get_int(at, &a->code);
    at = at ? std::strchr(at, '$') : nullptr;
    if (!at) {
        // Without the "$" no points follow, so a count that was already read is taken back;
        // otherwise the record would claim points it does not have.
        a->count = 0;
        return nullptr;
    }
    if constexpr (std::is_same_v<F, IntForm>)
        return gtxt_read_ipoints(at + 1, a);
    else
        return gtxt_read_rpoints(at + 1, a);
}

// Vertices until the count, a character that is no vertex letter, or a point that fails.
template <typename F> const char* read_path(const char* at, typename F::path* path) {
    // The path is set up before the first possible return, because read_record stores it even when
    // the count or the "$" is missing.
    init_path(path);
    int32_t count = 0;
    at = get_int(at, &count);
    at = at ? std::strchr(at, '$') : nullptr;
    if (!at)
        return nullptr;
    ++at;
    typename F::point prev{};
    // The count is only an upper limit. A count of 5 before three vertices gives a path of three,
    // as the end of the text stops the loop, and a count of 0 or less gives an empty path.
    for (int32_t i = 0; i < count; ++i) {
        at = gtxt_skip_blanks(at);
        // The end of the text is tested first, because strchr also finds the terminating zero of
        // the letters and would return it as a tenth letter.
        const char* letter = *at ? std::strchr(VERTEX_LETTERS, *at) : nullptr;
        if (!letter)
            break;
        typename F::point p{};
        // The first vertex has nothing before it; later ones get their predecessor, so a point
        // given as a step can be resolved as well as one in full.
        const char* next = get_pt(at + 1, i > 0 ? &prev : nullptr, &p);
        if (!next)
            break;
        // The reverse of the search in write_path: A stands at index 3 and sets the flag 1 << 3 =
        // 8.
        add_vertex(path, p, 1u << (letter - VERTEX_LETTERS));
        prev = p;
        at = next;
    }
    return at;
}

// Allocates the record of one kind, reads it and stores it in the item.
template <typename Record, typename Reader>
int32_t read_record(const char* body, gitem_t* item, Reader reader) {
    Record* rec = alloc_record<Record>();
    if (!rec)
        return err_raise(ST_NO_MEMORY);
    // The reader's result is not looked at: a damaged body still yields a record with the fields
    // read before the fault, and the status stays ST_OK. After put the record belongs to the item,
    // so it is not freed here.
    reader(body, rec);
    put(item, rec);
    return ST_OK;
}

template <typename F> int32_t read_form(uint32_t kind, const char* body, gitem_t* item) {
    switch (kind) {
    case GI_POINT:
        // The record type is named and the reader deduced. Both must come from the same form F, or
        // the reader's parameter would not match the record.
        return read_record<typename F::point>(body, item, read_point<F>);
    case GI_LINE:
        return read_record<typename F::line>(body, item, read_line<F>);
    case GI_ARC:
        return read_record<typename F::arc>(body, item, read_arc<F>);
    case GI_CIRCLE:
        return read_record<typename F::circle>(body, item, read_circle<F>);
    case GI_RECT:
        return read_record<typename F::rect>(body, item, read_rect<F>);
    case GI_TEXT:
        return read_record<typename F::text>(body, item, read_text<F>);
    case GI_PARRAY:
        return read_record<typename F::parray>(body, item, read_parray<F>);
    case GI_PATH:
        return read_record<typename F::path>(body, item, read_path<F>);
    default:
        return ST_OK;
    }
}

} // namespace

int32_t gitem_to_text(gitem_t* item, tbuf_t* out) {
    // The buffer is emptied before the item is examined, so a null item or one without data cannot
    // leave the text of an earlier call behind.
    if (!out)
        return err_raise(ST_BAD_ARG);
    (void)tbuf_reset(out); // checked above
    if (!item || !item->data)
        return ST_OK;
    switch (gitem_kind(item->code)) {
    // These kinds are settled before the real bit is tested, as each has one writer for whatever
    // form the item holds.
    case GI_IPATH:
        return write_cpath(item, out);
    case GI_IPOINTS:
        return ipoints_write(static_cast<const ipoints_t*>(item->data), out, item->code);
    case GI_NPOINT:
        return lpoint_to_text(item, out);
    case GI_DIM:
        return dim_to_text(item, out);
    default:
        if (item->code & GITEM_REAL)
            return write_form<RealForm>(item, out);
        return write_form<IntForm>(item, out);
    }
}

int32_t gitem_from_text(const char* text, gitem_t* item) {
    if (!item)
        return ST_OK;
    gitem_init(item);
    int32_t kind = 0;
    uint32_t flags = 0;
    int32_t real = 0;
    const char* body = gtxt_read_head(text, &kind, &flags, &real);
    if (!body)
        return ST_OK;
    int32_t status = ST_OK;
    if (kind == static_cast<int32_t>(GI_IPATH)) {
        // A compact path has only the "=" form. With ":" the body is passed over and the item
        // receives just the flag bits.
        if (!real)
            status = cpath_from_text(body, item);
    } else if (kind == static_cast<int32_t>(GI_IPOINTS)) {
        // Unlike its neighbours this reader is given the whole text, head included, and not the
        // body.
        status = ipoints_read(text, item);
    } else if (kind == static_cast<int32_t>(GI_NPOINT)) {
        status = lpoint_from_text(body, item);
    } else if (kind == static_cast<int32_t>(GI_DIM)) {
        status = dim_from_text(body, item);
    } else if (kind >= 1 && kind <= static_cast<int32_t>(GI_PATH)) {
        // The range test comes before the cast, since a negative kind would turn into a large
        // unsigned number.
        const auto k = static_cast<uint32_t>(kind);
        status = real ? read_form<RealForm>(k, body, item) : read_form<IntForm>(k, body, item);
    }
    // Added with "or" so that the kind set when the record was stored survives. This also happens
    // after a failed read, so the flags of the head are kept in that case too.
    item->code |= flags;
    return status;
}
