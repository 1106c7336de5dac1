#pragma once

// Progress of the loads that fill layers from figure lists: the callback the caller gives, the
// texts at the start and end of a load, and the percentages in between.

#include <cstddef>
#include <functional>
#include <string>

namespace mware {

// Progress of a load: a text (empty leaves the shown text as it is), a percentage from 0 to 100,
// and a flag the callee sets when the user asks to stop.
using load_progress_callback =
    std::function<void(const std::string& text, int percent, bool* cancel)>;

// Shows a text at a percentage; false when the user asked to stop.
inline bool report_progress(const load_progress_callback& callback, const std::string& text,
                            int percent) {
    bool cancel = false;
    if (callback)
        callback(text, percent, &cancel);
    return !cancel;
}

// Progress through one list: at most one call per item and at most 99 per list, each time the
// share of items done passes the next whole percent.
class list_progress {
public:
    list_progress(const load_progress_callback& callback, std::size_t items)
        : callback_(callback), items_(items) {}

    // Counts one item; false when the user asked to stop.
    bool count_item() {
        ++done_;
        const int percent = static_cast<int>(done_ * 100 / items_);
        if (calls_ >= percent)
            return true;
        ++calls_;
        return report_progress(callback_, std::string(), percent);
    }

private:
    const load_progress_callback& callback_;
    std::size_t items_;
    std::size_t done_ = 0;
    int calls_ = 1;
};

} // namespace mware
