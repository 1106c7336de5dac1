#include "mware/layer_walk.h"
#include "mware/mware_basis.h"
#include "mware/pen_placement.h"
#include "mware/text_object.h"

#include "usrcl/geometric2/move_rotate_figure.h"
#include "usrcl/io/get_geoms.h"

#include <boost/variant/get.hpp>

#include <cmath>

namespace mware {

namespace {

using figure = db_cad2::figure_type;
using point = usrcl::geometric::point2<double>;

// Kind codes written into the paths.
enum : int {
    code_skip = 0,
    code_flash = 2,
    code_closed_positive = 12,
    code_closed_negative = 15,
    code_text = 18,
    code_open = 20,
};

// Which patterns a path query hands out: the plain pattern query also takes unclassified
// patterns as chains; the filtered queries take only the kinds their filter bits name.
struct path_selection {
    bool unclassified_as_chain = false;
    bool filtered = false;
    int filter = 0;

    int code_of(const Prop_Pattern& prop) const {
        const int kind = prop.Kind();
        const bool any = !filtered || filter == 0;
        if (kind == 4 || kind == 5 || (kind == 0 && unclassified_as_chain)) {
            if (!prop.IsClosed())
                return any ? code_open : code_skip;
            if (!any && (filter & (1 | 4)) == 0)
                return code_skip;
            return prop.IsPositive() ? code_closed_positive : code_closed_negative;
        }
        if (kind == 2)
            return any || (filter & 2) != 0 ? code_flash : code_skip;
        if (kind == 7)
            return any || (filter & 8) != 0 ? code_text : code_skip;
        return code_skip;
    }
};

// The pen index handed out with a pattern: -1 for one drawn without a pen.
int pen_of(const db_cad2::pattern_type& pattern) {
    return pattern.without_pen() ? -1 : static_cast<int>(pattern.pen_index());
}

// Fields of a pattern's path after the figure was converted.
void describe(cutils::TutilsPath& path, const db_cad2::pattern_type& pattern, int code,
              int board_handle, int layer_handle, const cutils::TTextObjectL& text) {
    const Prop_Pattern& prop = pattern.prop();
    path.pen_index = pen_of(pattern);
    path.story = pattern.story();
    path.positive = prop.IsPositive();
    path.closed = prop.IsClosed();
    path.filled = prop.IsFilled();
    path.option = (prop.state & psMarked) != 0;
    path.kind = code;
    path.pattern_handle = static_cast<std::int32_t>(prop.Id());
    path.board_handle = board_handle;
    path.layer_handle = layer_handle;
    path.text_object = text;
}

// Every pattern the selection hands out.
struct every_pattern {
    bool operator()(const db_cad2::pattern_type&) const { return true; }
};

// Walks the live patterns of the layer, calling `visit(pattern, code)` for each handed out
// that `keep` takes (the others are not converted), and counting their elements.
template <class Visit, class Keep = every_pattern>
bool walk_paths(const db_cad2& model, int board_handle, int layer_handle,
                const path_selection& selection, int& elements, Visit visit, Keep keep = {}) {
    elements = 0;
    const auto found = find_layer(model, board_handle, layer_handle);
    if (!found)
        return false;
    std::vector<cutils::TutilsPath> paths;
    for (const db_cad2::pattern_type& pattern : found.layer->patterns()) {
        if (!is_live(pattern.prop()))
            continue;
        const int code = selection.code_of(pattern.prop());
        if (code == code_skip || !keep(pattern))
            continue;
        cutils::TTextObjectL text;
        TTextObject attributes;
        if (code == code_text && GetTextObject(pattern.figure(), attributes))
            attributes.CopyTo(text);
        paths.clear();
        get_geoms(pattern.figure(), paths);
        for (cutils::TutilsPath& path : paths) {
            describe(path, pattern, code, board_handle, layer_handle, text);
            visit(pattern, std::move(path));
        }
        elements += element_count_of(pattern);
    }
    return true;
}

template <class Visit>
bool walk_live(const db_cad2& model, int board_handle, int layer_handle, int& elements,
               Visit visit) {
    elements = 0;
    const auto found = find_layer(model, board_handle, layer_handle);
    if (!found)
        return false;
    for (const db_cad2::pattern_type& pattern : found.layer->patterns()) {
        if (is_live(pattern.prop()))
            visit(pattern);
    }
    return true;
}

// A rotated flash as a figure of its own: the pen's shape turned by the flash's angle and
// placed at its position. False when the pen's shape does not change with the turn (a circle)
// or the flash has no pen.
bool expanded_flash(const db_cad2::pattern_type& pattern, figure& out) {
    double x = 0, y = 0, angle = 0;
    if (!get_point(pattern.figure(), x, y, angle) || angle == 0)
        return false;
    const db_cad2::pen_type* pen = pattern.pen();
    if (pen == nullptr)
        return false;
    const double c = std::cos(angle), s = std::sin(angle);
    if (const auto* rect = boost::get<usrcl::geometric::rect2<double>>(&pen->figure()))
        return rotate_figure(x, y, c, s, angle, figure(placed_rectangle(*rect, x, y, false)), out);
    if (const auto* shape = boost::get<figure>(&pen->figure())) {
        figure turned;
        return rotate_figure(0.0, 0.0, c, s, angle, *shape, turned) &&
               move_figure(0.0, 0.0, x, y, turned, out);
    }
    return false;
}

// The paths of the chosen patterns as (pen, closed, path) records.
template <class Keep = every_pattern>
bool collect_structures(const db_cad2& model, int board_handle, int layer_handle,
                        const path_selection& selection, std::vector<cutils::TGeomStructure1>& out,
                        int& elements, Keep keep = {}) {
    const bool found = walk_paths(
        model, board_handle, layer_handle, selection, elements,
        [&](const db_cad2::pattern_type& pattern, cutils::TutilsPath&& path) {
            out.emplace_back();
            cutils::TGeomStructure1& record = out.back();
            record.first = pen_of(pattern);
            record.second = pattern.prop().IsClosed();
            record.third = std::move(path);
        },
        keep);
    return found && !out.empty();
}

// The paths of the chosen patterns as (pen, path) pairs.
bool collect_objects(const db_cad2& model, int board_handle, int layer_handle,
                     const path_selection& selection, mware_basis::object_list& out,
                     int& elements) {
    const bool found =
        walk_paths(model, board_handle, layer_handle, selection, elements,
                   [&](const db_cad2::pattern_type& pattern, cutils::TutilsPath&& path) {
                       out.emplace_back(pen_of(pattern), std::move(path));
                   });
    return found && !out.empty();
}

} // namespace

bool mware_basis::CopyLayerPatterns(int board_handle, int layer_handle, patterns_type& out,
                                    int& elements) const {
    const bool found = walk_live(
        main_model, board_handle, layer_handle, elements, [&](const pattern_type& pattern) {
            elements += element_count_of(pattern); // the copy takes a current cache
            out.push_back(pattern);
        });
    return found && !out.empty();
}

bool mware_basis::CopyLayerPatternsExpandingFlashes(int board_handle, int layer_handle,
                                                    patterns_type& out, int& elements) const {
    const bool found = walk_live(
        main_model, board_handle, layer_handle, elements, [&](const pattern_type& pattern) {
            elements += element_count_of(pattern);
            figure expanded;
            if (pattern.prop().Kind() == 2 && expanded_flash(pattern, expanded))
                out.push_back(pattern_type(expanded, Prop_Pattern()));
            else
                out.push_back(pattern);
        });
    return found && !out.empty();
}

bool mware_basis::CopyLayerFlashes(int board_handle, int layer_handle, patterns_type& out,
                                   int& elements) const {
    const bool found = walk_live(main_model, board_handle, layer_handle, elements,
                                 [&](const pattern_type& pattern) {
                                     if (!pattern.edges().empty())
                                         return;
                                     ++elements;
                                     if (pattern.prop().Kind() == 2)
                                         out.push_back(pattern);
                                 });
    return found && !out.empty();
}

bool mware_basis::GetLayerPatterns(int board_handle, int layer_handle,
                                   std::vector<cutils::TGeomStructure1>& out, int& elements) const {
    return collect_structures(main_model, board_handle, layer_handle, path_selection{true}, out,
                              elements);
}

bool mware_basis::GetLayerPatternsWhere(int board_handle, int layer_handle,
                                        const pattern_filter& keep,
                                        std::vector<cutils::TGeomStructure1>& out,
                                        int& elements) const {
    return collect_structures(main_model, board_handle, layer_handle, path_selection{true}, out,
                              elements, keep);
}

bool mware_basis::GetLayerPatternsEx(int board_handle, int layer_handle, int filter,
                                     std::vector<cutils::TGeomStructure1>& out,
                                     int& elements) const {
    return collect_structures(main_model, board_handle, layer_handle,
                              path_selection{false, true, filter}, out, elements);
}

bool mware_basis::GetLayerObjects(int board_handle, int layer_handle, object_list& out,
                                  int& elements) const {
    return collect_objects(main_model, board_handle, layer_handle, path_selection{}, out, elements);
}

bool mware_basis::GetLayerObjectsEx(int board_handle, int layer_handle, int filter,
                                    object_list& out, int& elements) const {
    return collect_objects(main_model, board_handle, layer_handle,
                           path_selection{false, true, filter}, out, elements);
}

bool mware_basis::LayerHasPatterns(int board_handle, int layer_handle) const {
    const auto found = find_layer(main_model, board_handle, layer_handle);
    return found && found.layer->prop().live_pattern_count != 0;
}

} // namespace mware
