#pragma once

// Raster rows as sorted lists of signed column edges instead of bitmaps.
//
// Columns are 1-based. +c is a rising edge (a run starts at column c), -c a falling edge (a run
// ends at column c, inclusive): the run a..b is the pair +a, -b and a one-column run is +a, -a.
// Values are sorted by magnitude. A run row (the normal state) alternates start and end; a
// crossing row holds unpaired signed crossings while a polygon is scanned, and
// span_row_normalise turns it into a run row. Every row may carry one int32 tag per edge: the
// source of that edge, read by the tracer. The tags are written by the tagging pass, or carried
// by the painters themselves: a row that carries tags (`tagged`) keeps one tag per edge through
// every edit, so a run's edges keep the tags of the crossings that made them.
//
// A plane is one row per grid row with a polarity (0 dark, 1 clear). Resizing or freeing a
// plane ends a deferral of its painting (span_batch.h) and drops the runs it kept.
//
// Each row remembers where its last search ended: painters reach a row again and again at
// nearby columns (the two sides of one pad, the next pad of a footprint, the next element of
// an outline), so a search that gallops outward from there is short on rows of thousands of
// edges. The hint only says where to start; any value gives the same answer.

#include <cstdint>

struct span_row_t {
    int32_t count;
    int32_t capacity;
    int32_t* edge;
    int32_t* tag;   // parallel to edge with `capacity` entries, or null
    int32_t hint;   // index where the last search of this row ended
    int32_t tagged; // 1: every edit keeps a tag per edge (the array made with the first edge)
};

enum : uint32_t { SPAN_DARK = 0, SPAN_CLEAR = 1 };

struct span_defer_t;

struct span_plane_t {
    uint32_t polarity;
    int32_t rows;
    int32_t capacity;
    span_row_t* row;
    span_defer_t* defer; // runs kept for painting in batches (span_batch.h), or null
};

// Planes.
void span_plane_init(span_plane_t* plane);
void span_plane_clear(span_plane_t* plane);
[[nodiscard]] int32_t span_plane_resize(span_plane_t* plane, int32_t n);
void span_plane_free(span_plane_t* plane);
span_row_t* span_rows_new(int32_t n);
span_row_t* span_rows_grow(span_row_t* rows, int32_t n, int32_t m);
// The whole memory pages of the records of rows from .. to-1, freed rows (span_row_free), given
// back to the system: they read as freed rows again and take no memory until written.
void span_rows_discard(span_row_t* rows, int32_t from, int32_t to);
void span_plane_combine(int32_t clear_rule, span_plane_t* dst, const span_plane_t* src);
// The combine of the rows from .. to-1 only.
void span_plane_combine_rows(int32_t clear_rule, span_plane_t* dst, const span_plane_t* src,
                             int32_t from, int32_t to);
void span_plane_combine_plain(span_plane_t* dst, const span_plane_t* src);
void span_plane_normalise(span_plane_t* plane);
[[nodiscard]] int32_t span_plane_tags_new(span_plane_t* plane);
void span_plane_tags_clear(span_plane_t* plane);
// The rows of the plane carry tags from now on (their first `rows` rows, kept over resizes).
void span_plane_carry_tags(span_plane_t* plane);
// The plane counts n rows and holds no records for them (row null, capacity 0): its grid's rows
// are made band by band elsewhere (the outline's sweep, row_sweep.h), which reads only the
// planes' polarities and row count. A board's records of 32 bytes a row, made, zeroed, marked
// and freed for nothing, cost a small board most of its page faults. Nothing paints or reads
// the rows of such a plane.
void span_plane_count_rows(span_plane_t* plane, int32_t n);

// Rows: life.
void span_row_init(span_row_t* row);
void span_row_reset(span_row_t* row);
void span_row_free(span_row_t* row);
void span_row_tags_clear(span_row_t* row);
// Room for `edges` edges at least (and the tag block of a row that carries tags); 0 or
// ST_NO_MEMORY (the row as it was).
[[nodiscard]] int32_t span_row_reserve(span_row_t* row, int32_t edges);

// Rows: painting.
// The tagged forms give the edges at a and b the tags ta and tb (kept by rows that carry tags);
// the plain forms give them tag 0.
[[nodiscard]] int32_t span_row_paint(span_row_t* row, int32_t flag, int32_t a, int32_t b);
[[nodiscard]] int32_t span_row_paint_tagged(span_row_t* row, int32_t flag, int32_t a, int32_t b,
                                            int32_t ta, int32_t tb);
[[nodiscard]] int32_t span_add_run(span_row_t* row, int32_t a, int32_t b);
[[nodiscard]] int32_t span_add_run_tagged(span_row_t* row, int32_t a, int32_t b, int32_t ta,
                                          int32_t tb);
// Clears the columns strictly between a and b, keeping a and b when runs go on past them; a
// equal to b clears that column (see the source for the full rule).
[[nodiscard]] int32_t span_clear_between(span_row_t* row, int32_t a, int32_t b);
[[nodiscard]] int32_t span_clear_between_tagged(span_row_t* row, int32_t a, int32_t b, int32_t ta,
                                                int32_t tb);
[[nodiscard]] int32_t span_clear_cols(span_row_t* row, int32_t a, int32_t b);
// Sorted insertion of one signed crossing: at equal magnitude a positive value goes before the
// equal ones and a negative one after them.
[[nodiscard]] int32_t span_row_insert(span_row_t* row, int32_t v);
[[nodiscard]] int32_t span_row_insert_tagged(span_row_t* row, int32_t v, int32_t tag);
void span_row_normalise(span_row_t* row);
// The combines carry the source's tags (when it has them) onto the edges they make.
void span_row_combine(int32_t clear_rule, span_row_t* dst, const span_row_t* src,
                      uint32_t src_clear);
void span_row_combine_plain(span_row_t* dst, const span_row_t* src, uint32_t src_clear);
void span_row_combine_shift(span_row_t* dst, const span_row_t* src, int32_t shift,
                            uint32_t src_clear);

// Rows: queries.
int32_t span_locate(const int32_t* edges, int32_t n, int32_t c, int32_t mode);
int32_t span_locate_linear(const int32_t* edges, int32_t n, int32_t c, int32_t mode);
int32_t span_locate_bisect(const int32_t* edges, int32_t n, int32_t c, int32_t mode);
// span_locate by a galloping search outward from index `from` (clamped to 0..n).
int32_t span_locate_from(const int32_t* edges, int32_t n, int32_t c, int32_t mode, int32_t from);
// span_locate on a row, starting from the row's hint and leaving the answer there.
int32_t span_row_locate(span_row_t* row, int32_t c, int32_t mode);
void span_locate_range(const span_row_t* row, int32_t a, int32_t b, int32_t* i, int32_t* j);
void span_find_edge(const span_row_t* row, int32_t c, int32_t* i);
void span_state_at(const span_row_t* row, int32_t c, int32_t* s);
void span_nearest_edge(const span_row_t* row, int32_t c, int32_t* i);
void span_run_at(const span_row_t* row, int32_t c, int32_t* i, int32_t* j);
void span_run_bounds_at(const span_row_t* row, int32_t c, int32_t* a, int32_t* b);
void span_cover(const span_row_t* row, int32_t a, int32_t b, int32_t* s);
void span_edge_exact(const span_row_t* row, int32_t c, int32_t* i);
// Whether the row's edges alternate start, end, start ... from column 1 on (a run row).
bool span_row_plain(const span_row_t* row);
// Number of set columns of a run row (runs counted where the coverage rises from 0).
int64_t span_row_cells(const span_row_t* row);
