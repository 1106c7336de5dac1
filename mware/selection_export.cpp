// What is selected (or targeted) as exchange paths for the plug-ins and the main window's
// commands: whole patterns through the figure-to-path conversion, single elements as a line or
// arc path, each with the pattern's pen, flags and handles.

#include "mware/mware_basis.h"

#include "usrcl/io/get_geoms.h"

namespace mware {

namespace {

namespace geo = usrcl::geometric;

constexpr std::int32_t path_line = 4;
constexpr std::int32_t path_arc = 16;

void describe(cutils::TutilsPath& path, const selected_geom& entry) {
    const db_cad2::pattern_type& pattern = *entry.pattern;
    const Prop_Pattern& prop = pattern.prop();
    path.pen_index = pattern.without_pen() ? -1 : static_cast<std::int32_t>(pattern.pen_index());
    path.story = pattern.story();
    path.positive = prop.IsPositive();
    path.option = (prop.state & psMarked) != 0;
    path.pattern_handle = entry.pattern_handle;
    path.board_handle = entry.board_handle;
    path.layer_handle = entry.layer_handle;
}

// The paths of the entry's whole pattern.
void whole_paths(const selected_geom& entry, std::vector<cutils::TutilsPath>& out) {
    const std::size_t first = out.size();
    get_geoms(entry.pattern->figure(), out);
    cutils::TTextObjectL text;
    TTextObject attributes;
    const bool is_text = GetTextObject(entry.pattern->figure(), attributes);
    if (is_text)
        attributes.CopyTo(text);
    for (std::size_t i = first; i < out.size(); ++i) {
        describe(out[i], entry);
        out[i].closed = entry.pattern->prop().IsClosed();
        out[i].filled = entry.pattern->prop().IsFilled();
        if (is_text)
            out[i].text_object = text;
    }
}

// The path of the entry's one element; false for an element that is neither line nor arc.
bool element_path(const selected_geom& entry, std::vector<cutils::TutilsPath>& out) {
    const auto& edges = entry.pattern->edges();
    if (entry.element_index < 0 || static_cast<std::size_t>(entry.element_index) >= edges.size())
        return false;
    const geo::dedge2& edge = edges[static_cast<std::size_t>(entry.element_index)];
    cutils::TutilsPath path;
    if (const geo::dline2* line = boost::get<geo::dline2>(&edge)) {
        path.vertices = {cutils::TutilsVertex(line->point0().x(), line->point0().y()),
                         cutils::TutilsVertex(line->point1().x(), line->point1().y())};
        path.kind = path_line;
    } else if (const geo::darc2* arc = boost::get<geo::darc2>(&edge)) {
        path.vertices = {cutils::TutilsVertex(arc->center.x(), arc->center.y(), arc->radius,
                                              arc->angle0(), arc->angle1())};
        path.kind = path_arc;
    } else {
        return false;
    }
    describe(path, entry);
    path.closed = path.filled = false;
    out.push_back(std::move(path));
    return true;
}

// The paths the entry gives: its whole pattern, or its element when it names one and the
// export asks for elements.
bool entry_paths(const selected_geom& entry, bool elements, std::vector<cutils::TutilsPath>& out) {
    if (entry.element_index == -1 || !elements) {
        whole_paths(entry, out);
        return true;
    }
    return element_path(entry, out);
}

// Which entries an export takes: all of them, or the one at the index; empty when the index is
// out of range (index == size is allowed only with `all`).
bool chosen_entries(const std::vector<selected_geom>& list, std::size_t index, bool all,
                    std::vector<const selected_geom*>& chosen) {
    if (list.empty() || index > list.size() || (index == list.size() && !all))
        return false;
    if (all)
        for (const selected_geom& e : list)
            chosen.push_back(&e);
    else
        chosen.push_back(&list[index]);
    return true;
}

// The common walk of the three path exports; `elements_when_all` says whether element entries
// give their element also when every entry is asked for.
template <class Output, class Append>
bool export_paths(const std::vector<selected_geom>& list, std::size_t index, bool all,
                  bool elements_when_all, Output& out, Append append) {
    std::vector<const selected_geom*> chosen;
    if (!chosen_entries(list, index, all, chosen)) {
        out.clear();
        return false;
    }
    std::vector<cutils::TutilsPath> paths;
    for (const selected_geom* entry : chosen) {
        paths.clear();
        const bool elements = !all || elements_when_all;
        if (!entry_paths(*entry, elements, paths) && !all)
            return false; // the one element asked for is neither line nor arc
        for (cutils::TutilsPath& path : paths)
            append(*entry, std::move(path));
    }
    return !out.empty();
}

} // namespace

bool mware_basis::GetSelectedPaths(std::size_t index, bool all,
                                   std::vector<cutils::TGeomStructure1>& out, bool target_list) {
    return export_paths(target_list ? target_geoms : selected_geoms, index, all, false, out,
                        [&](const selected_geom& entry, cutils::TutilsPath&& path) {
                            out.emplace_back();
                            out.back().first = path.pen_index;
                            out.back().second = all && entry.pattern->prop().IsClosed();
                            out.back().third = std::move(path);
                        });
}

bool mware_basis::GetSelectedElementPaths(std::size_t index, bool all,
                                          std::vector<cutils::TGeomStructure1>& out,
                                          bool target_list) {
    return export_paths(target_list ? target_geoms : selected_geoms, index, all, true, out,
                        [&](const selected_geom& entry, cutils::TutilsPath&& path) {
                            out.emplace_back();
                            out.back().first = path.pen_index;
                            out.back().second = all && entry.pattern->prop().IsClosed();
                            out.back().third = std::move(path);
                        });
}

bool mware_basis::GetSelectedPathPairs(std::size_t index, bool all, object_list& out,
                                       bool target_list) {
    return export_paths(target_list ? target_geoms : selected_geoms, index, all, false, out,
                        [&](const selected_geom&, cutils::TutilsPath&& path) {
                            const int pen = path.pen_index;
                            out.emplace_back(pen, std::move(path));
                        });
}

bool mware_basis::GetListHandles(std::size_t index, std::vector<int>& board_handles,
                                 std::vector<int>& layer_handles, std::vector<int>& pattern_handles,
                                 int list_number) const {
    const std::vector<selected_geom>* lists[] = {&selected_geoms, &target_geoms, &registered_geoms,
                                                 &unselected_geoms, &candidate_geoms};
    if (list_number < 0 || list_number > 4)
        return false;
    const std::vector<selected_geom>& list = *lists[list_number];
    if (list.empty() || (index != 0 && index >= list.size()))
        return false;
    const auto append = [&](const selected_geom& e) {
        board_handles.push_back(e.board_handle);
        layer_handles.push_back(e.layer_handle);
        pattern_handles.push_back(e.pattern_handle);
    };
    if (index == 0)
        for (const selected_geom& e : list)
            append(e);
    else
        append(list[index]);
    return true;
}

} // namespace mware
