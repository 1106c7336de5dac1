#include "engine/outline/banded_trace.h"

#include "engine/base/memory.h"
#include "engine/base/status.h"
#include "engine/element/loop_pack.h"
#include "engine/outline/band_pieces.h"
#include "engine/outline/band_runs_spares.h"
#include "engine/outline/band_worker.h"
#include "engine/outline/item_elements.h"
#include "engine/outline/ring_rebuild.h"
#include "engine/outline/spin_poll.h"
#include "engine/outline/status_latch.h"
#include "engine/raster/path_paint.h"
#include "engine/raster/row_sweep.h"
#include "platform/processor_count.h"
#include "platform/resident_memory.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#if defined(__GLIBC__)
#include <malloc.h>
#endif
#include <vector>

namespace {

// The tracer made afresh in its mode, its memory given back.
void tracer_afresh(rtov_ctx_t* tracer) {
    const int32_t mode = tracer->mode;
    (void)rtov_ctx_term(tracer); // the caller's tracer is never null
    (void)rtov_ctx_init(tracer); // nor is it here
    tracer->mode = mode;
}

// The whole grid painted, then traced, on records made afresh.
int32_t paint_trace_whole(const otr_params_t* params, rpaint_t* ctx, rast_t* grid,
                          rtov_ctx_t* tracer, int32_t share, loops_t* out) {
    const int32_t clear_rule = grid->clear_rule;
    rast_term(grid);
    (void)rast_init(grid);  // the caller's grid is never null
    (void)rpaint_term(ctx); // the caller's context is never null
    (void)rpaint_init(ctx); // nor is it here
    tracer_afresh(tracer);
    grid->clear_rule = clear_rule;
    (void)loops_clear(out); // the caller's list is never null
    int32_t result = rpaint_item(params, ctx, grid);
    if (result == 0)
        result = rtov_trace(tracer, grid, out, share);
    return result;
}

// ---- paths on the calling thread, fills and trace on helpers ------------------------------

// One band's records: the fills of its rows, the sources of the items it passed (those the
// trace no longer needs are released once it has read the bands before it), and what the fill
// and the trace read of the grid, copied when the band is handed over so that nothing the
// calling thread changes meanwhile is read: planes of their own (the same rows, their
// polarities and deferrals apart) and the cleared marks of the sources. On the calling thread
// alone one record serves every band in turn, its lists of fills and sources keeping their room.
struct band_job_t {
    int32_t from = 0, to = 0;
    int32_t carry_tags = 0;
    std::vector<otr_fill_t> fills;
    std::vector<rsweep_fill_t> sweep_fills; // the fills as the sweep reads them
    std::vector<int32_t> passed;
    std::vector<int32_t> released; // of passed, the sources no traced point carries
    rtov_band_runs_t runs;         // the runs of the band's merged rows, for the trace
    rtov_rings_t ready;            // rings closed by the band's rows, to rebuild into loops
    std::vector<span_plane_t> planes;
    std::shared_ptr<const uint8_t[]> cleared;
    rast_t view{};
};

// A band handed to the helpers, or a piece of one (band_pieces.h), with what they tell of it:
// its fill done, its trace done.
struct helped_job_t {
    band_job_t band;
    otr_status_latch_t filled; // the fill's status, for the trace
    otr_status_latch_t traced; // the trace's status, for the take back
    bool band_end = true;      // the band's last piece (or the whole band), with its passed items
};

// The sources' cleared marks as the helpers read them: a copy that only grows. A mark never
// changes once its source is added, so the marks past those a band was given are appended in
// place while the band is read; when the room is full a copy twice the size takes over, and the
// bands given the old one keep it.
class cleared_marks_t {
public:
    // The marks of every source the grid holds now.
    std::shared_ptr<const uint8_t[]> update(const rast_sources_t& sources) {
        const auto count = static_cast<size_t>(sources.count);
        if (count > room_) {
            const size_t room = std::max(count, 2 * room_ + 4096);
            std::shared_ptr<uint8_t[]> grown(new uint8_t[room]);
            std::copy(marks_.get(), marks_.get() + copied_, grown.get());
            marks_ = std::move(grown);
            room_ = room;
        }
        if (count > copied_) {
            std::copy(sources.cleared + copied_, sources.cleared + count, marks_.get() + copied_);
            copied_ = count;
        }
        return marks_;
    }

private:
    std::shared_ptr<uint8_t[]> marks_;
    size_t room_ = 0;
    size_t copied_ = 0;
};

// The band's copies of the grid, taken once its items are handed out; what the band before
// left in the record (released sources, rings) is gone, its lists' room stays.
void job_set(band_job_t* job, const rast_t* grid, const rpaint_t* ctx, int32_t from, int32_t to,
             cleared_marks_t* marks) {
    job->from = from;
    job->to = to;
    job->carry_tags = ctx->carry_tags;
    job->released.clear();
    job->ready.clear();
    job->planes.assign(grid->planes, grid->planes + grid->plane_capacity);
    for (span_plane_t& plane : job->planes)
        plane.defer = nullptr;
    const rast_sources_t& sources = grid->sources;
    job->cleared = marks->update(sources);
    job->view = *grid;
    job->view.planes = job->planes.data();
    job->view.current = nullptr;
    job->view.sources = rast_sources_t{nullptr,
                                       const_cast<uint8_t*>(job->cleared.get()),
                                       sources.count,
                                       sources.count,
                                       0,
                                       nullptr,
                                       rsrc_records_t{},
                                       rsrc_moved_t{}};
    job->view.band = rast_band_t{1, grid->gy0 + from, grid->gy0 + to, 1, 0};
}

// The runs of the band's merged rows, swept from its fills' paths (row_sweep.h): the rows the
// fills into every plane, merged as otr_bands_paint merges them, would hold. With `spares`, into
// a list a band traced before handed back, its room kept.
int32_t fill_band(band_job_t* job, rsweep_t* sweep, otr_band_runs_spares_t* spares) {
    if (spares)
        job->runs = spares->take();
    std::vector<rsweep_fill_t>& fills = job->sweep_fills;
    fills.clear();
    for (const otr_fill_t& fill : job->fills)
        fills.push_back({fill.plane, fill.paths.get()});
    sweep->leave_out_glides = 1; // the tracer reads the band's runs, glides and all
    const int32_t status = rsweep_band(sweep, &job->view, fills.data(), fills.size(), job->from,
                                       job->to, job->carry_tags, &job->runs);
    job->fills.clear(); // the paths go with the last band that fills them
    return status;
}

// The band traced from its runs after the bands before it, once its fill ended with `filled`;
// the sources of the items it passed are noted for release once no open chain or ring not yet
// rebuilt carries them. The runs are handed back to `spares` (or freed without).
int32_t trace_band_after(rtov_ctx_t* tracer, band_job_t* job, int32_t filled,
                         otr_band_runs_spares_t* spares) {
    if (filled == 0) {
        for (int32_t tag : job->passed)
            rtov_keep_source(tracer, tag, &job->released);
        rtov_runs_quiet(tracer, &job->view, job->runs);
        rtov_take_ready(tracer, &job->ready);
        rtov_take_unneeded(tracer, &job->released);
    }
    // On the calling thread alone the runs go once traced: kept for the next band, a dense
    // board's largest band held them through the rebuild and the store after it (the heap's
    // peak 1.2 MB higher on SE_SG_IF_V2.GTL). The helpers' go back to the fillers' next bands.
    if (spares)
        spares->give_back(std::move(job->runs));
    else
        job->runs = rtov_band_runs_t{};
    return filled;
}

// A filling helper's sweep, kept from band to band.
rsweep_t* filler_sweep() {
    thread_local rsweep_t sweep;
    sweep.reserve_entries_from = RSWEEP_RESERVE_ENTRIES_FROM;
    return &sweep;
}

// Bands handed over and not yet taken back, at most, per filling helper: the runs, paths and
// copies they hold. With the fills as fast as they now are, one a filler left the fillers
// waiting for bands to be taken back: two took 3 to 6 % less wall time on the dense layers and
// the panels, for about a megabyte more on a board and 5 MB more on a 10 x 10 panel of a dense
// layer (within its bound).
constexpr size_t BANDS_AHEAD_PER_FILLER = 2;
// Bands out, at most, per filling helper while a filler has no band to fill. A band whose fill
// takes ten times its neighbours' (a board's first bands, where its ground zone and most pads
// begin; one or two in every four of hellboard's) held the walk up once two bands a filler were
// out, while the other fillers ran dry behind it. Past BANDS_AHEAD_PER_FILLER the walk goes on
// only for a filler that would idle, so a layer whose fills keep every filler busy holds no more
// bands than before. On eight processors three took 4 to 10 % less wall time on the boards with
// such bands; four took a pour layer's 3 % more (bench/engine/outline/README.md).
constexpr size_t BANDS_AHEAD_PAST_SLOW_FILL_PER_FILLER = 3;

// The helpers: threads that fill bands (each band on one, the next band to the first one free)
// and one that traces them in order, and threads that rebuild with the calling thread the rings
// of a band that closed many; without threads, every band is filled and traced on the calling
// thread as it is handed over, and its rings are rebuilt there.
struct helpers_t {
    // Bands filled and traced so far, told to a walk that waits for a filler to come free or for
    // the oldest band out to be traced (declared before the threads, which tell it, so that it
    // outlives them).
    std::mutex progress_lock;
    std::condition_variable progress;
    std::atomic<uint64_t> progress_count{0}; // changed under progress_lock, polled without it

