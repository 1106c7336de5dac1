/*
 * Writes a dimension item as one line of text and reads such a line back. Writers and readers go
 * through the same fields in the same order, so a field added to one side needs its counterpart at
 * the same place on the other. Numbers are gathered in a stack buffer and flushed before a string
 * or text element follows. Readers hand on the position after their field, or null once one has
 * failed.
 */
#include "engine/dimension/dim_item_text.h"

#include "engine/base/memory.h"
#include "engine/base/status.h"
#include "engine/base/text_buffer.h"
#include "engine/dimension/dim_item.h"
#include "engine/items/item_text.h"
#include "engine/items/kitem.h"

#include <cctype>
#include <cstring>
#include <initializer_list>

namespace {

// Every number of the body is followed by one blank.
char* put_int(int32_t v, char* out) {
    out = gtxt_int(v, out);
    *out++ = ' ';
    *out = '\0';
    // The next number starts at this end and overwrites the terminator, so the buffer is a
    // complete string after every call.
    return out;
}

char* put_real(double v, char* out) {
    out = gtxt_real(v, out);
    *out++ = ' ';
    *out = '\0';
    return out;
}

char* put_point(const pt_t& p, char* out) {
    out = gtxt_rpoint(&p, nullptr, out);
    *out++ = ' ';
    *out = '\0';
    return out;
}

// Room for the longest run of numbers written in one go (the style's eleven).
constexpr int32_t kNumbersSize = 12 * (GTXT_NUMBER_SIZE + 1);

int32_t write_style(const dim_style_t& s, tbuf_t* out) {
    char buf[kNumbersSize];
    // The flags travel as a signed number: 0x80000000 goes out as -2147483648, and read_flags
    // casts it back to the same bits.
    char* at = put_int(static_cast<int32_t>(s.flags), buf);
    for (double v : {s.arrow_len, s.text_gap, s.ext_gap, s.ext_over, s.outside_ext})
        at = put_real(v, at);
    at = put_int(s.filled_arrows, at);
    at = put_real(s.arrow_angle, at);
    for (int32_t v : {s.unit, s.decimals, s.keep_zeros})
        at = put_int(v, at);
    int32_t status = tbuf_add(out, buf);
    if (status == ST_OK)
        status = gtxt_string1(out, s.text);
    return status == ST_OK ? gtxt_etext(out, &s.text_elem) : status;
}

int32_t write_tol(const dim_tol_style_t& t, tbuf_t* out) {
    char buf[kNumbersSize];
    char* at = put_int(static_cast<int32_t>(t.flags), buf);
    at = put_int(t.mode, at);
    at = put_real(t.pair_percent, at);
    put_real(t.sym_percent, at);
    int32_t status = tbuf_add(out, buf);
    // The status test inside the loops lets the first failure skip everything after it.
    for (const etext_t* e : {&t.pair_elem, &t.sym_elem})
        if (status == ST_OK)
            status = gtxt_etext(out, e);
    for (const char* s : {t.upper, t.lower, t.sym_text})
        if (status == ST_OK)
            status = gtxt_string1(out, s);
    if (status != ST_OK)
        return status;
    // The first run of numbers is already in the output, so the buffer is filled again from its
    // start.
    at = put_real(t.gap, buf);
    put_real(t.line_gap, at);
    return tbuf_add(out, buf);
}

// Readers in the order of the writers; each passes null on once a field did not read, so the
// fields after it keep their defaults.
const char* read_int(const char* at, int32_t* v) {
    return at ? gtxt_read_int(at, v) : nullptr;
}

const char* read_flags(const char* at, uint32_t* v) {
    // Seeded with the current flags, so that a position that is already null writes the default
    // back unchanged.
    int32_t i = static_cast<int32_t>(*v);
    at = read_int(at, &i);
    *v = static_cast<uint32_t>(i);
    return at;
}

const char* read_real(const char* at, double* v) {
    return at ? gtxt_read_real(at, v) : nullptr;
}

const char* read_string(const char* at, char** s) {
    if (!at)
        return nullptr;
    // Read into a separate pointer, so the text held so far is freed only once its replacement
    // exists; after a failed read the field keeps its old text.
    char* read = nullptr;
    at = gtxt_read_string1(at, &read);
    if (at) {
        mem_release(*s);
        *s = read;
    }
    return at;
}

const char* read_etext(const char* at, etext_t* t) {
    return at ? gtxt_read_etext(at, t) : nullptr;
}

// The readers of numbers are lenient: the head of the body (type and points) must start with
// a number each, so that a text that is no dimension is refused rather than read as zeros.
const char* number_at(const char* at) {
    while (at && *at == ' ')
        ++at;
    // strchr also finds the terminating zero, so the end of the text passes this test; the return
    // below turns that case into null. The cast is needed because isdigit is undefined for
    // negative char values.
    if (!at || !(std::isdigit(static_cast<unsigned char>(*at)) || std::strchr("+-.", *at)))
        return nullptr;
    return *at ? at : nullptr;
}

const char* read_head(const char* at, dim_t* dim) {
    // A null from any step runs through the rest of the chain, so one missing point refuses the
    // whole head. The record may be partly filled by then, and the caller discards it.
    at = number_at(at);
    at = at ? gtxt_read_int(at, &dim->type) : nullptr;
    for (pt_t* p : {&dim->p0, &dim->p1, &dim->p2}) {
        at = number_at(at);
        at = at ? gtxt_read_rpoint(at, nullptr, p) : nullptr;
    }
    return at;
}

const char* read_style(const char* at, dim_style_t* s) {
    at = read_flags(at, &s->flags);
    for (double* v : {&s->arrow_len, &s->text_gap, &s->ext_gap, &s->ext_over, &s->outside_ext})
        at = read_real(at, v);
    at = read_int(at, &s->filled_arrows);
    at = read_real(at, &s->arrow_angle);
    for (int32_t* v : {&s->unit, &s->decimals, &s->keep_zeros})
        at = read_int(at, v);
    at = read_string(at, &s->text);
    return read_etext(at, &s->text_elem);
}

const char* read_tol(const char* at, dim_tol_style_t* t) {
    at = read_flags(at, &t->flags);
    at = read_int(at, &t->mode);
    at = read_real(at, &t->pair_percent);
    at = read_real(at, &t->sym_percent);
    at = read_etext(at, &t->pair_elem);
    at = read_etext(at, &t->sym_elem);
    for (char** s : {&t->upper, &t->lower, &t->sym_text})
        at = read_string(at, s);
    at = read_real(at, &t->gap);
    return read_real(at, &t->line_gap);
}

} // namespace

