// New patterns in the main model from exchange paths and from single figures: texts, flashes,
// polylines, arcs and point marks. Path adders convert each path and hand the patterns of a
// layer to registration; the single-figure adders of texts and flashes register their one
// pattern themselves, so that successive flashes can gather in the registered list.

#include "mware/layer_walk.h"
#include "mware/mware_basis.h"
#include "mware/pattern_lists.h"
#include "mware/pattern_registration.h"

#include "Utils/utils_math.h"

#include <boost/any.hpp>
#include <optional>

namespace mware {

namespace {

namespace geo = usrcl::geometric;
using pattern_type = db_cad2::pattern_type;
using chain_type = db_cad2::figure_type::polyarc_type;

// Exchange path kind codes read here.
constexpr int path_flash = 2;
constexpr int path_text = 18;

// The angle a flash path keeps: its vertex's start angle, or none.
enum class flash_angle { from_vertex, zero };

// Clears as well as sets, so the path's own flag replaces whatever a new Prop_Pattern starts with.
void set_bit(std::uint32_t& state, std::uint32_t bit, bool on) {
    state = on ? (state | bit) : (state & ~bit);
}

// A pen index of -1 means a pattern without a pen, and the story is then dropped too. Any other
// index must be non-negative, since it is cast to unsigned; the callers check that first.
pattern_type with_pen(db_cad2::figure_type figure, int pen_index, std::int32_t story,
                      const Prop_Pattern& prop) {
    if (pen_index == -1)
        return pattern_type(std::move(figure), prop);
    return pattern_type(story, std::move(figure), static_cast<std::uint32_t>(pen_index), prop);
}

// A vertex that is no arc becomes an arc of radius 0 at its point, so a chain can hold corners and
// arcs in one list of a single element type.
geo::darc2 vertex_arc(const cutils::TutilsVertex& v) {
    if (v.arc)
        return geo::darc2(geo::dpoint2(v.x, v.y), v.radius, v.start_angle, v.end_angle);
    return geo::darc2(geo::dpoint2(v.x, v.y), 0.0, 0.0, 0.0);
}

// One exchange path as a pattern with pen `pen_index` on a board of `apertures` apertures; none
// for a path without vertices, a pen the board lacks, or a one-vertex path that is neither an
// arc, a text nor a flash.
std::optional<pattern_type> convert_path(int pen_index, const cutils::TutilsPath& path,
                                         std::size_t apertures, flash_angle angle) {
    if (path.vertices.empty())
        return std::nullopt;
    // On a board with 3 apertures the pens 0 to 2 pass and 3 is refused. The sign is tested before
    // the cast, which would turn a negative index into a huge one.
    if (pen_index != -1 && (pen_index < 0 || static_cast<std::size_t>(pen_index) >= apertures))
        return std::nullopt;
    Prop_Pattern prop;
    set_bit(prop.state, psClosed, path.closed);
    set_bit(prop.state, psFilled, path.filled);
    set_bit(prop.state, psPositive, path.positive);
    const cutils::TutilsVertex& first = path.vertices.front();
    // A lone arc vertex, such as a full circle, is a figure of its own and goes on to the chain
    // code below.
    if (path.vertices.size() == 1 && !first.arc) {
        // The text object alone supplies the figure. The vertex only leads to this branch, and
        // neither its coordinates nor the pen and story are used.
        if (path.kind == path_text) {
            TTextObject text;
            text.AssignFrom(path.text_object);
            db_cad2::figure_type::text_type figure;
            text.ToText2(figure);
            prop.SetKind(psKindText);
            return pattern_type(db_cad2::figure_type(figure), prop);
        }
        if (path.kind != path_flash)
            return std::nullopt;
        const double a = angle == flash_angle::from_vertex ? first.start_angle : 0.0;
        // The figure's last argument means negative, hence the inversion of path.positive; the
        // chain below does the same.
        const db_cad2::figure_type figure(
            db_cad2::figure_type::flush_type(geo::dpoint2(first.x, first.y), a, !path.positive));
        // The kind has to agree with what with_pen builds: own flash without a pen, flash with
        // one.
        prop.SetKind(pen_index == -1 ? psKindOwnFlash : psKindFlash);
        return with_pen(figure, pen_index, path.story, prop);
    }
    chain_type::arcs_type vertices;
    for (const cutils::TutilsVertex& v : path.vertices)
        vertices.push_back(vertex_arc(v));
    prop.SetKind(psKindChain);
    const chain_type chain(vertices, path.closed, path.filled, !path.positive);
    return with_pen(db_cad2::figure_type(chain), pen_index, pen_index == -1 ? 0 : path.story, prop);
}

// The group number a filled closed path takes from the caller's pairs of path ids.
std::uint16_t paired_group(const cutils::TutilsPath& path,
                           const std::vector<std::pair<long, long>>& pairs) {
    // Positive paths are looked up by the first id of a pair and the others by the second, but
    // both take the first id as their group. With the pair (12, 15), positive path 12 and
    // non-positive path 15 both get group 12, which ties them together. The first matching pair
    // wins.
    for (const std::pair<long, long>& pair : pairs) {
        const long named = path.positive ? pair.first : pair.second;
        if (named == path.pattern_handle)
            return static_cast<std::uint16_t>(pair.first);
    }
    // Group 0 stands for a path that no pair names.
    return 0;
}

using object_list = mware_basis::object_list;

// Converts every path for the layer, in order; `pairs` (when given) set the group numbers.
std::list<pattern_type> convert_paths(const object_list& paths, std::size_t apertures,
                                      const std::vector<std::pair<long, long>>* pairs) {
    std::list<pattern_type> out;
    for (const auto& [pen, path] : paths) {
        std::optional<pattern_type> made =
            convert_path(pen, path, apertures, flash_angle::from_vertex);
        // A path that gives no pattern is dropped without notice and the rest go on, so the result
        // can be shorter than the input.
        if (!made)
            continue;
        // Paths with handle 0 and open or unfilled ones keep the group number their new properties
        // came with.
        if (pairs != nullptr && path.pattern_handle != 0 && path.closed && path.filled)
            made->prop().group_no = paired_group(path, *pairs);
        out.push_back(std::move(*made));
    }
    return out;
}

} // namespace

// The undo and redo positions go into the same record that CollectProps fills, and are written
// after it.
void mware_basis::RefreshSnapshot(TProp_Cad& props) {
    CollectProps(props);
    GetUndoRedoPositions(props.undo_position, props.redo_position);
}

static bool add_paths(mware_basis& db, const mware_basis::object_list& paths,
                      const std::vector<std::pair<long, long>>* pairs, int board_handle,
                      int layer_handle, TProp_Cad& props) {
    // An unknown board or layer ends the call before anything is converted, with props left as it
    // was. Once the layer is found the result is true, even if no path gave a pattern.
    auto found = find_layer(db.main_model, board_handle, layer_handle);
    if (!found)
        return false;
    std::list<pattern_type> patterns =
        convert_paths(paths, found.board->prop().apertures.size(), pairs);
    db.RegisterLayerPatterns(board_handle, layer_handle, patterns, false);
    // Numbering follows registration so that the new patterns are already in the layer.
    db.NumberLayerRegions(board_handle, layer_handle);
    db.RefreshSnapshot(props);
    return true;
}

bool mware_basis::AddPathsToLayer(const object_list& paths, int board_handle, int layer_handle,
                                  TProp_Cad& props) {
    return add_paths(*this, paths, nullptr, board_handle, layer_handle, props);
}

bool mware_basis::AddPathsWithGroups(const object_list& paths,
                                     const std::vector<std::pair<long, long>>& group_pairs,
                                     int board_handle, int layer_handle, TProp_Cad& props) {
    // An empty list is refused here, while AddPathsToLayer goes through with one and returns true
    // if the layer exists.
    if (paths.empty())
        return false;
    return add_paths(*this, paths, &group_pairs, board_handle, layer_handle, props);
}

// Gathers consecutive paths of the same layer into one collection, so the layers A, A, B, A give
// three collections, registered in that order. Returns true even when no path found its layer; the
// snapshot is refreshed in that case too.
bool mware_basis::AddPathsToTheirLayers(const object_list& paths, TProp_Cad& props) {
    std::list<lb_pats> lists;
    std::size_t apertures = 0; // of the last collection's board
    for (const auto& [pen, path] : paths) {
        // Only the last collection is compared, which keeps the order of the paths across layers.
        const bool same_layer = !lists.empty() && lists.back().board_handle == path.board_handle &&
                                lists.back().layer_handle == path.layer_handle;
        if (!same_layer) {
            auto found = find_layer(main_model, path.board_handle, path.layer_handle);
            if (!found)
                continue; // a later path of the last collection's layer still joins it
            lists.emplace_back(path.board_handle, path.layer_handle);
            // Has to change together with the collection, because pens are checked against the
            // aperture count of that collection's own board.
            apertures = found.board->prop().apertures.size();
        }
        // Flashes added this way get angle 0, whatever start angle their vertex holds.
        std::optional<pattern_type> made = convert_path(pen, path, apertures, flash_angle::zero);
        if (made)
            lists.back().patterns.push_back(std::move(*made));
    }
    // All conversion is done by now and only handles are carried on, so no board or layer found in
    // the loop is used after the purge.
    PurgeUndoneObjects();
    for (lb_pats& list : lists)
        RegisterLayerPatterns(list.board_handle, list.layer_handle, list.patterns, false);
    if (!lists.empty())
        NumberLayerRegions(lists.front().board_handle, lists.front().layer_handle);
    RefreshSnapshot(props);
    return true;
}

// The end of the single-figure adders: the snapshot, and the unit of the added pattern.
static bool finish_single(mware_basis& db, int board_handle, int layer_handle, long id, bool added,
                          TProp_Cad& props) {
    // The properties are collected even when nothing was added, so a failed call still updates
    // props, apart from the undo and redo positions.
    db.CollectProps(props);
    if (!added)
        return false;
    // The unit is recorded before the positions are read, so that the caller sees them with the
    // new unit counted.
    if (db.undo_recording)
        db.RecordUndoUnit(undo_added, board_handle, layer_handle, {id});
    db.GetUndoRedoPositions(props.undo_position, props.redo_position);
    return true;
}

bool mware_basis::AddTextObject(int board_handle, int layer_handle, const TTextObject& text,
                                TProp_Cad& props) {
    db_cad2::figure_type::text_type figure;
    text.ToText2(figure);
    PurgeUndoneObjects();
    // The text starts a new registered list. AddFlash leaves out this step, which is what lets
    // successive flashes gather.
    registered_geoms.clear();
    // Looked up only after the purge, so that the result refers to the model as the purge left it.
    auto found = find_layer(main_model, board_handle, layer_handle);
    long id = 0;
    if (found) {
        Prop_Pattern prop;
        prop.SetKind(psKindText);
        // The id must be assigned before the pattern is built, because the pattern is constructed
        // from prop. It is also kept for the undo unit.
        found.layer->prop().AssignPatternId(prop);
        id = static_cast<long>(prop.Id());
        append_registered_pattern(*this, *found.board, *found.layer,
                                  pattern_type(db_cad2::figure_type(figure), prop), -1);
    }
    return finish_single(*this, board_handle, layer_handle, id, static_cast<bool>(found), props);
}

bool mware_basis::AddFlash(int board_handle, int layer_handle, double x, double y, bool negative,
                           int pen_index, TProp_Cad& props) {
    const db_cad2::figure_type figure(
        db_cad2::figure_type::flush_type(geo::dpoint2(x, y), 0.0, negative));
    PurgeUndoneObjects();
    auto found = find_layer(main_model, board_handle, layer_handle);
    long id = 0;
    if (found) {
        const std::size_t pens = std::as_const(*found.board).pens().size();
        // A pen the board lacks does not refuse the flash but turns it into one without a pen:
        // with 4 pens, index 4 becomes -1. convert_path drops such a path instead.
        const int pen =
            pen_index >= 0 && static_cast<std::size_t>(pen_index) < pens ? pen_index : -1;
        Prop_Pattern prop;
        found.layer->prop().AssignPatternId(prop);
        id = static_cast<long>(prop.Id());
        prop.SetKind(pen == -1 ? psKindOwnFlash : psKindFlash);
        // The bit is only cleared here; for a positive flash it stays as Prop_Pattern set it.
        if (negative)
            prop.state &= ~psPositive;
        append_registered_pattern(*this, *found.board, *found.layer, with_pen(figure, pen, 0, prop),
                                  pen);
        // Earlier flashes of the registered list may have moved with the layer's container.
        RefreshRegisteredGeoms();
    }
    return finish_single(*this, board_handle, layer_handle, id, static_cast<bool>(found), props);
}

bool mware_basis::AddOpenPolyline(int board_handle, int layer_handle,
                                  const std::vector<std::pair<double, double>>& points,
                                  int pen_index, TProp_Cad& props) {
    const bool added = RegisterOpenPolyline(board_handle, layer_handle, points, pen_index, true);
    // On failure props is left untouched, so the caller's last snapshot stays; the closed polyline
    // and the arc below keep the same rule.
    if (added)
        RefreshSnapshot(props);
    return added;
}

bool mware_basis::AddClosedPolyline(int board_handle, int layer_handle,
                                    const std::vector<std::pair<double, double>>& points,
                                    int pen_index, bool filled, TProp_Cad& props) {
    const bool added =
        RegisterClosedPolyline(board_handle, layer_handle, points, pen_index, filled, false);
    if (added)
        RefreshSnapshot(props);
    return added;
}

bool mware_basis::AddArc(int board_handle, int layer_handle, double center_x, double center_y,
                         double radius, double start_angle, double end_angle, int pen_index,
                         TProp_Cad& props) {
    const bool added = RegisterArc(board_handle, layer_handle, center_x, center_y, radius,
                                   start_angle, end_angle, pen_index, false);
    if (added)
        RefreshSnapshot(props);
    return added;
}

bool mware_basis::AddArcByPoints(int board_handle, int layer_handle, double center_x,
                                 double center_y, bool clockwise, double radius, double start_x,
                                 double start_y, double end_x, double end_y, int pen_index,
                                 TProp_Cad& props) {
    double start_angle = 0, end_angle = 0;
    // Fills both angles from the end points, the centre and the direction of travel. The radius is
    // not derived from the points but passed on as given, so the caller must supply one that
    // matches them.
    cutils::calc_se_angles(start_x, start_y, end_x, end_y, center_x, center_y, clockwise,
                           start_angle, end_angle);
    return AddArc(board_handle, layer_handle, center_x, center_y, radius, start_angle, end_angle,
                  pen_index, props);
}

// Returns nothing, so the caller is not told whether the layer was found. The marks carry no pen.
void mware_basis::AddPointMarks(int board_handle, int layer_handle,
                                const std::vector<Usrgeoms2::TPointMark<double>>& marks,
                                TProp_Cad& props) {
    std::list<pattern_type> patterns;
    for (const Usrgeoms2::TPointMark<double>& mark : marks) {
        Prop_Pattern prop;
        prop.SetKind(psKindAux);
        // The whole mark travels inside the figure as a boost::any, next to its point; code
        // reading it back must cast to exactly TPointMark<double>.
        patterns.emplace_back(
            db_cad2::figure_type(db_cad2::figure_type::aux_type(boost::any(mark), mark.point)),
            prop);
    }
    PurgeUndoneObjects();
    RegisterLayerPatterns(board_handle, layer_handle, patterns, false);
    RefreshSnapshot(props);
}

} // namespace mware
