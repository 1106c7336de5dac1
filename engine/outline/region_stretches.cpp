#include "engine/outline/region_stretches.h"

#include "engine/base/kept_threads.h"
#include "engine/base/status.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <new>
#include <system_error>

namespace {

// The parts from .. to-1 of the loop grown into the stretch and walked into its points; false
// when their room could not be had.
bool grow_stretch(const rgrow_loop_t& loop, size_t from, size_t to, double distance,
                  const rast_t* grid, rstretch_t* stretch) noexcept {
    try {
        // Each part gives at most its moved self and the join after it.
        stretch->pieces.reserve(2 * (to - from));
        rgrow_stretch(loop, from, to, distance, grid, &stretch->pieces);
        stretch->elems.reserve(stretch->pieces.size());
        stretch->points.end.reserve(stretch->pieces.size());
        for (rgrow_piece_t& piece : stretch->pieces) {
            stretch->elems.push_back(piece.elem());
            rpath_points_add(grid, &stretch->elems.back(), &stretch->points);
        }
        return true;
    } catch (const std::bad_alloc&) {
        return false;
    }
}

// The caller's own threads lent to a region (rstretch_lend_t) run bodies that may start after
// the region is done, queued behind other work: each holds this gate rather than the crew, and
// enters the crew only while it is open; the crew's end closes it and waits for those inside.
struct lend_gate_t {
    std::mutex lock;
    std::condition_variable left;
    size_t inside = 0;
    bool closed = false;

    bool enter() {
        std::lock_guard<std::mutex> hold(lock);
        if (closed)
            return false;
        ++inside;
        return true;
    }
    void leave() {
        {
            std::lock_guard<std::mutex> hold(lock);
            --inside;
        }
        left.notify_all();
    }
    void close() {
        std::unique_lock<std::mutex> hold(lock);
        closed = true;
        left.wait(hold, [this] { return inside == 0; });
    }
};

// The stretches of one region and the threads that make them.
class stretch_crew_t {
public:
    stretch_crew_t(const rgrow_loop_t& loop, double distance, const rast_t* grid, size_t count)
        : loop_(loop), distance_(distance), grid_(grid), count_(count),
          stretches_(new rstretch_t[count]), state_(new std::atomic<uint8_t>[count]),
          made_(new uint8_t[count]()), raised_(new int32_t[count]()) {
        for (size_t k = 0; k < count; ++k)
            state_[k].store(WAITING, std::memory_order_relaxed);
    }
    stretch_crew_t(const stretch_crew_t&) = delete;
    stretch_crew_t& operator=(const stretch_crew_t&) = delete;
    ~stretch_crew_t() {
        next_.store(count_); // the helpers take no stretch past a failure handed back
        for (kept_thread_t& t : threads_)
            t.join();
        if (gate_)
            gate_->close();
    }

    // Up to `helpers` threads started, or lent by `lend` where it is set (those that cannot be
    // had are done without).
    void start(size_t helpers, const rstretch_lend_t* lend) {
        if (lend) {
            borrow(helpers, *lend);
            return;
        }
        for (size_t h = 0; h < helpers; ++h) {
            try {
                threads_.emplace_back([this] { help(); });
            } catch (const std::system_error&) {
                break;
            }
        }
    }

    // Stretch k made, by a helper or here; false when its room could not be had.
    bool wait_for(size_t k) {
        if (claim(k)) {
            made_[k] = make(k) ? 1 : 0;
        } else {
            std::unique_lock<std::mutex> hold(lock_);
            done_.wait(hold, [&] { return state_[k].load(std::memory_order_acquire) == DONE; });
        }
        if (raised_[k])
            (void)err_raise(raised_[k]);
        return made_[k] != 0;
    }

    rstretch_t& stretch(size_t k) { return stretches_[k]; }

    // Its room given back as soon as the caller has taken it.
    void release(size_t k) {
        rstretch_t& stretch = stretches_[k];
        std::vector<rgrow_piece_t>().swap(stretch.pieces);
        std::vector<elem_t>().swap(stretch.elems);
        std::vector<pt_t>().swap(stretch.points.pt);
        std::vector<size_t>().swap(stretch.points.end);
        rast_vlist_free(&stretch.points.kept);
    }

private:
    enum : uint8_t { WAITING = 0, RUNNING = 1, DONE = 2 };