    otr_band_runs_spares_t runs_spares; // the traced bands' runs, for the fillers' next bands
    otr_worker_t fillers;
    std::unique_ptr<otr_worker_t> tracer;
    otr_rebuilders_t rebuilders;
    rsweep_t own;     // the calling thread's sweep, without threads
    band_job_t alone; // the calling thread's band record, without threads
    size_t ahead = 1; // bands handed over and not yet taken back, at most, as a rule
    size_t most_ahead = 1; // the same while a filler has no band to fill
    size_t fillers_started = 0;
    // The fillers' threads lent to the last bands' rebuilds once they are done, at most: the
    // processors beside the calling thread and the rebuilders (the tracer is done by then). A
    // pour's layer fills on six of eight processors; its pour's ring rebuilt in parts on all six
    // beside the three rebuilders took 1.03-1.08 times the wall time of four.
    size_t lendable = 0;
    // How long a wait between the threads polls before it sleeps: none where the threads are
    // more than the processors, and a poll would take one from a thread at work.
    std::chrono::microseconds poll{0};

    // Starts `count` fillers, the tracer and `rebuilding` rebuilders; false when the fillers
    // and the tracer cannot all be started (then none is used). Without rebuilders the rings
    // are rebuilt on the calling thread alone. With `processor_each` the fillers and the tracer
    // have a processor each beside the calling thread and the walkers: they poll for their next
    // band, the tracer for a band's fill, the walk for the helpers' progress and the calling
    // thread for the helpers' jobs and rebuilds, before they sleep.
    bool start(size_t count, size_t rebuilding, bool processor_each) {
        poll = processor_each ? OTR_POLL_SPIN : std::chrono::microseconds{0};
        ahead = BANDS_AHEAD_PER_FILLER * count;
        most_ahead = BANDS_AHEAD_PAST_SLOW_FILL_PER_FILLER * count;
        // The queues hold every band handed over: the tracer waits for each band's fill in
        // turn, and a queue shorter than the bands ahead held the walk up behind one slow fill.
        if (!fillers.start(count, most_ahead, processor_each))
            return false;
        fillers_started = count;
        tracer = std::make_unique<otr_worker_t>();
        if (!tracer->start(1, most_ahead, processor_each)) {
            tracer.reset();
            return false;
        }
        (void)rebuilders.start(rebuilding, processor_each);
        return true;
    }

