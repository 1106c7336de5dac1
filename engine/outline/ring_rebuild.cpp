#include "engine/outline/ring_rebuild.h"

#include "engine/outline/spin_poll.h"
#include "engine/raster/contour_rebuild.h"
#include "engine/raster/ring_cuts.h"

#include <algorithm>
#include <atomic>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

namespace {

// One wave of rings: each rebuilt by the first thread free into a list of its own and packed
// there into a pack of its own, with the statuses of both, so that the packs can be joined in
// the rings' order afterwards. Packed by the thread that rebuilt it, a ring's vertex nodes serve
// that thread's next ring (vertex_spares.h), and the calling thread only copies the packed
// vertices: it packed every wave alone before, 13 ms of hellboard front's last band, while the
// helpers idled. The threads take the rings largest first: a board's outer ring can hold half
// the wave's points, and begun last it would keep every other thread waiting.
struct wave_t {
    std::vector<const std::vector<rtov_cell_t>*> rings;
    std::vector<size_t> by_size; // the rings' indices, largest first
    std::vector<loops_t> loops;
    std::vector<lpack_t> packs;
    std::vector<int32_t> status;      // the rebuild's
    std::vector<int32_t> pack_status; // the pack's
    std::atomic<size_t> next{0};      // the next of by_size to take
};

// The passes of a wave's largest ring rebuilt in parts, shared by the wave's threads: each
// pass's parts are taken one by one by whichever thread comes, the calling thread (which
// publishes the pass, takes parts itself and waits for the pass's last) and every helper as it
// is scheduled, which looks for the next pass between two and leaves for the wave's other rings
// once the ring is done. A helper scheduled late joins the pass then running, or none: the
// calling thread never waits for a thread to come. Each pass has a slot of its own, written
// once before it is published, so that a thread late for a pass never takes another's part.
struct shared_passes_t {
    static constexpr size_t PASSES = 3; // the corners, the pieces, the pieces' corners and paths
    struct pass_t {
        const std::function<void(size_t)>* job = nullptr;
        size_t count = 0;
        std::atomic<size_t> next{0};
        std::atomic<size_t> done{0};
    };
    pass_t pass[PASSES];
    std::atomic<size_t> published{0};
    std::atomic<bool> over{false};
    bool poll = false; // every thread has a processor: a look for the next pass pauses, else yields
};

void pause_or_yield(bool poll) {
    if (poll)
        otr_poll_detail::pause();
    else
        std::this_thread::yield();
}

// The pass's parts not yet taken, run one by one.
void take_parts(shared_passes_t::pass_t* pass) {
    for (size_t k = pass->next.fetch_add(1, std::memory_order_relaxed); k < pass->count;
         k = pass->next.fetch_add(1, std::memory_order_relaxed)) {
        (*pass->job)(k);
        pass->done.fetch_add(1, std::memory_order_release);
    }
}

// A helper's share of the parted ring: each pass published from now on joined, until the ring
// is done.
void join_passes(shared_passes_t* s) {
    for (size_t p = 0; p < shared_passes_t::PASSES; ++p) {
        while (s->published.load(std::memory_order_acquire) <= p) {
            if (s->over.load(std::memory_order_acquire) &&
                s->published.load(std::memory_order_acquire) <= p)
                return;
            pause_or_yield(s->poll);
        }
        take_parts(&s->pass[p]);
    }
}

// The calling thread's fan for the parted ring: the pass published, its parts taken, and its
// last part awaited. Beyond the slots (never, with the passes the rebuild makes) the parts run
// here alone.
void publish_pass(shared_passes_t* s, size_t count, const std::function<void(size_t)>& job) {
    const size_t p = s->published.load(std::memory_order_relaxed);
    if (p == shared_passes_t::PASSES) {
        for (size_t k = 0; k < count; ++k)
            job(k);
        return;
    }
    shared_passes_t::pass_t* pass = &s->pass[p];
    pass->job = &job;
    pass->count = count;
    s->published.store(p + 1, std::memory_order_release);
    take_parts(pass);
    while (pass->done.load(std::memory_order_acquire) < count)
        pause_or_yield(s->poll);
}

// Whether a wave's largest ring of `size` points, of the wave's `points`, is rebuilt in parts on
// `threads` threads: from OTR_PARTED_RING_POINTS points and more than a thread's share.
bool parted(size_t size, size_t points, size_t threads) {
    return size >= OTR_PARTED_RING_POINTS && size * threads > points;
}

// The parts the wave's largest ring is rebuilt in on `threads` threads: 0 where it is rebuilt
// whole.
size_t parts_of_largest(const wave_t& wave, size_t threads) {
    const size_t size = wave.rings[wave.by_size.front()]->size();
    size_t points = 0;
    for (const std::vector<rtov_cell_t>* ring : wave.rings)
        points += ring->size();
    if (!parted(size, points, threads))
        return 0;
    return std::min(threads * OTR_PARTS_PER_THREAD, size / RCUT_PART_POINTS);
}

// Whether a wave of the rings (`per_wave` at a time, in their order) has its largest ring
// rebuilt in parts on `threads` threads.
bool parts_a_ring(const rtov_rings_t& rings, size_t per_wave, size_t threads) {
    size_t count = 0, points = 0, largest = 0;
    for (auto ring = rings.begin(); ring != rings.end();) {
        points += ring->second.size();
        largest = std::max(largest, ring->second.size());
        ++ring;
        if (++count == per_wave || ring == rings.end()) {
            if (parted(largest, points, threads))
                return true;
            count = points = largest = 0;
        }
    }
    return false;
}

// The wave's largest ring rebuilt in `parts` parts on the calling thread and the helpers that
// join `passes`, then packed; the wave's other rings are taken after it.
void rebuild_largest(const rtov_ctx_t* tracer, const rast_t* grid, size_t parts,
                     shared_passes_t* passes, wave_t* wave) {
    const size_t k = wave->by_size.front();
    const rbld_fan_t fan = [passes](size_t count, const std::function<void(size_t)>& job) {
        publish_pass(passes, count, job);
    };
    wave->status[k] =
        rbld_ring_in_parts(tracer, grid, *wave->rings[k], parts, fan, &wave->loops[k]);
    passes->over.store(true, std::memory_order_release);
    wave->pack_status[k] = lpack_take_fitted(&wave->packs[k], &wave->loops[k]);
}

void order_by_size(wave_t* wave) {
    wave->by_size.resize(wave->rings.size());
    for (size_t k = 0; k < wave->by_size.size(); ++k)
        wave->by_size[k] = k;
    std::stable_sort(wave->by_size.begin(), wave->by_size.end(), [wave](size_t a, size_t b) {
        return wave->rings[a]->size() > wave->rings[b]->size();
    });
}

void rebuild_some(const rtov_ctx_t* tracer, const rast_t* grid, wave_t* wave) {
    for (size_t n = wave->next.fetch_add(1, std::memory_order_relaxed); n < wave->rings.size();
         n = wave->next.fetch_add(1, std::memory_order_relaxed)) {
        const size_t k = wave->by_size[n];
        wave->status[k] = rtov_assemble_ring(tracer, grid, *wave->rings[k], &wave->loops[k]);
        wave->pack_status[k] = lpack_take_fitted(&wave->packs[k], &wave->loops[k]);
    }
}

// The rings' points, and their largest ring's.
struct ring_points_t {
    size_t points = 0;
    size_t largest = 0;
};

ring_points_t points_of(const rtov_rings_t& rings) {
    ring_points_t p;
    for (const auto& ring : rings) {
        p.points += ring.second.size();
        p.largest = std::max(p.largest, ring.second.size());
    }
    return p;
}

// Whether the rings' points are more than `threads` times their largest ring's: a rebuild on
// that many threads is then held by their total, which more threads shorten, not by one ring
// (a pour's own ring, half a layer's points, closes with the rings that waited for it, and
// more threads shorten it only where it is rebuilt in parts).
bool spread_over(const ring_points_t& p, size_t threads) {
    return p.points > threads * p.largest;
}

// The rings one by one on the calling thread, each packed once rebuilt.
int32_t rebuild_serially(rtov_ctx_t* tracer, const rast_t* grid, rtov_rings_t* ready, loops_t* out,
                         lpack_t* packed) {
    int32_t status = 0;
    while (status == 0 && !ready->empty()) {
        rtov_rings_t ring;
        ring.insert(ready->extract(ready->begin()));
        rtov_assemble(tracer, grid, &ring, out);
        status = lpack_take(packed, out);
    }
    ready->clear();
    return status;
}

// The wave's packs joined to `packed` in the rings' order, up to the first failure of a
// rebuild (its loop included) or of a pack; the loops after it are released.
int32_t pack_wave(rtov_ctx_t* tracer, wave_t* wave, lpack_t* packed) {
    int32_t status = 0;
    for (size_t k = 0; k < wave->rings.size(); ++k) {
        if (status == 0 && tracer->assembly == 0) {
            tracer->assembly = wave->status[k];
            status = wave->pack_status[k];
            if (status == 0)
                status = lpack_append(packed, &wave->packs[k]);
        }
        (void)loops_clear(&wave->loops[k]); // what a failed pack left; the list is given
        lpack_clear(&wave->packs[k]);
    }
    return status;
}

// The wave's loops and packs released, none joined: a pack before them failed.
void drop_wave(wave_t* wave) {
    for (size_t k = 0; k < wave->rings.size(); ++k) {
        (void)loops_clear(&wave->loops[k]); // the list is given
        lpack_clear(&wave->packs[k]);
    }
}

} // namespace

