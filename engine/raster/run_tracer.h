#pragma once

// The run tracer: a painted raster traced back into closed contours. The rows are walked from
// the first to the last; the left and right ends of every run are followed from row to row as
// vertical chains of cell points, which are linked where runs appear, end, merge and split.
// Each closed ring of chains is then walked into one point list and rebuilt into exact lines
// and arcs of the tagged source elements (contour_rebuild.h). Outer contours come out
// counter-clockwise and holes clockwise.
//
// Rows are never turned into bitmaps: a row costs time in proportion to its runs, and points
// that one source made in a column are reduced to the first and the last.
//
// A ring of chains is walked into its point list as soon as its last link is made, and its
// chains and points go back to the tracer for the rows below, so the chains and points held
// follow the contours still open, not the board. The lists are rebuilt into loops in the order
// of their rings' first chains (the order of a walk over every chain after the last row), each
// once no ring still open began before it.

#include "engine/element/loop.h"
#include "engine/raster/raster_grid.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <deque>
#include <map>
#include <memory>
#include <set>
#include <vector>

struct rtov_pt_t {
    int32_t tag; // source of the point (the grid's source table), 0 for none
    int32_t x;   // column
    int32_t y;   // row
    rtov_pt_t* next;
    rtov_pt_t* prev;
};

enum : uint32_t { RTOV_LEFT = 1, RTOV_RIGHT = 2, RTOV_VISITED = 0x400, RTOV_FREE = 0x800 };
constexpr int32_t RTOV_NO_RUN = INT32_MIN;

struct rtov_chain_t {
    uint32_t flags; // side in the low byte, RTOV_VISITED, RTOV_FREE
    int32_t dx, dy; // last step
    uint32_t count;
    // The source of its last two points where they share one (not 0): a next point of that
    // source replaces the last one instead of following it. RTOV_NO_RUN otherwise, which no run
    // end's tag equals, so that the row's step asks one question of it.
    int32_t run_tag;
    rtov_pt_t* head;
    rtov_pt_t* tail;
    rtov_chain_t* next_side; // the chain the contour walk visits after this one
    rtov_chain_t* prev_side;
    uint64_t seq; // order of creation
    // The chains linked so far form one group; its root holds the group's first chain and the
    // links it still lacks (two per chain, one made by each link), 0 when it is a closed ring.
    rtov_chain_t* parent;
    rtov_chain_t* first;
    int64_t missing;
};

// A point of a walked ring: its source, column and row (the links of a chain point left out, as
// rings wait for the open ones before them: on a panel, a board's rings at a time).
struct rtov_cell_t {
    int32_t tag;
    int32_t x;
    int32_t y;
};

// A ring walked into its points, keyed by the creation order of its first chain.
using rtov_rings_t = std::map<uint64_t, std::vector<rtov_cell_t>>;

struct rtov_run_t {
    int32_t x;
    int32_t tag;
};

// Per source tag: 1 in `used` once a chain point carries it, in `live` the points of open chains
// and rings not handed out that carry it, 1 in `kept` while it is kept for them. Held in pages
// made as the tags come, which never move: a panel's million sources grew one table by copies,
// each holding the old table and the new at once. A page of 4 096 tags (24 KB) comes from the
// heap; one of 65 536 (384 KB) was mapped afresh and unmapped by every trace, some 20 us on a
// small board of a few dozen sources whose tally fits in a few cache lines.
constexpr size_t RTOV_TAG_PAGE = size_t{1} << 12;
struct rtov_tag_page_t {
    int32_t live[RTOV_TAG_PAGE];
    uint8_t used[RTOV_TAG_PAGE];
    uint8_t kept[RTOV_TAG_PAGE];
};
// A page comes from calloc, which clears it where its memory was used before and leaves fresh
// memory as the system gives it, zeros.
struct rtov_tag_page_free_t {
    void operator()(rtov_tag_page_t* page) const { std::free(page); }
};
using rtov_tag_page_ptr = std::unique_ptr<rtov_tag_page_t, rtov_tag_page_free_t>;
struct rtov_tags_t {
    std::vector<rtov_tag_page_ptr> pages;
    // The page of a tag, null where no tag of it was noted.
    rtov_tag_page_t* page_of(size_t tag) const {
        const size_t p = tag / RTOV_TAG_PAGE;
        return p < pages.size() ? pages[p].get() : nullptr;
    }
};