    // The fillers and the tracer told to end once their queues are empty, when no band is to
    // come: told at the end, a board's idle helpers, long asleep, took some 0.1 ms to wake and
    // end while the calling thread waited for them.
    void no_more_bands() {
        fillers.stop_soon();
        if (tracer)
            tracer->stop_soon();
    }

    bool threaded() const { return tracer != nullptr; }

    // A band filled or traced.
    void note_progress() {
        {
            std::lock_guard<std::mutex> hold(progress_lock);
            ++progress_count;
        }
        progress.notify_one(); // only the walk waits
    }
    uint64_t progress_seen() const { return progress_count.load(); }
    // Until a band is filled or traced after `seen`: polled a little, then asleep (the fills
    // and traces of a small board's bands end within microseconds of the walk's wait as a rule).
    void wait_progress(uint64_t seen) {
        if (otr_poll_for([&] { return progress_count.load() != seen; }, poll))
            return;
        std::unique_lock<std::mutex> hold(progress_lock);
        progress.wait(hold, [&] { return progress_count.load() != seen; });
    }

    // The band to a filler, then to the tracer.
    void hand_over(const std::shared_ptr<helped_job_t>& job, rtov_ctx_t* trace) {
        otr_band_runs_spares_t* spares = &runs_spares;
        fillers.submit([this, job, spares] {
            const int32_t status = fill_band(&job->band, filler_sweep(), spares);
            job->filled.set(status);
            note_progress();
            return status;
        });
        tracer->submit([this, job, trace, spares] {
            const int32_t status =
                trace_band_after(trace, &job->band, job->filled.get(poll), spares);
            job->traced.set(status);
            note_progress();
            return status;
        });
    }

