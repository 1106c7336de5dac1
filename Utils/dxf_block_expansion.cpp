// Flattening INSERTs that stand inside blocks: the inserted block's geometry is copied into
// the block that holds the INSERT, placed by the insertion (scale, then rotation, then
// offset), nested INSERTs followed. The conversion then meets placed copies and skips the
// marked INSERT.

#include "Utils/dxf_conversion.h"

#include "Utils/utils_math.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

namespace cutils {

namespace {

using namespace dxf_detail;

using mutable_blocks = block_index<TdxfBlockBasis>;

// Walks a list of records and appends placed copies to out_. Plain records go through copy_placed;
// an INSERT goes through expand_insert, which calls expand again for each block of that name. The
// source records are not changed, so one block can be placed many times.
class Expansion {
public:
    // `open` are the blocks already being expanded around this one (the cycle guard);
    // `placements` counts the blocks placed by every expansion of one drawing.
    Expansion(mutable_blocks& blocks, TdxfEntityList& out, std::size_t& placements,
              std::vector<const TdxfBlockBasis*> open = {})
        : blocks_(blocks), out_(out), placements_(placements), path_(std::move(open)) {}

    void expand(const TdxfEntityList& entities, TDXFEntitiesParam param) {
        // `param` is this call's own copy, so the rewriting does not reach the caller's placement.
        normalise_half_turn(param);
        for (const TdxfEntityPtr& pointer : entities) {
            const TdxfEntityPrim_& record = *pointer;
            // A marked INSERT was flattened already: its copies stand before it.
            if (record.expanded)
                continue;
            if (record.entity_code == dxfInsert)
                expand_insert(static_cast<const TdxfEntityInsert&>(record), param);
            else
                copy_placed(record, param);
        }
    }

private:
    // A half turn with one mirror is the mirror of the other axis, offsets applied.
    static void normalise_half_turn(TDXFEntitiesParam& p) {
        // Turning by 180 degrees negates both coordinates, so the turn can be moved into the
        // scales: with scales (1,-1), the point (2,3) becomes (2,-3) and then (-2,3), the same as
        // scales (-1,1) without a turn. The rotation is 0 afterwards, so the second case cannot
        // undo the first.
        if (is_same_value(p.rotation, 180.0, 0.001) && p.scale_y < 0.0 && p.scale_x >= 0.0) {
            p.rotation = 0.0;
            p.scale_y = -p.scale_y;
            p.scale_x = -p.scale_x;
            p.apply_offset_y = true;
        }
        if (is_same_value(p.rotation, 180.0, 0.001) && p.scale_x < 0.0 && p.scale_y >= 0.0) {
            p.rotation = 0.0;
            p.scale_x = -p.scale_x;
            p.scale_y = -p.scale_y;
            p.apply_offset_x = true;
        }
    }

    void expand_insert(const TdxfEntityInsert& insert, const TDXFEntitiesParam& param) {
        const auto found = blocks_.find(insert.block_name);
        // An INSERT of an unknown block name copies nothing and is no error.
        if (found == blocks_.end())
            return;
        if (static_cast<int>(path_.size()) >= kMaxInsertDepth)
            throw std::runtime_error("The blocks of the drawing nest deeper than " +
                                     std::to_string(kMaxInsertDepth) + " levels.");
        // Several blocks can stand under one name; each of them is placed.
        for (TdxfBlockBasis* block : found->second) {
            if (std::find(path_.begin(), path_.end(), block) != path_.end())
                continue; // a block inserting itself is not entered again
            // Placements of empty blocks copy nothing but still cost a walk.
            if (++placements_ > ExpansionLimit())
                refuse_expansion();
            // path_ holds the blocks open at this moment, not those already visited: a block may
            // be placed twice side by side, but not inside itself. Every push therefore needs its
            // pop.
            path_.push_back(block);
            expand(block->entities,
                   TDXFEntitiesParam(insert.insertion.x + param.offset_x,
                                     insert.insertion.y + param.offset_y, insert.rotation,
                                     insert.scale_x, insert.scale_y));
            path_.pop_back();
        }
    }