int32_t dim_to_text(const gitem_t* item, tbuf_t* out) {
    if (!item)
        return ST_OK;
    // The kind is not checked here: the item must be a dimension item, or the cast reads foreign
    // data.
    const auto* dim = static_cast<const dim_t*>(item->data);
    if (!dim || !out)
        return err_raise(ST_BAD_ARG);
    // One slot for the type and three for the points, each with room for its blank.
    char first[4 * (GTXT_POINT_SIZE + 1)];
    char* at = put_int(dim->type, first);
    for (const pt_t& p : {dim->p0, dim->p1, dim->p2})
        at = put_point(p, at);
    // A failure from here on does not take back what was already appended to the output.
    int32_t status = gtxt_head(GI_DIM, ':', item, first, out);
    if (status == ST_OK)
        status = write_style(dim->style, out);
    return status == ST_OK ? write_tol(dim->tol, out) : status;
}

int32_t dim_from_text(const char* body, gitem_t* item) {
    if (!item)
        return ST_OK;
    if (!body)
        return err_raise(ST_BAD_ARG);
    dim_t* dim = dim_new();
    if (!dim)
        return err_raise(ST_BAD_ARG);
    const char* at = read_head(body, dim);
    if (!at) {
        dim_free(dim);
        return err_raise(ST_BAD_ARG);
    }
    // The final position is dropped on purpose, because a short body is accepted: one that ends
    // after the drawing style leaves the tolerance style at its defaults.
    read_tol(read_style(at, &dim->style), &dim->tol);
    // This variant leaves out the coarse box code, so nothing is generated while reading.
    gitem_set_dim(item, dim);
    return ST_OK;
}