    // Every job run; the first failure of a helper, raised again here.
    int32_t wait() {
        int32_t status = fillers.wait();
        if (tracer)
            if (const int32_t st = tracer->wait(); st && !status)
                status = st;
        return status;
    }
};

// The custom apertures' contours the items flash made on the fillers, ahead of the walk and of
// the helpers painting ahead, before the first band reaches them: made by the first painting
// that needs them, a board's pads took their merges one by one on the walk's critical path.
// The fillers have nothing to fill before the first bands are handed over.
void make_custom_shapes(otr_bands_t* bands, helpers_t* helpers) {
    const int32_t shapes = otr_bands_custom_shapes(bands);
    if (shapes == 0)
        return;
    auto next = std::make_shared<std::atomic<int32_t>>(0);
    const size_t jobs = std::min(helpers->fillers_started, static_cast<size_t>(shapes));
    for (size_t j = 0; j < jobs; ++j)
        helpers->fillers.submit([bands, next, shapes] {
            for (int32_t k = next->fetch_add(1); k < shapes; k = next->fetch_add(1))
                otr_bands_make_custom(bands, k);
            return 0;
        });
}

// A traced band taken back on the calling thread: its progress steps and cancel checks, and
// the release of the sources it found unused; the rings its rows closed are rebuilt into loops
// while the calling thread waits, so that nothing changes the sources they read, and packed
// into `packed` in their order as they come (ring_rebuild.h): the band that closes a board's
// outer ring hands over every ring of the board at once, which as point lists and loops at the
// same time held tens of megabytes. 0, -3 after a cancel, or the band's failure (`traced`: the
// status its trace ended with).
//
// The sources are released to keep the table small for the bands still to come; the last band
// leaves them to the grid's end, which frees the whole table at once. Released one by one there
// (a record given back, a group's slots handed to the system as it empties) they took 0.17 ms of
// carte_test B_Cu's last band for 4 446 sources, on the calling thread while every helper waited.
int32_t take_back(rast_t* grid, rtov_ctx_t* tracer, helpers_t* helpers, band_job_t* job,
                  int32_t traced, loops_t* out, lpack_t* packed) {
    int32_t status = traced;
    if (status == 0)
        status = helpers->rebuilders.rebuild(tracer, grid, &job->ready, out, packed);
    if (job->to < rast_rows(grid))
        for (int32_t tag : job->released) // after the rings that carried them were rebuilt
            rast_source_release(grid, tag);
    if (status == 0)
        status = rtov_row_steps(tracer, job->to - job->from);
    return status;
}

// The band's items walked and their paths built into the record's fills; the trace begins after
// the first band's painting, as its progress range does.
int32_t hand_out_band(otr_bands_t* bands, rast_t* grid, rtov_ctx_t* tracer, int32_t share,
                      loops_t* out, int32_t from, int32_t to, band_job_t* job, bool* begun) {
    int32_t status = otr_bands_hand_out(bands, from, to, &job->fills, &job->passed);
    if (status == 0 && !*begun) {
        rast_select(grid, rast_merge_target(grid));
        status = rtov_begin(tracer, grid, out, share);
        *begun = true;
    }
    return status;
}

// What the walk does with the bands out (`ahead`, oldest first) before it walks the next band.
enum class walk_hold_t { walk_on, take_first, wait };

// The oldest band is taken back once traced. Past helpers->ahead bands out the walk waits for
// it, unless a filler has no band to fill (fewer bands or pieces out unfilled than fillers): then
// the walk goes on, up to helpers->most_ahead bands, past which it waits for the oldest band's
// trace alone. In between, a wait ends at the next band filled or traced, and the walk looks
// again. A band handed out in pieces counts once, as the rows and paths it holds do.
walk_hold_t walk_hold(const std::deque<std::shared_ptr<helped_job_t>>& ahead,
                      const helpers_t& helpers) {
    const helped_job_t& first = *ahead.front();
    if (first.traced.ready())
        return walk_hold_t::take_first;
    const auto bands_out = static_cast<size_t>(
        std::count_if(ahead.begin(), ahead.end(), [](const auto& job) { return job->band_end; }));
    if (bands_out <= helpers.ahead)
        return walk_hold_t::walk_on;
    if (bands_out > helpers.most_ahead)
        return walk_hold_t::take_first; // waits for its trace alone
    const auto unfilled = static_cast<size_t>(std::count_if(
        ahead.begin(), ahead.end(), [](const auto& job) { return !job->filled.ready(); }));
    return unfilled < helpers.fillers_started ? walk_hold_t::walk_on : walk_hold_t::wait;
}

// How many pieces the band's fills are handed out in (band_pieces.h; otr_set_band_pieces for
// tests), at most as many as its rows.
size_t band_piece_count(otr_band_pieces_t* pieces, const band_job_t& job, const rast_t* grid,
                        int32_t from, int32_t to) {
    const auto rows = static_cast<size_t>(to - from);
    if (const int32_t set = otr_band_pieces_set(); set > 0)
        return std::min(static_cast<size_t>(set), rows);
    const otr_band_weight_t weight =
        otr_band_weight(job.fills, grid->gy0 + from, grid->gy0 + to - 1);
    return std::min(pieces->pieces_for(weight), rows);
}

// Piece k of `count` of the walked band `job`: rows of their own with the band's fills, the last
// the band's record itself with the sources its items passed.
std::shared_ptr<helped_job_t> band_piece(const std::shared_ptr<helped_job_t>& job, size_t k,
                                         size_t count) {
    if (k + 1 == count)
        return job;
    auto piece = std::make_shared<helped_job_t>();
    piece->band.fills = job->band.fills; // the paths are shared, and go with the last fill
    piece->band_end = false;
    return piece;
}

// Row `k` / `count` of the way from `from` to `to`.
int32_t piece_row(int32_t from, int32_t to, size_t k, size_t count) {
    return from + static_cast<int32_t>(int64_t{to - from} * static_cast<int64_t>(k) /
                                       static_cast<int64_t>(count));
}

// Every band handed to the helpers (in pieces where band_pieces.h says so), and taken back in
// order as each is traced (at most helpers->ahead bands not yet taken back, or
// helpers->most_ahead past a slow fill).
int32_t bands_helped(otr_bands_t* bands, helpers_t* helpers, rpaint_t* ctx, rast_t* grid,
                     rtov_ctx_t* tracer, int32_t band, int32_t share, loops_t* out, lpack_t* packed,
                     bool* begun) {
    const int32_t rows = rast_rows(grid);
    std::deque<std::shared_ptr<helped_job_t>> ahead;
    cleared_marks_t marks;
    otr_band_pieces_t pieces(helpers->fillers_started);
    int32_t status = 0;
    auto take_first = [&] {
        helped_job_t* first = ahead.front().get();
        status = take_back(grid, tracer, helpers, &first->band, first->traced.get(helpers->poll),
                           out, packed);
        ahead.pop_front();
    };
    // The job handed over and queued, then the bands out taken back or waited for until the
    // walk may go on.
    auto hand_over = [&](const std::shared_ptr<helped_job_t>& job) {
        helpers->hand_over(job, tracer);
        if (job->band.to == rows) // no band takes spare runs again
            helpers->runs_spares.close();
        ahead.push_back(job);
        while (status == 0 && !ahead.empty()) {
            // Read before the look, so that a band filled or traced after it ends the wait.
            const uint64_t seen = helpers->progress_seen();
            const walk_hold_t hold = walk_hold(ahead, *helpers);
            if (hold == walk_hold_t::walk_on)
                break;
            if (hold == walk_hold_t::take_first)
                take_first();
            else
                helpers->wait_progress(seen);
        }
    };
    for (int32_t from = 0; status == 0 && from < rows; from += band) {
        const int32_t to = std::min(from + band, rows);
        auto job = std::make_shared<helped_job_t>();
        status = hand_out_band(bands, grid, tracer, share, out, from, to, &job->band, begun);
        if (status != 0)
            break;
        const size_t count = band_piece_count(&pieces, job->band, grid, from, to);
        for (size_t k = 0; status == 0 && k < count; ++k) {
            const std::shared_ptr<helped_job_t> piece = band_piece(job, k, count);
            job_set(&piece->band, grid, ctx, piece_row(from, to, k, count),
                    piece_row(from, to, k + 1, count), &marks);
            hand_over(piece);
        }
    }
    // Every band handed out: the fillers and the tracer end as they run out of bands, and once
    // the bands not yet taken back are filled too, the walk's helpers end while the last bands
    // are traced and their rings rebuilt (their records' frees took 1 to 3 ms after the last
    // band); the rebuilders end after the last band's rings.
    helpers->no_more_bands();
    bool filled = false;
    while (status == 0 && !ahead.empty()) {
        if (!filled && std::all_of(ahead.begin(), ahead.end(),
                                   [](const auto& job) { return job->filled.ready(); })) {
            otr_bands_filled(bands);
            filled = true;
            // The fillers, done, lend their threads to a band of many rings.
            helpers->rebuilders.borrow_after(&helpers->fillers, helpers->lendable);
        }
        take_first();
    }
    helpers->rebuilders.stop_soon();
    return status;
}

// Every band filled, traced and taken back on the calling thread as it is handed out, in the
// one record of `helpers`.
int32_t bands_alone(otr_bands_t* bands, helpers_t* helpers, rpaint_t* ctx, rast_t* grid,
                    rtov_ctx_t* tracer, int32_t band, int32_t share, loops_t* out, lpack_t* packed,
                    bool* begun) {
    const int32_t rows = rast_rows(grid);
    band_job_t* job = &helpers->alone;
    helpers->own.reserve_entries_from = RSWEEP_RESERVE_ENTRIES_FROM;
    cleared_marks_t marks;
    int32_t status = 0;
    for (int32_t from = 0; status == 0 && from < rows; from += band) {
        const int32_t to = std::min(from + band, rows);
        status = hand_out_band(bands, grid, tracer, share, out, from, to, job, begun);
        if (status != 0)
            break;
        job_set(job, grid, ctx, from, to, &marks);
        const int32_t traced =
            trace_band_after(tracer, job, fill_band(job, &helpers->own, nullptr), nullptr);
        status = take_back(grid, tracer, helpers, job, traced, out, packed);
    }
    return status;
}

// The banded paint and trace: the calling thread walks the items band by band and builds their
// paths (otr_bands_hand_out); each band's fills go to a filling helper and its trace to the
// tracing helper, which reads the bands in order (without helper threads, the calling thread
// fills and traces each band as it hands it over). The calling thread takes every
// traced band back in order, with its progress steps, cancel checks and releases. The loops of
// the bands taken back are held in `packed` (a board's loops take half the memory there while
// the rows, sources and helpers still hold theirs), those of the end in `out`: together, in
// that order, they are the loops of the whole trace, bit for bit.
int32_t paint_trace_helped(otr_bands_t* bands, helpers_t* helpers, rpaint_t* ctx, rast_t* grid,
                           rtov_ctx_t* tracer, int32_t band, int32_t share, loops_t* out,
                           lpack_t* packed) {
    bool begun = false;
    int32_t status =
        helpers->threaded()
            ? bands_helped(bands, helpers, ctx, grid, tracer, band, share, out, packed, &begun)
            : bands_alone(bands, helpers, ctx, grid, tracer, band, share, out, packed, &begun);
    const int32_t helped = helpers->wait(); // after a failure, the bands still ahead end too
    if (!begun)
        return status;
    if (status == 0)
        status = helped;
    if (status == 0 && otr_bands_missed(bands))
        status = ST_RANGE;
    if (status != 0)
        lpack_clear(packed); // rtov_end drops the loops of a failed trace
    return rtov_end(tracer, grid, out, status);
}

// The memory a helped trace held given back once the helpers have ended: the tracer's, and,
// where the trace grew the process past OTR_TRIM_GROWTH_BYTES from `resident_before` (or where
// either reading is unknown, 0), the free pages of the helpers' heaps, so that the loops
// unpacked or stored after it take the room the trace held.
void give_back_trace(rtov_ctx_t* tracer, std::size_t resident_before) {
    tracer_afresh(tracer);
#if defined(__GLIBC__)
    const std::size_t resident = platform::resident_bytes();
    if (resident == 0 || resident_before == 0 ||
        resident >= resident_before + OTR_TRIM_GROWTH_BYTES)
        (void)malloc_trim(0); // only gives free pages back
#else
    (void)resident_before;
#endif
}

std::atomic<int32_t> g_helped_items{OTR_HELPED_ITEMS};
std::atomic<int32_t> g_walk_helpers{-1};

// Helper threads are used where they can change nothing the caller sees and gain time: bands to
// overlap, enough items or enough steps drawn (otr_items_helped; otr_set_helped_items sets the
// items for the process), no memory faults set (their count would depend on the threads' timing)
// and no arena current (its blocks belong to the calling thread). A layer of few items has its
// drawn elements counted, up to the bound that decides.
bool helpers_may_gain(const otr_params_t* params, const rast_t* grid, int32_t band, int32_t items) {
    if (rast_rows(grid) <= band || mem_faults_armed() || mem_current_arena())
        return false;
    if (items >= g_helped_items.load())
        return true;
    const int32_t bound = otr_helped_drawn_bound(items);
    const int32_t drawn =
        bound > 0 ? otr_form_drawn_elements_up_to(params->layer, params->item, bound) : 0;
    return otr_items_helped(items, drawn);
}

// Filling helpers: the processors the process may use (its affinity and CPU quota, not the
// machine's count) beside the calling thread and the tracing helper, at least 1 and at most 3;
// from MANY_CPUS processors on, MAX_FILLERS. While the walk held the calling thread up, more
// than three fillers only took processors from it; with the items painted ahead the fills bound
// the bands instead: on eight processors four fillers took less wall time than three, and five
// about as long as four for some 9 MB more on a panel (bench/engine/outline/README.md).
constexpr int32_t MANY_CPUS = 8;
constexpr int32_t MAX_FILLERS = 4;
size_t filler_count(int32_t cpus) {
    return static_cast<size_t>(std::clamp(cpus - 2, 1, cpus >= MANY_CPUS ? MAX_FILLERS : 3));
}

// Filling helpers for a pour layer walked without walking helpers: every processor beside the
// calling thread and the tracer, at most MAX_POUR_FILLERS. The fills bound its bands after the
// first (its pour's), and the processors the walkers would have taken idled: on eight processors
// six fillers took 2-8 % less wall time than four, on six and seven processors four and five took
// 6-15 % less than three, and past six (on twelve) no less (bench/engine/outline/README.md).
constexpr int32_t MAX_POUR_FILLERS = 6;
size_t pour_filler_count(int32_t cpus) {
    return static_cast<size_t>(std::clamp(cpus - 2, 1, MAX_POUR_FILLERS));
}

// Bands that pass OTR_MANY_ITEMS_A_BAND items or more each: their walk waits for the painting.
bool many_items_a_band(int32_t items, int32_t bands) {
    return items >= int64_t{OTR_MANY_ITEMS_A_BAND} * std::max(bands, 1);
}

// Items drawing OTR_POUR_ELEMENTS_AN_ITEM elements or more each on average: a ground pour's
// outline of thousands of steps among a board's pads and tracks.
bool pour_elements(int32_t items, int32_t elements) {
    return items > 0 && elements >= int64_t{OTR_POUR_ELEMENTS_AN_ITEM} * items;
}

// A layer walked without walking helpers by otr_walkers_for's rule: its bands pass few items, and
// they draw a ground pour's outline.
bool pour_layer(int32_t items, int32_t bands, int32_t elements) {
    return !many_items_a_band(items, bands) && pour_elements(items, elements);
}

// The item's elements, counted only as far as the walkers' count and the processors' rule decide
// (otr_walker_elements_bound).
int32_t counted_elements(const otr_params_t* params, int32_t items, int32_t bands) {
    const int32_t bound = otr_walker_elements_bound(items, bands);
    return bound > 0 ? otr_form_elements_up_to(params->layer, params->item, bound) : 0;
}

// Walking helpers (otr_set_walk_helpers), otr_walkers_for unless set. They paint only while the
// walk lasts, before the trace's later bands.
int32_t walker_count(int32_t cpus, int32_t items, int32_t bands, int32_t elements) {
    const int32_t set = g_walk_helpers.load();
    if (set >= 0)
        return set;
    return otr_walkers_for(cpus, items, bands, elements);
}

// Rebuilding helpers: every processor the process may use beside the calling thread, at most
// MAX_REBUILDERS. Most rings come at the last band, when the fillers and the tracer have ended
// their work; a band before it that closes many rings shares the processors with them. The
// calling thread waits for the slowest of them, and a board's largest ring bounds the wave
// anyway (half of carte_test's points): on a loaded machine (load 13 to 15 of 15 processors)
// three took 6 to 14 % less wall time than seven on the dense layers, medians of 9 in turn.
constexpr int32_t MAX_REBUILDERS = 3;
size_t rebuilder_count(int32_t cpus) {
    return static_cast<size_t>(std::clamp(cpus - 1, 0, MAX_REBUILDERS));
}

// The walk's own pour grown in stretches on the fillers that have no band yet: on a pour's
// layer the walk paints the pour (otr_walkers_for), and the first band, its painting, held
// every filler idle while one thread grew some 14 000 parts. Only where every helper has a
// processor: on two processors the one filler's stretches took the walk's (1.01-1.07 times the
// wall time).
void lend_fillers(otr_bands_t* bands, helpers_t* helpers) {
    otr_bands_lend_stretches(bands, static_cast<int32_t>(helpers->fillers_started) + 1,
                             [fillers = &helpers->fillers](std::function<void()> body) {
                                 return fillers->lend_idle([body = std::move(body)] {
                                     body();
                                     return 0;
                                 });
                             });
}

int32_t paint_trace_bands(const otr_params_t* params, rpaint_t* ctx, rast_t* grid,
                          rtov_ctx_t* tracer, int32_t band_rows, int32_t share, lpack_t* packed,
                          loops_t* out, int32_t* missed) {
    otr_bands_t* bands = nullptr;
    rast_no_rows(grid); // the bands' rows are swept from the paths, never painted into the grid
    if (const int32_t status = otr_bands_begin(params, ctx, grid, &bands))
        return status;
    // The sources of items the trace has passed are freed unless its points carry them.
    otr_bands_keep(
        bands,
        [](const void* reader, int32_t tag) {
            return rtov_tag_used(static_cast<const rtov_ctx_t*>(reader), tag);
        },
        tracer);
    const int32_t rows = rast_rows(grid);
    const int32_t band = band_rows == OTR_BAND_BY_WIDTH ? otr_band_rows_for(rast_cols(grid))
                         : band_rows > 0                ? band_rows
                                                        : std::max(rows, 1);
    // The processors the process may use are asked for (some system calls and two files read)
    // only where helpers could gain; on one processor they only take turns with the calling
    // thread, and everything stays there.
    const int32_t items = otr_bands_items(bands);
    const auto band_count = static_cast<int32_t>((int64_t{rows} + band - 1) / band);
    const int32_t usable =
        helpers_may_gain(params, grid, band, items) ? platform::cpu_usable_count() : 1;
    const int32_t elements = usable > 1 ? counted_elements(params, items, band_count) : 0;
    // Helpers for any layer (otr_set_helped_items(0): the tests of the helped trace) fill sparse
    // bands too.
    const bool sparse = g_helped_items.load() > 0 && otr_bands_sparse(band_count, elements);
    const int32_t cpus =
        !sparse && otr_processors_pay(usable, items, band_count, elements) ? usable : 1;
    int32_t result = 0;
    bool threaded = false;
    // Read only where helpers may start: a one-processor command never trims.
    const std::size_t resident_before = cpus > 1 ? platform::resident_bytes() : 0;
    {
        helpers_t helpers; // its threads are given back with this block
        const size_t fillers = otr_fillers_for(cpus, items, band_count, elements);
        const int32_t walkers = cpus > 1 ? walker_count(cpus, items, band_count, elements) : 0;
        // The walkers paint while the bands are filled and traced (the rebuilders wait until a
        // band is taken back).
        const bool processor_each = 2 + static_cast<int64_t>(fillers) + walkers <= cpus;
        const size_t rebuilders = rebuilder_count(cpus);
        threaded = cpus > 1 && helpers.start(fillers, rebuilders, processor_each);
        const int64_t beside_rebuilders = int64_t{cpus} - 1 - static_cast<int64_t>(rebuilders);
        helpers.lendable =
            std::min(fillers, static_cast<size_t>(std::max<int64_t>(beside_rebuilders, 0)));
        otr_bands_reuse_paths(bands, threaded ? 1 : 0);
        if (threaded) {
            otr_bands_split(bands, walkers, band);
            make_custom_shapes(bands, &helpers);
            if (processor_each)
                lend_fillers(bands, &helpers);
        }
        result = paint_trace_helped(bands, &helpers, ctx, grid, tracer, band, share, out, packed);
        otr_bands_lend_stretches(bands, 1, nullptr); // the fillers go with this block
    }
    *missed = otr_bands_missed(bands);
    otr_bands_end(bands);
    if (threaded)
        give_back_trace(tracer, resident_before);
    return result;
}

} // namespace

