#pragma once

// The clearance search of copper layers begun before a long run that leaves those layers as
// they are (the isolation contours write only their own layers), and finished after it. The
// layers' outlines are read from the document at once, on the calling thread; preparing and
// searching them reads nothing else, so it runs on a thread of its own, with helpers, while the
// run goes on and its processors would otherwise wait for the run's calling thread. Finished,
// the search's progress windows and messages are shown, in their order, as the search made
// them (platform/relayed_user_services.h), and the results are those CollectClearanceResults
// gives for the same layers and bounds.
//
// Where the process may use one processor only, nothing runs ahead: Finish runs
// CollectClearanceResults itself.

#include "mware/clearance_check.h"
#include "mware/mware_basis.h"

#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace platform {
class RelayedJob;
}

namespace mware {

class TClearanceSearchAhead {
public:
    TClearanceSearchAhead(mware_basis& db, std::vector<std::pair<int, int>> layers, double lower,
                          double upper);
    // Unfinished, the search is cancelled and waited for; nothing of it is shown.
    ~TClearanceSearchAhead();
    TClearanceSearchAhead(const TClearanceSearchAhead&) = delete;
    TClearanceSearchAhead& operator=(const TClearanceSearchAhead&) = delete;

    // Whether this is the search of these layers between these bounds.
    bool Searches(const std::vector<std::pair<int, int>>& layers, double lower, double upper) const;
    // Waits for the search, showing its progress and messages meanwhile, and gives what
    // CollectClearanceResults gives (display_ratio as there). Finished again, it gives the same
    // gaps at once: the layers are as they were.
    TClearanceResults Finish(double display_ratio);

private:
    struct layer_search;

    void Search();
    TClearanceResults Collected();
    TClearanceResults Searched();

    mware_basis& db_;
    std::vector<std::pair<int, int>> layers_;
    double lower_, upper_;
    std::vector<layer_search> read_;
    std::unique_ptr<platform::RelayedJob> job_;
    std::optional<TClearanceResults> found_;
};

} // namespace mware
