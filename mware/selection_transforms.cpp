// Mirror, rotation, move and copy of the listed geometry. The source figures are never changed
// in place: each operation builds transformed copies as new patterns of the source's layer,
// deletes the sources by marking when it moves them, and records both in the open undo step,
// so one undo takes the copies away and brings the sources back.

#include "mware/selection_transforms.h"

#include "mware/layer_walk.h"
#include "mware/mware_basis.h"
#include "mware/pattern_splitting.h"

#include "usrcl/geometric2/mirror_figure.h"
#include "usrcl/geometric2/move_rotate_figure.h"

#include <cmath>
#include <stdexcept>

namespace mware {

namespace {

using figure = db_cad2::figure_type;
using pattern_type = db_cad2::pattern_type;

// Two points closer than this in both coordinates are one point.
constexpr double same_point = 5e-05;

// Appends the transformed copies of one figure; a transformation that cannot form a copy
// (no rule for the shape, or an arc whose angles cannot be formed) makes none.
void add_copies(const selected_geom& entry, const figure& source, const figure_transform& copies,
                lb_pats& group) {
    std::vector<figure> made;
    try {
        copies(source, made);
    } catch (const std::runtime_error&) {
        made.clear();
    }
    for (figure& f : made)
        group.patterns.push_back(copy_pattern(*entry.pattern, std::move(f), entry.pen_index));
}

} // namespace

db_cad2::pattern_type copy_pattern(const db_cad2::pattern_type& source, db_cad2::figure_type made,
                                   int pen_index) {
    Prop_Pattern prop = source.prop();
    prop.state &= ~(psPicked | psDeleted | psUndone);
    prop.delete_step = 0;
    prop.create_step = 0;
    db_cad2::pattern_type copy =
        pen_index < 0
            ? db_cad2::pattern_type(std::move(made), prop)
            : db_cad2::pattern_type(std::move(made), static_cast<std::uint32_t>(pen_index), prop);
    copy.story() = source.story();
    return copy;
}

bool build_work_list(const std::vector<selected_geom>& list, const figure_transform& copies,
                     std::list<lb_pats>& work) {
    // Single edges first, cut out of their chains; then the whole patterns.
    for (const selected_geom& entry : list) {
        if (entry.element_index == -1 || entry.pattern == nullptr)
            continue;
        std::vector<figure> others, chosen;
        split_pattern_edges(*entry.pattern, {static_cast<std::uint32_t>(entry.element_index)},
                            others, chosen);
        lb_pats& group = collection_for(work, entry.board_handle, entry.layer_handle);
        for (const figure& edge : chosen)
            add_copies(entry, edge, copies, group);
        group.ids.push_back(entry.pattern_handle);
    }
    for (const selected_geom& entry : list) {
        if (entry.element_index != -1 || entry.pattern == nullptr)
            continue;
        lb_pats& group = collection_for(work, entry.board_handle, entry.layer_handle);
        add_copies(entry, entry.pattern->figure(), copies, group);
        group.ids.push_back(entry.pattern_handle);
    }
    for (const lb_pats& group : work)
        if (!group.patterns.empty())
            return true;
    return false;
}

bool mware_basis::ApplyWorkList(std::list<lb_pats>& work, bool target_list, bool move,
                                TProp_Cad& props) {
    bool made = false;
    for (const lb_pats& group : work)
        made = made || !group.patterns.empty();
    if (made) {
        if (move)
            DeleteListedGeoms(target_list);
        PurgeUndoneObjects();
        bool keep = false;
        for (lb_pats& group : work) {
            if (!group.patterns.empty() &&
                RegisterLayerPatterns(group.board_handle, group.layer_handle, group.patterns, keep))
                keep = true;
            if (undo_recording && !group.ids.empty())
                RecordUndoUnit(undo_deleted, group.board_handle, group.layer_handle, group.ids);
        }
    }
    EndListedEdit(target_list);
    if (made)
        RefreshSnapshot(props);
    return made;
}

bool mware_basis::MirrorTargets(double x1, double y1, double x2, double y2, bool move,
                                TProp_Cad& props) {
    if (target_geoms.empty() || (std::abs(x2 - x1) < same_point && std::abs(y2 - y1) < same_point))
        return false;
    const double angle = std::atan2(y2 - y1, x2 - x1);
    const double c = std::cos(angle), s = std::sin(angle);
    const figure_transform mirror = [&](const figure& f, std::vector<figure>& out) {
        figure level, mirrored, back;
        if (!rotate_figure(x1, y1, c, -s, -angle, f, level) || level.empty())
            return;
        if (!mirror_figure(y1, angle, level, mirrored) || mirrored.empty())
            return;
        if (rotate_figure(x1, y1, c, s, angle, mirrored, back) && !back.empty())
            out.push_back(std::move(back));
    };
    std::list<lb_pats> work;
    build_work_list(target_geoms, mirror, work);
    return ApplyWorkList(work, true, move, props);
}

bool mware_basis::RotateSelection(double cx, double cy, double angle, bool move, int copies,
                                  TProp_Cad& props) {
    if (selected_geoms.empty())
        return false;
    const figure_transform turn = [&](const figure& f, std::vector<figure>& out) {
        double by = 0;
        for (int k = 1; k <= copies; ++k) {
            by += angle;
            figure turned;
            if (rotate_figure(cx, cy, std::cos(by), std::sin(by), by, f, turned) && !turned.empty())
                out.push_back(std::move(turned));
        }
    };
    if (copies <= 0)
        return DeleteWithoutCopies(move, props);
    std::list<lb_pats> work;
    build_work_list(selected_geoms, turn, work);
    return ApplyWorkList(work, false, move, props);
}

bool mware_basis::MoveSelection(int board_handle, int layer_handle, double from_x, double from_y,
                                double to_x, double to_y, int pen_index, bool move, int repeat,
                                bool transfer, TProp_Cad& props) {
    if (selected_geoms.empty())
        return false;
    if (transfer && from_x == 0 && from_y == 0 && to_x == 0 && to_y == 0)
        return TransferSelection(board_handle, layer_handle, pen_index, move, props);
    const double dx = to_x - from_x, dy = to_y - from_y;
    const figure_transform shift = [&](const figure& f, std::vector<figure>& out) {
        for (int k = 1; k <= repeat; ++k) {
            figure moved;
            if (move_figure(from_x, from_y, to_x + (k - 1) * dx, to_y + (k - 1) * dy, f, moved) &&
                !moved.empty())
                out.push_back(std::move(moved));
        }
    };
    if (repeat <= 0)
        return DeleteWithoutCopies(move, props);
    std::list<lb_pats> work;
    build_work_list(selected_geoms, shift, work);
    return ApplyWorkList(work, false, move, props);
}

bool mware_basis::DeleteWithoutCopies(bool move, TProp_Cad& props) {
    // No copy asked for, yet a move still takes the sources away; true when it did.
    const bool deleted = move && DeleteListedGeoms(false);
    EndListedEdit(false);
    if (deleted)
        RefreshSnapshot(props);
    return deleted;
}

void mware_basis::EndListedEdit(bool target_list) {
    // The edit may have purged patterns or grown layers: the list not worked on is bound again
    // to its patterns by their handles before the marks are set anew.
    std::vector<selected_geom>& other = target_list ? selected_geoms : target_geoms;
    RebindListedGeoms(other);
    if (target_list)
        ClearTargetGeoms();
    else
        ClearSelectedGeoms();
}

} // namespace mware