struct rtov_ctx_t {
    int32_t mode;  // 1: every rebuilt piece its own segment; 0: one path element per loop
    int32_t share; // progress share of the trace under way (rtov_begin)
    std::deque<rtov_chain_t> chains;
    std::deque<rtov_pt_t> points;
    std::vector<rtov_chain_t*> active;   // chains of the last row's runs, left and right
    std::vector<rtov_chain_t*> previous; // copy of active at the start of a row
    std::vector<rtov_run_t> runs;        // run ends of the row being traced, two per run
    // The run sources of the active chains in order (their run_tag), kept while a band's rows
    // only extend each chain, so that a row's check reads them beside its run ends.
    std::vector<int32_t> run_tags;
    rtov_tags_t tags;
    std::vector<int32_t> unneeded; // kept sources whose last point went
    std::vector<rtov_chain_t*> walked; // the chains of the ring being closed (scratch)
    uint64_t next_seq = 0;
    rtov_chain_t* free_chains = nullptr; // chains of closed rings, linked by next_side
    rtov_pt_t* free_points = nullptr;    // their points, linked by next
    std::set<uint64_t> open_keys;        // first chains of the groups not yet closed
    rtov_rings_t closed;                 // rings walked, waiting for the open ones before them
    int32_t assembly = 0;                // first failure of a loop's rebuild (calling thread)
    // Whether a row's check may take eight run ends at a time (set by rtov_ctx_init where the
    // processor has 256-bit integer lanes; cleared, the check takes four, to the same answers).
    bool wide_check = false;
    loops_t* out = nullptr;              // where rtov_rows adds the loops of the rings it closed
};

[[nodiscard]] int32_t rtov_ctx_init(rtov_ctx_t* ctx);
[[nodiscard]] int32_t rtov_ctx_term(rtov_ctx_t* ctx);
void rtov_mode_segments(rtov_ctx_t* ctx);
void rtov_mode_path(rtov_ctx_t* ctx);
void rtov_log(const char* text);

// Traces the grid's current plane into `out` (emptied first). share > 0: a progress range of
// that many percent with one step per row; otherwise a cancel check per row. Returns 0, -3
// after a cancel (then no loop is assembled), or ST_NO_MEMORY when a loop cannot be assembled
// (the loops before it stay).
[[nodiscard]] int32_t rtov_trace(rtov_ctx_t* ctx, const rast_t* grid, loops_t* out, int32_t share);