    // Scaling must come before turning, since the scales belong to the block's own axes: with
    // scales (2,3) and a quarter turn, (1,0) ends at distance 2 from the origin, while turning
    // first would give 3. The scaled values need variables of their own because x and y are
    // overwritten.
    static void scale_rotate(double& x, double& y, const TDXFEntitiesParam& p) {
        const double sx = x * p.scale_x;
        const double sy = y * p.scale_y;
        calc_rotate_point_deg(sx, sy, p.rotation, x, y);
    }

    // Each offset is added only when its flag is set. The result is planar, so a height is not
    // carried over.
    static TdxfPoint place(const TdxfPoint& point, const TDXFEntitiesParam& p) {
        double x = point.x;
        double y = point.y;
        scale_rotate(x, y, p);
        if (p.apply_offset_x)
            x += p.offset_x;
        if (p.apply_offset_y)
            y += p.offset_y;
        return TdxfPoint::planar(x, y);
    }

    // One factor serves both axes, so a circle stays a circle even where the scales differ.
    static float scaled_radius(float radius, const TDXFEntitiesParam& p) {
        return static_cast<float>(radius * radius_scale(p));
    }

    // Checked before the list grows, so it holds at most ExpansionLimit() records. This bounds one
    // list only; ConvertDXFDocument adds up the lists of all its INSERTs.
    void push(TdxfEntityPtr copy) {
        if (out_.size() >= ExpansionLimit())
            refuse_expansion();
        out_.push_back(std::move(copy));
    }

    // Works on a copy because the original must stay in the block's own coordinates for other
    // INSERTs. The casts rely on entity_code matching the record's class.
    void copy_placed(const TdxfEntityPrim_& record, const TDXFEntitiesParam& p) {
        switch (record.entity_code) {
        case dxfLine: {
            auto copy =
                std::make_shared<TdxfEntityLine>(static_cast<const TdxfEntityLine&>(record));
            copy->start = place(copy->start, p);
            copy->end = place(copy->end, p);
            push(copy);
            break;
        }
        case dxfCircle: {
            auto copy =
                std::make_shared<TdxfEntityCircle>(static_cast<const TdxfEntityCircle&>(record));
            copy->centre = place(copy->centre, p);
            copy->radius = scaled_radius(copy->radius, p);
            push(copy);
            break;
        }
        case dxfArc:
            push(placed_arc(static_cast<const TdxfEntityArc&>(record), p));
            break;
        case dxfPolyline: {
            auto copy = std::make_shared<TdxfEntityPolyline>(
                static_cast<const TdxfEntityPolyline&>(record));
            for (TdxfVertex& vertex : copy->vertices)
                vertex.position = place(vertex.position, p);
            push(copy);
            break;
        }
        case dxfLwPolyline: {
            auto copy = std::make_shared<TdxfEntityLwPolyline>(
                static_cast<const TdxfEntityLwPolyline&>(record));
            for (TLWPPoint& vertex : copy->points) {
                // `place` returns a bare point, so x and y are written back one by one and the
                // vertex keeps its other members.
                const TdxfPoint placed = place(vertex, p);
                vertex.x = placed.x;
                vertex.y = placed.y;
            }
            push(copy);
            break;
        }
        case dxfTrace:
        case dxfSolid: {
            // Two classes share this branch; the clone keeps the record's own class, and the
            // corners are reached through their common base.
            TdxfEntityPtr copy = clone_dxf_entity(record);
            auto& quad = static_cast<TdxfQuadrilateral&>(*copy);
            quad.corner1 = place(quad.corner1, p);
            quad.corner2 = place(quad.corner2, p);
            quad.corner3 = place(quad.corner3, p);
            // A solid may lack its fourth corner. Placing it would give the missing corner
            // coordinates and turn a triangle into a quadrilateral.
            if (record.entity_code == dxfTrace || quad.corner4.has_x())
                quad.corner4 = place(quad.corner4, p);
            push(copy);
            break;
        }
        default:
            break; // texts, points, splines, hatches and wipeouts do not cross a nesting level
        }
    }

