#pragma once

// What both narrow-path searches share while they walk a layer's contours: the cached answers
// of the contour-pair filter for the contour being processed (a set for each thread of a
// search), and the progress report with its cancel flag through the user services.

#include "mware/narrow_contours.h"

#include "platform/user_services.h"

#include <cstddef>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace mware {

// Pair filter answers for the contour being processed: a stamp per partner saves clearing the
// marks for every contour.
class TNarrowPairMarks {
public:
    explicit TNarrowPairMarks(std::size_t n) : stamp_(n, -1), accepted_(n, 0) {}

    bool accepted(const TNarrowContours& layer, int outer, int partner, double upper) {
        if (stamp_[partner] != outer) {
            stamp_[partner] = outer;
            accepted_[partner] = CheckNarrowContourPair(layer, outer, partner, upper) ? 1 : 0;
            ++tested;
            accepted_pairs += accepted_[partner];
        }
        return accepted_[partner] != 0;
    }

    std::size_t tested = 0;         // contour pairs given to the pair filter
    std::size_t accepted_pairs = 0; // of them, pairs that passed

private:
    std::vector<int> stamp_;
    std::vector<char> accepted_;
};

// Pair marks for the threads of one search: a thread leases a set for a run of contours and
// gives it back after, so that a search makes about one set a thread. A set's stamps stay
// right for any later contour, since each contour is searched once.
class TNarrowMarksPool {
public:
    explicit TNarrowMarksPool(std::size_t n) : n_(n) {}

    class lease {
    public:
        explicit lease(TNarrowMarksPool& pool) : pool_(pool), marks_(pool.take()) {}
        ~lease() { pool_.give(std::move(marks_)); }
        lease(const lease&) = delete;
        lease& operator=(const lease&) = delete;
        TNarrowPairMarks& marks() { return *marks_; }

    private:
        TNarrowMarksPool& pool_;
        std::unique_ptr<TNarrowPairMarks> marks_;
    };

    // The pairs every set tested and accepted, into the search's counts.
    template <class Stats> void count(Stats& stats) const {
        std::lock_guard<std::mutex> lock(mutex_);
        for (const auto& marks : free_) {
            stats.pairs_tested += marks->tested;
            stats.pairs_accepted += marks->accepted_pairs;
        }
    }

private:
    std::unique_ptr<TNarrowPairMarks> take() {
        std::lock_guard<std::mutex> lock(mutex_);
        if (!free_.empty()) {
            std::unique_ptr<TNarrowPairMarks> marks = std::move(free_.back());
            free_.pop_back();
            return marks;
        }
        // Room for its return first, so that giving it back never needs memory.
        free_.reserve(made_ + 1);
        auto marks = std::make_unique<TNarrowPairMarks>(n_);
        ++made_;
        return marks;
    }
    void give(std::unique_ptr<TNarrowPairMarks> marks) noexcept {
        std::lock_guard<std::mutex> lock(mutex_);
        free_.push_back(std::move(marks));
    }

    std::size_t n_;
    std::size_t made_ = 0;
    mutable std::mutex mutex_;
    std::vector<std::unique_ptr<TNarrowPairMarks>> free_;
};

// The progress window of one search, ended on every way out; not shown when `shown` is false.
class TNarrowProgressWindow {
public:
    TNarrowProgressWindow(platform::UserServices& services, bool shown)
        : services_(services), shown_(shown) {
        if (shown_)
            services_.progress_begin("Analyzing Layer Data...", 100);
    }
    ~TNarrowProgressWindow() {
        if (shown_)
            services_.progress_end();
    }
    TNarrowProgressWindow(const TNarrowProgressWindow&) = delete;
    TNarrowProgressWindow& operator=(const TNarrowProgressWindow&) = delete;

private:
    platform::UserServices& services_;
    bool shown_;
};

// The steps of the progress bar over a layer's contours; nothing is drawn when `shown` is
// false (the window is hidden), while the cancel flag is read all the same.
class TNarrowProgress {
public:
    TNarrowProgress(platform::UserServices& services, bool shown)
        : services_(services), shown_(shown) {}

    void position(int percent, const std::string& text) {
        if (shown_)
            services_.progress_step(percent, text);
    }
    // Contour j of n: the bar moves at most once per whole percent. True when the user asked
    // to cancel.
    bool contour(std::size_t j, std::size_t n) {
        const unsigned percent = static_cast<unsigned>(j * 100 / n);
        if (percent > counter_) {
            position(static_cast<int>(percent), "");
            ++counter_;
        }
        return services_.progress_cancelled();
    }

private:
    platform::UserServices& services_;
    bool shown_;
    unsigned counter_ = 1;
};

} // namespace mware
