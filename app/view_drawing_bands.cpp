#include "app/view_drawing_bands.h"

#include "platform/processor_count.h"

#include <QSemaphore>
#include <QThreadPool>
#include <algorithm>
#include <exception>
#include <mutex>

namespace view {

namespace {

// More threads than this gain little on a view: the bands then get so low that the figures
// crossing them are built once per band. Up to here a thread more still pays: on a board of
// 20 000 filled figures, 15 bands draw a frame in 16 ms where 8 take 25 ms, though each
// figure crossing a band's edge is rasterised once in each band.
constexpr int kMaxThreads = 16;
// How often the calling thread asks whether to go on while the bands are drawn.
constexpr int kKeepOnIntervalMs = 5;

QThreadPool& band_pool() {
    static QThreadPool* pool = [] {
        auto* p = new QThreadPool;
        p->setMaxThreadCount(BandThreadCount());
        // Threads kept a while between frames, so that zooming does not start threads anew.
        p->setExpiryTimeout(30000);
        return p;
    }();
    return *pool;
}

// One piece of a run: false when it was cancelled.
using PieceFn = std::function<bool(std::size_t piece, const std::atomic<bool>& stop)>;

// What the threads of one run of pieces (the bands of DrawBands) share.
struct BandRun {
    BandRun(std::size_t count, const PieceFn& draw) : count(count), draw(draw) {}

    const std::size_t count;
    const PieceFn& draw;
    std::atomic<std::size_t> next{0};
    std::atomic<bool> stop{false};
    std::atomic<bool> cancelled{false};
    std::mutex failure_lock;
    std::exception_ptr failure;
    QSemaphore finished;

    // Takes bands until none is left; a failure is handed to the calling thread.
    void Work() {
        try {
            for (std::size_t i = next++; i < count; i = next++) {
                if (stop || !draw(i, stop)) {
                    cancelled = true;
                    stop = true;
                }
            }
        } catch (...) {
            const std::lock_guard<std::mutex> lock(failure_lock);
            if (!failure)
                failure = std::current_exception();
            stop = true;
        }
        finished.release();
    }
};

} // namespace

// The processors the process may use (its affinity mask and cgroup quota), not the machine's.
int BandThreadCount() {
    return std::clamp(platform::cpu_usable_count(), 1, kMaxThreads);
}

std::vector<QRect> SplitIntoBands(const QRect& area, int count, int minHeight) {
    std::vector<QRect> bands;
    if (area.isEmpty())
        return bands;
    const int h = area.height();
    const int n = std::clamp(h / std::max(1, minHeight), 1, std::max(1, count));
    for (int i = 0; i < n; ++i) {
        const int top = area.top() + h * i / n;
        const int bottom = area.top() + h * (i + 1) / n;
        bands.emplace_back(area.left(), top, area.width(), bottom - top);
    }
    return bands;
}

std::vector<QRect> SplitIntoBands(const QRect& area, int count, int minHeight,
                                  const std::vector<double>& rowWeights) {
    std::vector<QRect> even = SplitIntoBands(area, count, minHeight);
    const int h = area.height();
    const int n = static_cast<int>(even.size());
    if (n <= 1 || static_cast<int>(rowWeights.size()) != h)
        return even;
    double total = 0;
    for (const double w : rowWeights)
        total += std::max(0.0, w);
    if (!(total > 0))
        return even;
    const int least = std::max(1, minHeight);
    std::vector<QRect> bands;
    int top = 0;
    double sum = 0;
    for (int row = 0; row < h && static_cast<int>(bands.size()) < n - 1; ++row) {
        sum += std::max(0.0, rowWeights[static_cast<std::size_t>(row)]);
        const int k = static_cast<int>(bands.size());
        const int rows = row + 1 - top;
        // Cut when this band has its share, or when the bands still to come need every row
        // left.
        const bool share = sum >= total * (k + 1) / n && rows >= least;
        const bool must = h - (row + 1) <= least * (n - k - 1);
        if (share || must) {
            bands.emplace_back(area.left(), area.top() + top, area.width(), rows);
            top = row + 1;
        }
    }
    bands.emplace_back(area.left(), area.top() + top, area.width(), h - top);
    return bands;
}

namespace {

// The pieces on the pool, the calling thread asking keepOn (when given) as they are drawn.
bool run_pieces(std::size_t count, const PieceFn& draw, const KeepOnFn& keepOn) {
    if (count == 0)
        return true;
    BandRun run(count, draw);
    const int workers =
        static_cast<int>(std::min(count, static_cast<std::size_t>(band_pool().maxThreadCount())));
    for (int i = 0; i < workers; ++i)
        band_pool().start([&run] { run.Work(); });
    while (!run.finished.tryAcquire(workers, kKeepOnIntervalMs)) {
        if (keepOn && !run.stop && !keepOn()) {
            run.cancelled = true;
            run.stop = true;
        }
    }
    if (run.failure)
        std::rethrow_exception(run.failure);
    return !run.cancelled;
}

} // namespace

bool DrawBands(const std::vector<QRect>& bands, const BandDrawer& draw, const KeepOnFn& keepOn) {
    return run_pieces(
        bands.size(),
        [&](std::size_t i, const std::atomic<bool>& stop) { return draw(bands[i], stop); }, keepOn);
}

void RunOnBandThreads(std::size_t count, const std::function<void(std::size_t)>& work) {
    if (count == 1) {
        work(0);
        return;
    }
    run_pieces(count,
               [&](std::size_t i, const std::atomic<bool>&) {
                   work(i);
                   return true;
               },
               {});
}

} // namespace view
