// The process model of a machining run: the design model copied with its live patterns only,
// the machining paths of one layer with their times, the elements of those paths as the run
// asks for them, and the highlight of what is still to be machined.

#include "mware/layer_walk.h"
#include "mware/mware_basis.h"
#include "mware/process_elements.h"
#include "mware/tool_paths.h"

#include <boost/variant/get.hpp>

#include <algorithm>
#include <iterator>

namespace mware {

namespace geo = usrcl::geometric;

namespace {

// The element as the path list of the process-element queries.
void append_element_path(const TProcessElement& element, const db_cad2::pattern_type& pattern,
                         int board_handle, int layer_handle, std::vector<cutils::TutilsPath>& out) {
    cutils::TutilsPath& path = out.emplace_back();
    path.pen_index = pattern.without_pen() ? -1 : static_cast<int>(pattern.pen_index());
    path.story = pattern.story();
    path.pattern_handle = static_cast<std::int32_t>(pattern.prop().Id());
    path.board_handle = board_handle;
    path.layer_handle = layer_handle;
    path.kind = element.code;
    if (element.code == kHitElement) {
        path.vertices.emplace_back(element.x, element.y);
    } else if (const auto* arc = boost::get<geo::darc2>(&element.edge)) {
        path.vertices.emplace_back(arc->center.x(), arc->center.y(), arc->radius, arc->angle0(),
                                   arc->angle1());
    } else {
        const auto& line = boost::get<geo::line2<double>>(element.edge);
        path.vertices.emplace_back(line.point0().x(), line.point0().y());
        path.vertices.emplace_back(line.point1().x(), line.point1().y());
    }
}

// The selection's element index of a process element: flashes and circles, which have no
// edges, are selected whole.
int selection_element(const db_cad2::pattern_type& pattern, int element_index) {
    return pattern.edges().empty() ? -1 : element_index;
}

} // namespace

bool mware_basis::ComputeProcessModel(int board_handle, int layer_handle, bool solder_side,
                                      std::vector<TToolPInfo>& out, int mode) {
    // The selection names patterns of the model shown now; the copy replaces the process model.
    ClearSelectedGeoms();
    unselected_geoms.clear();
    BuildCompactModel();
    const auto found = find_layer(process_model, board_handle, layer_handle);
    if (!found) {
        current_model = 0;
        return false;
    }
    const std::size_t first = out.size();
    CollectToolPaths(*found.layer, out);
    EstimateProcessTime(tool_params, found.layer->prop().layer_type, out, first);
    process_state = TProcessModelState();
    process_state.board_handle = board_handle;
    process_state.layer_handle = layer_handle;
    process_state.solder_side = solder_side;
    process_state.mode = mode;
    current_model = 1;
    return true;
}

int mware_basis::GetProcessElement(int board_handle, int layer_handle, int object_index,
                                   int element_index, std::vector<cutils::TutilsPath>& out) const {
    const db_cad2& model = current_model == 2 ? preview_model : process_model;
    const auto found = find_layer(model, board_handle, layer_handle);
    if (!found || object_index < 0 ||
        static_cast<std::size_t>(object_index) >= found.layer->patterns().size())
        return kNoElement;
    const db_cad2::pattern_type& pattern =
        found.layer->patterns()[static_cast<std::size_t>(object_index)];
    const TProcessElement element = ProcessElementOf(pattern, element_index);
    if (element.code == kNoElement)
        return kNoElement;
    append_element_path(element, pattern, board_handle, layer_handle, out);
    return element.code;
}

int mware_basis::GetToolPathElement(int board_handle, int layer_handle,
                                    const std::vector<TToolPInfo>& paths, int tool_index,
                                    int path_index, int element_index,
                                    std::vector<cutils::TutilsPath>& out) {
    if (tool_index < 0 || static_cast<std::size_t>(tool_index) >= paths.size())
        return kNoElement;
    const TToolPInfo& record = paths[static_cast<std::size_t>(tool_index)];
    if (path_index < 0 || static_cast<std::size_t>(path_index) >= record.paths.size())
        return kNoElement;
    if (tool_index != process_state.current_tool) {
        process_state.current_tool = tool_index;
        process_state.remaining_seconds = 0;
        for (std::size_t r = static_cast<std::size_t>(tool_index); r < paths.size(); ++r)
            for (const TPInfor& path : paths[r].paths)
                process_state.remaining_seconds += path.seconds;
    }
    return GetProcessElement(board_handle, layer_handle,
                             record.paths[static_cast<std::size_t>(path_index)].object_index,
                             element_index, out);
}

void mware_basis::StartHighlight(int board_handle, int layer_handle, int object_index,
                                 int element_index) {
    process_state.board_handle = board_handle;
    process_state.layer_handle = layer_handle;
    ClearSelectedGeoms();
    unselected_geoms.clear();
    auto found = find_layer(CurrentModel(), board_handle, layer_handle);
    if (!found || object_index < 0 ||
        static_cast<std::size_t>(object_index) >= found.layer->patterns().size())
        return;
    patterns_type& patterns = found.layer->patterns();
    const db_cad2::pattern_type& from = patterns[static_cast<std::size_t>(object_index)];
    const bool without_pen = from.without_pen();
    const std::uint32_t pen = from.pen_index();
    const std::int32_t story = from.story();
    // Gathered in machining order, kept reversed: the element machined next is the last
    // entry, so that each element leaves the highlight without a search or a move.
    std::vector<selected_geom> entries;
    for (std::size_t i = static_cast<std::size_t>(object_index); i < patterns.size(); ++i) {
        db_cad2::pattern_type& pattern = patterns[i];
        if (!is_live(pattern.prop()) || pattern.without_pen() != without_pen ||
            (!without_pen && pattern.pen_index() != pen) || pattern.story() != story)
            continue;
        const int count = ProcessElementCount(pattern);
        const int start = static_cast<int>(i) == object_index ? element_index : 0;
        for (int e = std::max(start, 0); e < count; ++e) {
            entries.push_back(handle_entry(*found.board, *found.layer, pattern,
                                           static_cast<std::int32_t>(i),
                                           selection_element(pattern, e)));
            pattern.prop().state |= psPicked;
            if (selection_element(pattern, e) == -1)
                break;
        }
    }
    selected_geoms.assign(entries.rbegin(), entries.rend());
}

void mware_basis::AddDrawnElement(int board_handle, int layer_handle, int object_index,
                                  int element_index) {
    if (object_index < 0)
        return;
    process_state.board_handle = board_handle;
    process_state.layer_handle = layer_handle;
    process_state.drawn_object = object_index;
    if (process_state.drawn.size() <= static_cast<std::size_t>(object_index))
        process_state.drawn.resize(static_cast<std::size_t>(object_index) + 1);
    process_state.drawn[static_cast<std::size_t>(object_index)].push_back(element_index);
}

void mware_basis::RemoveDrawnElement(int board_handle, int layer_handle, int object_index,
                                     int element_index) {
    unselected_geoms.clear();
    // The entry is the last one while the run goes in order; searched from the back otherwise.
    for (auto entry = selected_geoms.rbegin(); entry != selected_geoms.rend(); ++entry) {
        if (entry->board_handle != board_handle || entry->layer_handle != layer_handle ||
            entry->position != object_index)
            continue;
        if (entry->element_index != selection_element(*entry->pattern, element_index))
            continue;
        unselected_geoms.push_back(*entry);
        db_cad2::pattern_type* pattern = entry->pattern;
        const auto at = selected_geoms.erase(std::next(entry).base());
        // A pattern's entries lie side by side: it keeps its mark while a neighbour names it.
        const bool still_named =
            (at != selected_geoms.end() && at->pattern == pattern) ||
            (at != selected_geoms.begin() && std::prev(at)->pattern == pattern);
        if (!still_named)
            pattern->prop().state &= ~psPicked;
        return;
    }
}

void mware_basis::CloseProcessModel() {
    unselected_geoms.clear();
    process_state.drawn.clear();
    process_state.drawn_object = -1;
    process_state.solder_side = false;
    current_model = 0;
}

} // namespace mware
