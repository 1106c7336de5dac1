#include "mware/result_gerber_loading.h"

#include "Utils/public_messages.h"
#include "mware/contora_offsets.h"
#include "mware/layer_appending.h"
#include "mware/layer_loading.h"
#include "mware/mware_basis.h"
#include "mware/result_reduction.h"
#include "platform/user_services.h"

#include <fstream>
#include <string>

namespace mware {

namespace {

constexpr int message_not_loaded = 1003;

void report_not_loaded() {
    if (const TPublicMessages* table = public_messages())
        table->ShowMessage(message_not_loaded, platform::MB_OK);
    else
        platform::user_services().message_box("The result file could not be loaded.", "QX Path",
                                              platform::MB_OK);
}

struct target_rule {
    TCadBoardType board_type;
    TCadLayerType layer_type;
};

target_rule rule_of(int target_kind) {
    switch (target_kind) {
    case result_cont_top:
        return {tbProcsCont, 6};
    case result_cont_bottom:
        return {tbProcsCont, 7};
    default:
        return {3, 11};
    }
}

// The line without its end, for the comparisons with the polarity switches.
std::string trimmed(const std::string& line) {
    std::string text = line;
    while (!text.empty() && (text.back() == '\r' || text.back() == '\n'))
        text.pop_back();
    return text;
}

// One loop of the file, turned to its machining direction, as a pattern of the target layer.
db_cad2::pattern_type loop_pattern(db_cad2::figure_type::polyarc_type chain,
                                   const TResultGerberLoad& load, bool pen_exists) {
    Prop_Pattern prop;
    prop.SetKind(psKindChain);
    if (chain.closed)
        prop.state |= psClosed;
    if (load.pen_index < 0)
        return db_cad2::pattern_type(db_cad2::figure_type(std::move(chain)), prop);
    if (!pen_exists) {
        // A pen the board does not have would leave a pattern the document file cannot hold.
        db_cad2::pattern_type pattern(db_cad2::figure_type(std::move(chain)), prop);
        pattern.story() = load.story;
        return pattern;
    }
    return db_cad2::pattern_type(load.story, db_cad2::figure_type(std::move(chain)),
                                 static_cast<std::uint32_t>(load.pen_index), prop);
}

std::size_t aperture_count(const TProp_Cad& props, int board_handle) {
    for (const Prop_Board& board : props.boards)
        if (board.handle == board_handle)
            return board.apertures.size();
    return 0;
}

} // namespace

bool FindResultTargetLayer(const TProp_Cad& props, int target_kind, int& board_handle,
                           int& layer_handle) {
    const target_rule rule = rule_of(target_kind);
    bool found = false;
    for (const Prop_Board& board : props.boards) {
        if (board.board_type != rule.board_type)
            continue;
        for (const Prop_Layer& layer : board.layer_props) {
            if (layer.layer_type == rule.layer_type) {
                board_handle = board.handle;
                layer_handle = layer.handle;
                found = true;
            }
        }
    }
    return found;
}

bool RemoveClearPolarityBlocks(const std::string& path) {
    const std::string copy = path + "Wk";
    {
        std::ifstream in(path, std::ios::binary);
        std::ofstream out(copy, std::ios::binary | std::ios::trunc);
        if (!in || !out || !(out << in.rdbuf()) || !out.flush())
            return false;
    }
    std::ifstream in(copy, std::ios::binary);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!in || !out)
        return false;
    bool dropping = false;
    std::string line;
    while (std::getline(in, line)) {
        const std::string text = trimmed(line);
        if (text == "%LPC*%") {
            dropping = true;
            continue;
        }
        if (dropping && text != "%LPD*%" && text != "M02*")
            continue;
        dropping = false;
        if (!(out << line << '\n'))
            break;
    }
    return true;
}

ResultLoadStatus LoadResultGerber(mware_basis& db, TProp_Cad& props, const TResultGerberLoad& load,
                                  const load_progress_callback& progress) {
    if (load.outer_only && !RemoveClearPolarityBlocks(load.path))
        return ResultLoadStatus::NoWorkingCopy;

    std::vector<cutils::TGeometricDatasComposite> lists;
    if (ReadContoraResult(load.path, 0.0, load.shift_x, load.shift_y, true, lists) == 2) {
        report_not_loaded();
        return ResultLoadStatus::Unreadable;
    }
    int board_handle = 0, layer_handle = 0;
    if (!FindResultTargetLayer(props, load.target_kind, board_handle, layer_handle)) {
        report_not_loaded();
        return ResultLoadStatus::NoTargetLayer;
    }
    const int selector = load.target_kind == result_routing ? load.story : 2;
    const bool pen_exists = load.pen_index >= 0 && static_cast<std::size_t>(load.pen_index) <
                                                       aperture_count(props, board_handle);

    std::vector<usrcl::geometric::dpolyarc2> paths;
    std::size_t figures = 0;
    for (const cutils::TGeometricDatasComposite& list : lists) {
        for (const cutils::TComposite2Triple& item : list.figures) {
            ++figures;
            if (item.third.kind() != cutils::TComposite2Prim::kChain) {
                report_not_loaded();
                return ResultLoadStatus::NotLoops;
            }
            // Machining paths: the loop's course counts, not the area the engine filled.
            std::optional<usrcl::geometric::dpolyarc2> path =
                machining_path(item.third.chain(), item.second, selector, load.reverse_clear);
            if (path)
                paths.push_back(std::move(*path));
        }
    }
    ReduceResultChains(paths, ReadResultReduction());
    patterns_type patterns;
    for (usrcl::geometric::dpolyarc2& path : paths)
        patterns.push_back(loop_pattern(std::move(path), load, pen_exists));
    bool cancel = false;
    if (progress)
        progress("", 100, &cancel);
    if (figures == 0 || cancel) {
        report_not_loaded();
        return cancel ? ResultLoadStatus::Cancelled : ResultLoadStatus::NotLoops;
    }
    AppendLayerPatterns(db, board_handle, layer_handle, patterns, props);
    return ResultLoadStatus::Added;
}

} // namespace mware