    // Places the two end points and derives new angles from them, which covers turns and mirrors
    // alike. An arc from 0 to 90 degrees under scales (-1,1) has its ends moved to 180 and 90; as
    // an arc record runs counter-clockwise, the two are swapped and it becomes 90 to 180.
    static TdxfEntityPtr placed_arc(const TdxfEntityArc& arc, const TDXFEntitiesParam& p) {
        const TdxfPoint centre = place(arc.centre, p);
        double a1 = 0.0;
        double a2 = 0.0;
        arc_record_angles(arc.start_angle, arc.end_angle, a1, a2);
        const double r = arc.radius;
        // The ends are taken relative to the centre, so they are scaled and turned without the
        // offset; the placed centre already contains it.
        double q1x = r * std::cos(a1), q1y = r * std::sin(a1);
        double q2x = r * std::cos(a2), q2y = r * std::sin(a2);
        scale_rotate(q1x, q1y, p);
        scale_rotate(q2x, q2y, p);
        // One negative scale reverses the direction of travel; two together are a half turn and
        // keep it.
        const bool mirror = (p.scale_x < 0.0) != (p.scale_y < 0.0);
        double b1 = 0.0;
        double b2 = 0.0;
        calc_se_angles(centre.x + q1x, centre.y + q1y, centre.x + q2x, centre.y + q2y, centre.x,
                       centre.y, (a1 > a2) != mirror, b1, b2);
        auto copy = std::make_shared<TdxfEntityArc>(arc);
        copy->centre = centre;
        copy->radius = scaled_radius(arc.radius, p);
        copy->start_angle = calc_degree360(mirror ? b2 : b1);
        copy->end_angle = calc_degree360(mirror ? b1 : b2);
        return copy;
    }

    mutable_blocks& blocks_;
    TdxfEntityList& out_;
    std::size_t& placements_;
    std::vector<const TdxfBlockBasis*> path_;
};

// How many geometric records a block gives once its INSERTs are followed, counted before
// anything is copied, so that a drawing whose nested INSERTs multiply beyond the limit is
// refused without first filling the memory. Saturates at the limit.
class ExpansionSize {
public:
    explicit ExpansionSize(const mutable_blocks& blocks) : blocks_(blocks) {}

    // Three lines and an INSERT of a block with two lines count 3 + 1 + 2 = 6. Marked INSERTs are
    // passed over as in Expansion::expand. Other records count one each, also the kinds that
    // copy_placed leaves out.
    std::size_t of_list(const TdxfEntityList& entities) {
        std::size_t total = 0;
        for (const TdxfEntityPtr& record : entities) {
            if (record->expanded)
                continue;
            // An INSERT costs its placement besides the records it copies.
            total = add(total, record->entity_code == dxfInsert
                                   ? add(1, of_insert(static_cast<const TdxfEntityInsert&>(*record)))
                                   : 1);
        }
        return total;
    }

    std::size_t of_insert(const TdxfEntityInsert& insert) {
        const auto found = blocks_.find(insert.block_name);
        if (found == blocks_.end())
            return 0;
        std::size_t total = 0;
        for (const TdxfBlockBasis* block : found->second)
            total = add(total, of_block(block));
        return total;
    }

private:
    // Clamping b before the addition keeps the sum from overflowing, and the cap of limit + 1
    // still tells "over the limit" from "exactly at it": with a limit of 10, 7 and 100 give
    // min(17, 11) = 11.
    static std::size_t add(std::size_t a, std::size_t b) {
        const std::size_t limit = ExpansionLimit();
        return std::min(a + std::min(b, limit), limit + 1);
    }

    // Remembers each finished size, so the count stays quick where the copying would not: in a
    // chain of ten blocks that each insert the next twice, the last is placed 512 times but walked
    // once.
    std::size_t of_block(const TdxfBlockBasis* block) {
        const auto known = sizes_.find(block);
        if (known != sizes_.end())
            return known->second;
        // A block that is already open counts nothing, just as expand_insert skips it, and this
        // ends the recursion. Too deep a nesting also counts nothing here; expand_insert raises
        // the error for it. Neither zero is remembered.
        if (std::find(open_.begin(), open_.end(), block) != open_.end() ||
            static_cast<int>(open_.size()) >= kMaxInsertDepth)
            return 0;
        open_.push_back(block);
        const std::size_t size = of_list(block->entities);
        open_.pop_back();
        sizes_[block] = size;
        return size;
    }

