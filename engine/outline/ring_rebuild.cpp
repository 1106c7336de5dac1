#include "engine/outline/ring_rebuild.h"

#include <algorithm>
#include <atomic>
#include <memory>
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
    std::atomic<size_t> next{0};
};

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

// Whether the rings' points are more than `threads` times their largest ring's: a rebuild on
// that many threads is then held by their total, which more threads shorten, not by one ring
// (a pour's own ring, half a layer's points, closes with the rings that waited for it).
bool spread_over(const rtov_rings_t& rings, size_t threads) {
    size_t points = 0, largest = 0;
    for (const auto& ring : rings) {
        points += ring.second.size();
        largest = std::max(largest, ring.second.size());
    }
    return points > threads * largest;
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

size_t otr_rebuilders_t::borrow_for(const rtov_rings_t& rings, otr_worker_t* borrowed) {
    if (borrowed_ == 0 || rings.size() < OTR_BORROWING_RINGS)
        return 0;
    if (!spread_over(rings, threads_ + 1))
        return 0;
    if (idle_) { // its threads parked again, for the lends below
        idle_->stop();
        idle_ = nullptr;
    }
    if (!borrowed->start(borrowed_, borrowed_))
        return 0;
    borrowed->poll_waits(poll_waits_);
    return borrowed_;
}

int32_t otr_rebuilders_t::rebuild(rtov_ctx_t* tracer, const rast_t* grid, rtov_rings_t* ready,
                                  loops_t* out, lpack_t* packed) {
    if (threads_ == 0 || ready->size() < OTR_SHARED_RINGS)
        return rebuild_serially(tracer, grid, ready, out, packed);
    // The threads of a band of many rings borrowed for its waves, and given back with it.
    otr_worker_t borrowed;
    const size_t borrowing = borrow_for(*ready, &borrowed);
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
        for (size_t t = 0; t < threads_; ++t)
            helpers_.submit([tracer, grid, next] {
                rebuild_some(tracer, grid, next);
                return 0;
            });
        for (size_t t = 0; t < borrowing; ++t)
            borrowed.submit([tracer, grid, next] {
                rebuild_some(tracer, grid, next);
                return 0;
            });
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