bool otr_rebuilders_t::start(size_t threads, bool poll_waits) {
    if (threads == 0 || !helpers_.start(threads, threads))
        return false;
    helpers_.poll_waits(poll_waits);
    poll_waits_ = poll_waits;
    threads_ = threads;
    return true;
}

size_t otr_rebuilders_t::borrow_for(const rtov_rings_t& rings) {
    if (borrowed_ == 0)
        return 0;
    // Many rings spread over the threads, or a wave whose largest ring is rebuilt in parts on
    // every thread, the borrowed ones too (carte_test B_Cu's last band: 2.2 ms on four threads,
    // 1.5 ms on eight).
    const bool many =
        rings.size() >= OTR_BORROWING_RINGS && spread_over(points_of(rings), threads_ + 1);
    if (!many &&
        !parts_a_ring(rings, (threads_ + 1) * OTR_RINGS_PER_THREAD, threads_ + 1 + borrowed_))
        return 0;
    if (borrowed_started_)
        return borrowed_;
    if (idle_) { // its threads parked again, for the lends below
        idle_->stop();
        idle_ = nullptr;
    }
    if (!borrowed_threads_.start(borrowed_, borrowed_)) {
        borrowed_ = 0; // no band borrows again
        return 0;
    }
    borrowed_threads_.poll_waits(poll_waits_);
    borrowed_started_ = true;
    return borrowed_;
}