int32_t otr_band_rows_for(int32_t cols) {
    int32_t rows = OTR_BAND_ROWS;
    while (rows < 4 * OTR_BAND_ROWS && int64_t{2} * rows * std::max(cols, 1) <= OTR_BAND_CELLS)
        rows *= 2;
    return rows;
}

bool otr_bands_sparse(int32_t bands, int32_t elements) {
    return elements < int64_t{OTR_HELPED_ELEMENTS_A_BAND} * std::max(bands, 1);
}

void otr_set_helped_items(int32_t items) {
    g_helped_items.store(items);
}

bool otr_items_helped(int32_t items, int32_t drawn) {
    return items >= OTR_HELPED_ITEMS || (items > 0 && drawn >= OTR_HELPED_DRAWN_ELEMENTS);
}

int32_t otr_helped_drawn_bound(int32_t items) {
    return items > 0 && items < OTR_HELPED_ITEMS ? OTR_HELPED_DRAWN_ELEMENTS - 1 : 0;
}

bool otr_processors_pay(int32_t cpus, int32_t items, int32_t bands, int32_t elements) {
    if (cpus >= OTR_HELPED_CPUS)
        return true;
    if (cpus < OTR_FEWEST_HELPED_CPUS)
        return false;
    return many_items_a_band(items, bands) || pour_elements(items, elements);
}

