#include "mware/clearance_search_ahead.h"

#include "mware/narrow_pass.h"
#include "mware/narrow_path_search.h"
#include "platform/processor_count.h"
#include "platform/relayed_user_services.h"
#include "platform/user_services.h"
#include "usrcl/utility/helper_queue.h"
#include "usrcl/utility/shared_runs.h"

#include <algorithm>
#include <iterator>
#include <list>

namespace mware {

// One layer as CollectClearanceResults meets it: its extents, what was read of it (nothing
// when it gives no outline) and what its search found.
struct TClearanceSearchAhead::layer_search {
    int board = 0, layer = 0;
    double extents[4] = {0, 0, 0, 0};
    bool read = false;
    std::unique_ptr<TNarrowContours> contours = std::make_unique<TNarrowContours>();
    quarter_grid grid;
    bool found_gaps = false;
    std::list<cutils::TNarrowInfomation> found;
};

TClearanceSearchAhead::TClearanceSearchAhead(mware_basis& db,
                                             std::vector<std::pair<int, int>> layers, double lower,
                                             double upper)
    : db_(db), layers_(std::move(layers)), lower_(lower), upper_(upper) {
    if (platform::cpu_usable_count() <= 1)
        return;
    for (auto [board, layer] : layers_) {
        if (board == 0 || layer == 0)
            continue;
        layer_search s;
        s.board = board;
        s.layer = layer;
        if (db_.GetLayerExtents(s.extents[0], s.extents[1], s.extents[2], s.extents[3], board,
                                layer, false))
            read_.push_back(std::move(s));
    }
    // Different layers are read side by side: a read reads its own layer's patterns (whose
    // caches it may refresh) and their board's pens, and nothing changes the document until the
    // reads are done. A layer listed twice is read by one thread after the other.
    std::vector<std::pair<int, int>> listed = layers_;
    std::sort(listed.begin(), listed.end());
    const bool distinct = std::adjacent_find(listed.begin(), listed.end()) == listed.end();
    const int helpers = distinct ? static_cast<int>(read_.size()) - 1 : 0;
    usrcl::utility::work_runs_shared(usrcl::utility::even_runs(read_.size(), read_.size()), helpers,
                                     [this](std::size_t first, std::size_t) {
                                         layer_search& s = read_[first];
                                         s.read = ReadNarrowContours(db_, s.board, s.layer,
                                                                     *s.contours, s.grid);
                                     });
    job_ = std::make_unique<platform::RelayedJob>(
        [this](platform::RelayedUserServices&) { Search(); });
}

TClearanceSearchAhead::~TClearanceSearchAhead() = default;

bool TClearanceSearchAhead::Searches(const std::vector<std::pair<int, int>>& layers, double lower,
                                     double upper) const {
    return layers == layers_ && lower == lower_ && upper == upper_;
}

// Each layer under a progress window of its own, its contours freed once searched, as the
// search of one layer after the other does. Its helpers take only the processors the
// conversion leaves: on eight processors they had taken seven of them during the engine's first
// pass, which then ran half as long again as the passes after it.
void TClearanceSearchAhead::Search() {
    const usrcl::utility::background_helpers beside_the_conversion;
    for (layer_search& s : read_) {
        const TNarrowProgressWindow window(platform::user_services(), true);
        if (s.read)
            s.found_gaps = FindNarrowPathInRead(*s.contours, s.grid, lower_, upper_, s.found);
        s.contours.reset();
    }
}

TClearanceResults TClearanceSearchAhead::Finish(double display_ratio) {
    if (!found_)
        found_ = job_ ? Collected() : Searched();
    TClearanceResults out = *found_;
    for (cutils::TNarrowInfomation& r : out.records)
        NarrowRecordToDisplay(r, display_ratio);
    return out;
}

// The results in millimetres (a display ratio of 1 changes no value).
TClearanceResults TClearanceSearchAhead::Collected() {
    job_->Finish();
    job_.reset();
    TClearanceResults out;
    for (layer_search& s : read_) {
        std::copy(std::begin(s.extents), std::end(s.extents), std::begin(out.extents));
        if (s.found_gaps)
            AddClearanceLayerResults(s.board, s.layer, s.found, 1.0, out);
    }
    read_.clear();
    return out;
}

TClearanceResults TClearanceSearchAhead::Searched() {
    TClearanceResults out;
    CollectClearanceResults(db_, layers_, lower_, upper_, 1.0, out);
    return out;
}

} // namespace mware
