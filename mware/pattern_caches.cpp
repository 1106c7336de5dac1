#include "mware/pattern_caches.h"

#include "mware/layer_walk.h"
#include "usrcl/utility/shared_runs.h"

#include <boost/variant/get.hpp>

#include <cstddef>
#include <vector>

namespace mware {

namespace {

// Stale patterns of fewer vertices in all than this are refreshed on the calling thread alone:
// a flash or a track takes a fraction of a microsecond, and a board's thousands of them less
// than starting helpers costs. What takes long is large regions and pours.
constexpr std::size_t kSharedRefreshVertices = 16384;
// The most threads a refresh takes, and the runs each of them gets on average (a region's
// outline of many edges costs far more than a flash's).
constexpr int kMostRefreshThreads = 8;
constexpr std::size_t kRunsPerThread = 8;

// What refreshing a pattern's cache costs, about: a chain's or a polygon's vertices, one for
// any other figure.
std::size_t refresh_weight(const db_cad2::pattern_type& pattern) {
    using figure_type = db_cad2::figure_type;
    const auto& variant = pattern.figure().variant;
    if (const auto* chain = boost::get<figure_type::polyarc_type>(&variant))
        return chain->arcs.size() + 1;
    if (const auto* polygon = boost::get<figure_type::polygon_type>(&variant))
        return polygon->points.size() + 1;
    return 1;
}

// Calls `visit` for the live patterns of each live layer's stale tail (those appended since its
// caches were last read: an import, a command's results). Only the tail is walked: a walk over
// every pattern of a large document costs as much as the refresh it would find nothing for.
template <class Visit> void for_each_in_stale_tails(db_cad2& model, Visit visit) {
    for (db_cad2::board_type& board : model.boards()) {
        if (!is_live(board.prop()))
            continue;
        for (db_cad2::layer_type& layer : board.layers()) {
            if (!is_live(layer.prop()))
                continue;
            const patterns_type& patterns = layer.patterns();
            for (std::size_t k = patterns.size(); k-- > 0 && patterns[k].stale();)
                if (is_live(patterns[k].prop()))
                    visit(patterns[k]);
        }
    }
}

} // namespace

void RefreshStalePatternCaches(db_cad2& model, int helpers) {
    std::size_t weight = 0;
    if (helpers < 0)
        for_each_in_stale_tails(
            model, [&weight](const db_cad2::pattern_type& p) { weight += refresh_weight(p); });
    const int count = helpers >= 0 ? helpers
                                   : usrcl::utility::helpers_for(weight, kSharedRefreshVertices,
                                                                 kMostRefreshThreads);
    if (count == 0)
        return; // each pattern refreshes itself where it is read next, as cheaply
    std::vector<const db_cad2::pattern_type*> stale;
    for_each_in_stale_tails(model,
                            [&stale](const db_cad2::pattern_type& p) { stale.push_back(&p); });
    const std::size_t runs = static_cast<std::size_t>(count + 1) * kRunsPerThread;
    usrcl::utility::work_runs_shared(usrcl::utility::even_runs(stale.size(), runs), count,
                                     [&stale](std::size_t first, std::size_t end) {
                                         for (std::size_t k = first; k < end; ++k)
                                             (void)stale[k]->edges();
                                     });
}

} // namespace mware