size_t otr_fillers_for(int32_t cpus, int32_t items, int32_t bands, int32_t elements) {
    return pour_layer(items, bands, elements) ? pour_filler_count(cpus) : filler_count(cpus);
}

void otr_set_walk_helpers(int32_t helpers) {
    g_walk_helpers.store(helpers);
}

// Past the processors of the calling thread, the tracer and the fillers, every busy walker takes
// one from a filler or the walk, and each of them then waits its turn. On eight processors (four
// fillers) two walkers painted a board's bands of 3 to 15 items each ahead of the walk: a third
// took 2 to 7 % more wall time on the small front layers and on most pour layers (whose first
// band waits for the pour's painting on one walker either way). SE_SG_IF_V2.GTL's walk (60 items
// a band) waits for the painting instead: 17 % more wall time with two walkers than with three.
// A pour layer's walk is its pour's painting, shared by the region's stretch threads: with no
// walker the calling thread paints it from the command's room, and the fills have the
// processors (bench/engine/outline/README.md). Where such bands draw pours too (hellboard's
// layers, a panel of a board's back), the third walker's pours painted ahead beside the other two
// took their processors and memory: two took 1 to 6 % less wall time there, and some 20 MB less
// on a 4 x 4 panel of carte_test B_Cu.
int32_t otr_walkers_for(int32_t cpus, int32_t items, int32_t bands, int32_t elements) {
    if (pour_layer(items, bands, elements))
        return 0;
    const bool many = many_items_a_band(items, bands);
    const auto fillers = static_cast<int32_t>(filler_count(cpus));
    int32_t beside = 2 + fillers; // the calling thread, the tracer and the fillers
    if (fillers == MAX_FILLERS && many && !pour_elements(items, elements))
        --beside;
    return std::clamp(cpus - beside, 0, OTR_MAX_WALKERS);
}

