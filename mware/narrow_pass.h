#pragma once

// What both narrow-path searches share while they walk a layer's contours: the cached answers
// of the contour-pair filter for the contour being processed, and the progress report with its
// cancel flag through the user services.

#include "mware/narrow_contours.h"

#include "platform/user_services.h"

#include <cstddef>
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