void otr_rebuilders_t::stop_soon() {
    helpers_.stop_soon();
    if (borrowed_started_)
        borrowed_threads_.stop_soon();
}

int32_t otr_rebuilders_t::rebuild(rtov_ctx_t* tracer, const rast_t* grid, rtov_rings_t* ready,
                                  loops_t* out, lpack_t* packed) {
    if (threads_ == 0 || ready->size() < OTR_SHARED_RINGS)
        return rebuild_serially(tracer, grid, ready, out, packed);
    // The threads of a band of many rings borrowed for its waves, kept for the later bands and
    // given back with the rebuilders.
    const size_t borrowing = borrow_for(*ready);
    otr_worker_t& borrowed = borrowed_threads_;
    const size_t per_wave = (threads_ + 1) * OTR_RINGS_PER_THREAD;
    // Loops already in the list go before the rings', as the serial rebuild packs them.
    int32_t status = lpack_take(packed, out);
    std::unique_ptr<wave_t> rebuilt; // the wave rebuilt last, not packed yet
    auto from = ready->begin();
    while (status == 0 && tracer->assembly == 0 && from != ready->end()) {
        auto wave = std::make_unique<wave_t>();
        auto end = from;
        for (size_t k = 0; k < per_wave && end != ready->end(); ++k, ++end)
            wave->rings.push_back(&end->second);
        wave->loops.assign(wave->rings.size(), loops_t{0, nullptr, nullptr});
        wave->packs.resize(wave->rings.size());
        wave->status.assign(wave->rings.size(), 0);
        wave->pack_status.assign(wave->rings.size(), 0);
        order_by_size(wave.get());
        wave_t* next = wave.get();
        // A much longer ring is rebuilt first, in parts on every thread; the threads then take
        // the other rings.
        const size_t parts = parts_of_largest(*next, threads_ + 1 + borrowing);
        shared_passes_t passes;
        passes.poll = poll_waits_;
        shared_passes_t* shared = parts > 0 ? &passes : nullptr;
        if (shared)
            next->next.store(1, std::memory_order_relaxed);
        const auto job = [tracer, grid, next, shared] {
            if (shared)
                join_passes(shared);
            rebuild_some(tracer, grid, next);
            return 0;
        };
        for (size_t t = 0; t < threads_; ++t)
            helpers_.submit(job);
        for (size_t t = 0; t < borrowing; ++t)
            borrowed.submit(job);
        if (shared)
            rebuild_largest(tracer, grid, parts, shared, next);
        // The wave before packed while the helpers rebuild this one: packed between the waves,
        // it kept every helper idle (0.1-0.5 ms a wave of 256 rings on hellboard).
        if (rebuilt)
            status = pack_wave(tracer, rebuilt.get(), packed);
        rebuild_some(tracer, grid, next);
        (void)helpers_.wait(); // the jobs give 0; a failure they raised is raised again here
        if (borrowing > 0)
            (void)borrowed.wait();
        rebuilt = std::move(wave);
        from = end;
    }
    if (rebuilt) {
        if (status == 0)
            status = pack_wave(tracer, rebuilt.get(), packed);
        else
            drop_wave(rebuilt.get());
    }
    ready->clear();
    return status;
}