// Past the bound a count of elements gives the pour's rule and the sparse bands' all the same: no
// walk of a pour's thousands of steps to their end.
int32_t otr_walker_elements_bound(int32_t items, int32_t bands) {
    const int64_t bound = std::max(int64_t{OTR_POUR_ELEMENTS_AN_ITEM} * std::max(items, 0),
                                   int64_t{OTR_HELPED_ELEMENTS_A_BAND} * std::max(bands, 0));
    return static_cast<int32_t>(std::min<int64_t>(bound, INT32_MAX - 1));
}

int32_t otr_paint_trace_packed(const otr_params_t* params, rpaint_t* ctx, rast_t* grid,
                               rtov_ctx_t* tracer, int32_t band_rows, int32_t share,
                               lpack_t* packed, loops_t* out) {
    int32_t missed = 0;
    const int32_t result =
        paint_trace_bands(params, ctx, grid, tracer, band_rows, share, packed, out, &missed);
    // Rows an item reached outside its box were left out of the bands before: the item is
    // painted and traced whole instead (its progress counted once more).
    if (missed && result != -3) {
        lpack_clear(packed);
        return paint_trace_whole(params, ctx, grid, tracer, share, out);
    }
    return result;
}

int32_t otr_paint_trace(const otr_params_t* params, rpaint_t* ctx, rast_t* grid, rtov_ctx_t* tracer,
                        int32_t band_rows, int32_t share, loops_t* out) {
    lpack_t packed;
    const int32_t result =
        otr_paint_trace_packed(params, ctx, grid, tracer, band_rows, share, &packed, out);
    // Out of memory while unpacking drops the loops after the failure.
    const int32_t unpacked = lpack_unpack_front(&packed, out);
    return unpacked != 0 ? unpacked : result;
}