    size_t first_part(size_t k) const { return loop_.parts.size() * k / count_; }

    bool make(size_t k) {
        return grow_stretch(loop_, first_part(k), first_part(k + 1), distance_, grid_,
                            &stretches_[k]);
    }

    bool claim(size_t k) {
        uint8_t waiting = WAITING;
        return state_[k].compare_exchange_strong(waiting, RUNNING, std::memory_order_acq_rel);
    }

    // Up to `helpers` bodies lent, each helping while the crew is open.
    void borrow(size_t helpers, const rstretch_lend_t& lend) {
        try {
            gate_ = std::make_shared<lend_gate_t>();
            for (size_t h = 0; h < helpers; ++h) {
                std::shared_ptr<lend_gate_t> gate = gate_;
                if (!lend([gate, this] {
                        if (!gate->enter())
                            return;
                        help();
                        gate->leave();
                    }))
                    break;
            }
        } catch (const std::bad_alloc&) {
            // the bodies lent so far help; the caller makes the rest
        }
    }

    // A helper: the stretches in order, each not yet taken, its failures held for the caller.
    void help() {
        for (size_t k = next_.fetch_add(1); k < count_; k = next_.fetch_add(1)) {
            if (!claim(k))
                continue;
            err_hold_begin();
            made_[k] = make(k) ? 1 : 0;
            raised_[k] = err_hold_end();
            {
                std::lock_guard<std::mutex> hold(lock_);
                state_[k].store(DONE, std::memory_order_release);
            }
            done_.notify_all();
        }
    }

    const rgrow_loop_t& loop_;
    const double distance_;
    const rast_t* const grid_;
    const size_t count_;
    std::unique_ptr<rstretch_t[]> stretches_;
    std::unique_ptr<std::atomic<uint8_t>[]> state_;
    std::unique_ptr<uint8_t[]> made_;   // written before the stretch is DONE
    std::unique_ptr<int32_t[]> raised_; // likewise
    std::atomic<size_t> next_{1};       // the first stretch is the caller's
    std::mutex lock_;
    std::condition_variable done_;
    std::vector<kept_thread_t> threads_; // the process's kept helpers, lent
    std::shared_ptr<lend_gate_t> gate_;  // the caller's threads lent (rstretch_lend_t), if any
};

} // namespace

rstretch_result_t rstretch_grow(const elem_t* const* elems, int32_t count, double distance,
                                const rast_t* grid, int32_t threads,
                                const std::function<void(rstretch_t&)>& take,
                                const rstretch_lend_t* lend) {
    rgrow_loop_t loop;
    try {
        if (!rgrow_prepare(elems, count, distance, &loop))
            return RSTRETCH_NOT_LOOP;
    } catch (const std::bad_alloc&) {
        (void)err_raise(ST_NO_MEMORY);
        return RSTRETCH_NO_MEMORY;
    }
    const size_t parts = loop.parts.size();
    const size_t workers = static_cast<size_t>(std::max(threads, 1));
    const size_t stretches =
        std::max<size_t>(1, std::min(parts / RSTRETCH_MIN_PARTS, workers * RSTRETCH_PER_THREAD));
    std::unique_ptr<stretch_crew_t> crew;
    try {
        crew = std::make_unique<stretch_crew_t>(loop, distance, grid, stretches);
    } catch (const std::bad_alloc&) {
        (void)err_raise(ST_NO_MEMORY);
        return RSTRETCH_NO_MEMORY;
    }
    crew->start(std::min(workers, stretches) - 1, lend);
    bool first = true;
    for (size_t k = 0; k < stretches; ++k) {
        if (!crew->wait_for(k)) {
            (void)err_raise(ST_NO_MEMORY);
            return RSTRETCH_NO_MEMORY;
        }
        rstretch_t& stretch = crew->stretch(k);
        if (!stretch.pieces.empty()) {
            stretch.pieces.front().loop_start = first ? 1 : 0;
            first = false;
            take(stretch);
        }
        crew->release(k);
    }
    // No piece: rgrow_cycles refuses the region, and the caller, given nothing, strokes it.
    return first ? RSTRETCH_NOT_LOOP : RSTRETCH_GROWN;
}
