// Loading a figure list into a layer that already exists. Both loads build every pattern
// before anything is registered, so a cancel or a figure the layer cannot take leaves the layer
// as it was; the registration then records the one add unit of the load.

#include "mware/layer_loading.h"

#include "mware/artwork_loading.h"
#include "mware/layer_walk.h"
#include "mware/load_progress.h"
#include "mware/mware_basis.h"

namespace mware {

namespace {

using cutils::TComposite2Prim;
using pattern_list = std::list<db_cad2::pattern_type>;

// One item of an artwork load: a flash drawn with its pen, or a chain with or without one.
bool artwork_pattern(const cutils::TComposite2Triple& item, pattern_list& out) {
    Prop_Pattern prop = reset_pattern_props();
    const TComposite2Prim& prim = item.third;
    if (prim.kind() == TComposite2Prim::kFlash) {
        if (item.first < 0)
            return false; // a flash has no shape of its own without its pen
        prop.SetKind(psKindFlash);
        out.push_back(loaded_pattern(db_cad2::figure_type(prim.flash()), item.first, prop));
        return true;
    }
    if (prim.kind() == TComposite2Prim::kChain) {
        prop.SetKind(psKindChain);
        out.push_back(loaded_pattern(db_cad2::figure_type(prim.chain()), item.first, prop));
        return true;
    }
    return false;
}

} // namespace

std::optional<usrcl::geometric::dpolyarc2> machining_path(const usrcl::geometric::dpolyarc2& chain,
                                                          bool clear, int polarity,
                                                          bool dark_forward) {
    if ((clear && polarity == dark_paths_only) || (!clear && polarity == clear_paths_only))
        return std::nullopt;
    usrcl::geometric::dpolyarc2 path(chain.arcs, chain.closed, false, false);
    if (clear == dark_forward)
        usrcl::geometric::reverse(path, path);
    return path;
}

// The board and the live layer the load goes to; undone objects are purged on the way, so the
// layer's container holds nothing that could come back under the new patterns.
db_cad2::layer_type* mware_basis::LoadTarget(int board_handle, int layer_handle) {
    bool board_found = false;
    for (const db_cad2::board_type& board : main_model.boards())
        board_found = board_found || board.prop().handle == board_handle;
    if (!board_found)
        return nullptr;
    PurgeUndoneObjects();
    // The purge may have moved the records the kept registered entries point to.
    RebindListedGeoms(registered_geoms);
    RebindMainModelLists();
    auto found = find_layer(main_model, board_handle, layer_handle);
    if (!found || !is_live(found.layer->prop()) || !is_live(found.board->prop()))
        return nullptr;
    return found.layer;
}

bool mware_basis::LoadFiguresIntoLayer(const cutils::TGeometricDatasComposite& list,
                                       const std::vector<std::pair<int, int>>& /*region_pairs*/,
                                       int board_handle, int layer_handle, TProp_Cad& props,
                                       const load_progress_callback& progress) {
    if (LoadTarget(board_handle, layer_handle) == nullptr)
        return false;
    if (!report_progress(progress, progress_texts.loading, 0) || list.figures.empty())
        return false;
    pattern_list patterns;
    list_progress counter(progress, list.figures.size());
    for (const cutils::TComposite2Triple& item : list.figures) {
        if (!counter.count_item() || !artwork_pattern(item, patterns))
            return false;
    }
    return FinishLayerLoad(board_handle, layer_handle, patterns, true, props, progress);
}

bool mware_basis::LoadPathsIntoLayer(const cutils::TGeometricDatasComposite& list,
                                     const std::vector<std::pair<int, int>>& /*region_pairs*/,
                                     int board_handle, int layer_handle, int pen_index,
                                     int polarity, int story, bool dark_forward, TProp_Cad& props,
                                     const load_progress_callback& progress, bool keep) {
    if (LoadTarget(board_handle, layer_handle) == nullptr)
        return false;
    if (!report_progress(progress, progress_texts.loading, 0) || list.figures.empty())
        return false;
    pattern_list patterns;
    list_progress counter(progress, list.figures.size());
    for (const cutils::TComposite2Triple& item : list.figures) {
        if (!counter.count_item() || item.third.kind() != TComposite2Prim::kChain)
            return false;
        std::optional<usrcl::geometric::dpolyarc2> path =
            machining_path(item.third.chain(), item.second, polarity, dark_forward);
        if (!path)
            continue;
        Prop_Pattern prop = reset_pattern_props();
        prop.SetKind(psKindChain);
        patterns.push_back(
            loaded_pattern(db_cad2::figure_type(std::move(*path)), pen_index, prop, story));
    }
    return FinishLayerLoad(board_handle, layer_handle, patterns, keep, props, progress);
}

// Registers the built patterns, numbers the layer's regions and refreshes the snapshot whole
// (with its undo positions). A cancel before the registration leaves the layer untouched.
bool mware_basis::FinishLayerLoad(int board_handle, int layer_handle,
                                  std::list<db_cad2::pattern_type>& patterns, bool keep,
                                  TProp_Cad& props, const load_progress_callback& progress) {
    if (!report_progress(progress, progress_texts.constructing, 0))
        return false;
    if (!patterns.empty()) {
        RegisterLayerPatterns(board_handle, layer_handle, patterns, keep);
        NumberLayerRegions(board_handle, layer_handle);
    } else if (!keep) {
        registered_geoms.clear(); // nothing of the polarity asked for: nothing registered
    }
    report_progress(progress, progress_texts.finished, 100);
    RefreshSnapshot(props);
    return true;
}

} // namespace mware