// The same trace taken a range of rows at a time, for a plane whose rows are painted (and
// freed) band by band: rtov_begin (out emptied, the progress range of `share` percent begun for
// every row of the current plane), rtov_rows for consecutive ranges from row 0 up, each read
// while it holds its final runs, then rtov_end with the first status the rows gave. A trace of
// every row in any number of ranges gives the loops rtov_trace gives, with the same progress
// steps and cancel checks. rtov_rows returns 0 or -3 after a cancel; rtov_end finishes the
// rows and, after status 0, assembles the loops (status otherwise, and no loop).
[[nodiscard]] int32_t rtov_begin(rtov_ctx_t* ctx, const rast_t* grid, loops_t* out, int32_t share);
[[nodiscard]] int32_t rtov_rows(rtov_ctx_t* ctx, const rast_t* grid, int32_t from, int32_t to);
[[nodiscard]] int32_t rtov_end(rtov_ctx_t* ctx, const rast_t* grid, loops_t* out, int32_t status);
// rtov_rows split in two for a trace on another thread: rtov_rows_quiet traces the rows and
// calls nothing of progress or cancel; rtov_row_steps takes, on the calling thread, the steps
// and cancel checks rtov_rows takes for that many rows (0, or -3 after a cancel). The rows of a
// cancelled range may then have been traced, which only the loops never assembled would see.
void rtov_rows_quiet(rtov_ctx_t* ctx, const rast_t* grid, int32_t from, int32_t to);
// The runs of consecutive rows from row `from` on, read from the rows beforehand (on the thread
// that painted them, which can then free them): row k's runs are runs[starts[k] .. starts[k+1]).
// Rows `first` .. `last` of a band (counted from its `from`) may be left out, with no runs: in
// them and in row last + 1 every run end moves along the source it ends on and the tracer's only
// work is to move the chains' last points (the rows before them begin the same runs of the same
// sources; see row_glide.h). Row last + 1 then holds its runs and extends the chains by them.
// A run end may go on in another source on one of the rows left out or on row last + 1 (an arc
// of a pad ending into its side): the glide then lists the change, its next `changes` entries
// of tag_changes, in the order of their rows.
struct rtov_glide_t {
    int32_t first, last;
    int32_t changes = 0;
};
// Run end `end` of a glide's rows (counted along the row, as the chains are) taken on in another
// source from band row `row` on: `before` on the row before it, `at` on that row itself.
struct rtov_tag_change_t {
    int32_t row;
    int32_t end;
    rtov_run_t before;
    rtov_run_t at;
};
struct rtov_band_runs_t {
    int32_t from = 0;
    std::vector<rtov_run_t> runs;
    std::vector<ptrdiff_t> starts;
    std::vector<rtov_glide_t> glides;           // rows left out, in order
    std::vector<rtov_tag_change_t> tag_changes; // the glides' changes of source, in order
};
// Appends the row's runs (their start and end columns with their tags) to `runs`.
void rtov_row_runs(const span_row_t& row, std::vector<rtov_run_t>* runs);
// rtov_rows_quiet of rows given by their runs: the same trace as of the rows they were read from.
void rtov_runs_quiet(rtov_ctx_t* ctx, const rast_t* grid, const rtov_band_runs_t& band);
[[nodiscard]] int32_t rtov_row_steps(const rtov_ctx_t* ctx, int32_t rows);
// The rings walked by rtov_rows_quiet that no open ring comes before, moved into `ready` in their
// order (on the tracing thread), and rebuilt into loops appended to `out` (on the calling thread,
// which owns the sources; after a failure no more loops are added and rtov_end returns it).
void rtov_take_ready(rtov_ctx_t* ctx, rtov_rings_t* ready);
void rtov_assemble(rtov_ctx_t* ctx, const rast_t* grid, rtov_rings_t* ready, loops_t* out);
// One ring rebuilt into a loop appended to `out` (none for a ring of one point): 0, or the status
// of the loop that cannot be made or rebuilt (a loop made stays, partly rebuilt). It reads the
// sources and the tracer's mode only, so rings may be rebuilt on several threads at once while
// nothing changes the sources.
[[nodiscard]] int32_t rtov_assemble_ring(const rtov_ctx_t* ctx, const rast_t* grid,
                                         const std::vector<rtov_cell_t>& cells, loops_t* out);
// A source whose item the trace has passed (no row still to trace reaches it): listed in
// `unneeded` when no point of an open chain or a ring not handed out carries it, else kept and
// listed by rtov_take_unneeded once the last such point goes (on the tracing thread; the rings
// handed out before must be rebuilt before the sources listed are released).
void rtov_keep_source(rtov_ctx_t* ctx, int32_t tag, std::vector<int32_t>* unneeded);
void rtov_take_unneeded(rtov_ctx_t* ctx, std::vector<int32_t>* unneeded);

// 1 when a point of the trace so far carries the tag: the loops may be rebuilt from that source,
// while the other sources of rows already traced are no longer read.
inline int32_t rtov_tag_used(const rtov_ctx_t* ctx, int32_t tag) {
    const auto t = static_cast<size_t>(tag);
    const rtov_tag_page_t* page = tag > 0 ? ctx->tags.page_of(t) : nullptr;
    return page ? page->used[t % RTOV_TAG_PAGE] : 0;
}

// World point of a cell (inline: the rebuild asks it of every point it measures).
inline pt_t rtov_cell_world(const rast_t* grid, int32_t col, int32_t row) {
    return {(col + grid->gx0 - 1) / grid->sx, (row + grid->gy0) / grid->sy};
}
// Appends a rebuilt piece to the loop: its own segment, or a part of the loop's path element.
[[nodiscard]] int32_t rtov_add_piece(const rtov_ctx_t* ctx, loop_t* loop, const elem_t* elem);