    const mutable_blocks& blocks_;
    std::unordered_map<const TdxfBlockBasis*, std::size_t> sizes_;
    std::vector<const TdxfBlockBasis*> open_;
};

// Refuses a drawing whose flattened blocks and converted entities would pass the limit.
void check_expansion_size(Tdxf_basis& document, const mutable_blocks& index) {
    ExpansionSize size(index);
    std::size_t total = size.of_list(document.entities.entities);
    for (const TdxfBlockBasis& block : document.blocks.blocks) {
        for (const TdxfEntityPtr& record : block.entities) {
            // Only INSERTs add to the total here, since a block's own records exist already. The
            // plain addition cannot run away: of_insert gives at most limit + 1 and the total is
            // tested after every record.
            if (record->entity_code == dxfInsert && !record->expanded)
                total += size.of_insert(static_cast<const TdxfEntityInsert&>(*record));
            if (total > ExpansionLimit())
                refuse_expansion();
        }
    }
    // The test inside the loop does not run for a drawing without block records, so the total of
    // the entities is tested once more.
    if (total > ExpansionLimit())
        refuse_expansion();
}

} // namespace

// Appends to `out` and marks nothing in the sources. `out` must be neither `entities` nor the list
// of an inserted block, because the walk would then meet the copies it has just appended.
void ExpandBlockEntities(TdxfEntityList& entities, TdxfBlocks& blocks, TdxfEntityList& out,
                         TDXFEntitiesParam param) {
    mutable_blocks index = index_blocks<TdxfBlockBasis>(blocks.blocks);
    std::size_t placements = 0;
    Expansion(index, out, placements).expand(entities, param);
}

// Works in three steps: refuse a drawing that is too large, flatten the INSERTs inside each block,
// then convert the entities. The document itself is changed: its blocks gain the copies, and the
// marks keep a second run from adding them again. `apertures` is assigned last, so an exception
// leaves it as it was.
void ConvertDXFDocument(Tdxf_basis& document, std::vector<TGeometricDatasComposite>& groups,
                        const double& factor, std::vector<TAperture>& apertures) {
    TDXFEntitiesParam root;
    root.apertures = apertures;
    mutable_blocks index = index_blocks<TdxfBlockBasis>(document.blocks.blocks);
    check_expansion_size(document, index);
    std::size_t copied = 0, placements = 0;
    for (TdxfBlockBasis& block : document.blocks.blocks) {
        for (auto it = block.entities.begin(); it != block.entities.end(); ++it) {
            TdxfEntityPrim_& record = **it;
            if (record.entity_code != dxfInsert || record.expanded)
                continue;
            const auto& insert = static_cast<const TdxfEntityInsert&>(record);
            const auto found = index.find(insert.block_name);
            if (found != index.end()) {
                // An inserted block earlier in the list is flat by now and gives its copies as
                // plain records; a later one still has open INSERTs, which Expansion follows.
                for (TdxfBlockBasis* inserted : found->second) {
                    // Collected in a list of its own first, because the inserted block can be the
                    // very block whose list is being walked.
                    TdxfEntityList placed;
                    // The path starts with both the holding and the inserted block, so a nested
                    // INSERT of either is not entered.
                    Expansion(index, placed, placements, {&block, inserted})
                        .expand(inserted->entities,
                                TDXFEntitiesParam(insert.insertion.x, insert.insertion.y,
                                                  insert.rotation, insert.scale_x, insert.scale_y));
                    copied += placed.size();
                    if (copied > ExpansionLimit())
                        refuse_expansion();
                    for (TdxfEntityPtr& copy : placed) {
                        copy->expanded = false;
                        // Inserting before `it` keeps the iterator valid and puts the copies
                        // behind the walk, so they are not visited again.
                        block.entities.insert(it, copy);
                    }
                }
            }
            // Marked even when the block name is unknown, so the INSERT is not looked up again
            // later.
            record.expanded = true;
        }
    }
    // INSERTs among the drawing's own entities were not flattened above; they reach this call
    // unmarked.
    ConvertDXFEntities(document, groups, document.entities.entities, factor, root);
    apertures = root.apertures;
}

} // namespace cutils
