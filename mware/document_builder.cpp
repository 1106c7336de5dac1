/*
 * Collects the aperture tables and figures of an import and writes them into the document on
 * Commit. Each Put call turns a layer number into board and layer handles and queues its figure in
 * pending_ under that pair. Lines and arcs between BeginChain and EndChain are held back as edges,
 * and FlushChain joins them into polylines before they are queued. Commit does not flush, so
 * EndChain has to come first. Commit applies the tables, refreshes the property snapshot and then
 * adds the queued figures layer by layer. The free functions look up handles in that snapshot, set
 * a single table or empty layers.
 */
#include "mware/document_builder.h"

#include "mware/cad_kinds.h"
#include "mware/mware_basis.h"
#include "mware/text_object.h"

#include "Utils/land_edges.h"

#include "usrcl/geometric2/chain_area.h"
#include "usrcl/geometric2/chain_cleanup.h"

#include <cmath>

namespace mware {

namespace {

namespace geo = usrcl::geometric;
using geo::darc2;
using geo::dedge2;
using geo::dline2;
using geo::dpoint2;
using geo::dpolyarc2;

// Points up to and including this distance apart count as the same point, both when edges are
// chained and when open polylines are merged.
constexpr double kJoin = 0.001;
// Radians in one degree, pi / 180. Flash and arc angles arrive in degrees and are stored in
// radians.
constexpr double kDegree = 0.017453292519943295;
constexpr TCadBoardType tbRouting = 3, tbSupport = 4;
constexpr TCadLayerType tcProcsBottom = 7, tcRouting = 11, tcSuppTop = 12, tcSuppBottom = 13;

bool apart(const dpoint2& a, const dpoint2& b) {
    return geo::norm(a - b) > kJoin;
}

cutils::TAperture circle_aperture(std::int32_t number, double diameter) {
    cutils::TAperture a;
    a.number = number;
    a.kind = cutils::apCircle;
    a.size1 = a.size2 = diameter;
    return a;
}

// The last board of the kind in the snapshot, or null.
template <class Props> auto* last_board_of_kind(Props& props, std::int32_t btype) {
    // decltype follows the constness of Props, so stage_board_apertures gets a writable board
    // while the lookups on a const snapshot get a const one. The pointer leads into props.boards
    // and must not be kept once that vector changes.
    decltype(&props.boards.front()) found = nullptr;
    for (auto& b : props.boards)
        if (b.board_type == btype)
            found = &b;
    return found;
}

bool is_polyline(const PendingElement& e) {
    return e.prim.kind() == cutils::TComposite2Prim::kChain;
}

// The exchange path of a polyline: its flags and vertices.
cutils::TutilsPath polyline_path(const PendingElement& e) {
    // The pen is not part of the path; callers pass it beside the path in the object list.
    const dpolyarc2& chain = e.prim.chain();
    cutils::TutilsPath path;
    path.positive = !chain.negative;
    path.closed = chain.closed;
    path.filled = chain.filled;
    PolyarcToVertices(chain, path.vertices);
    return path;
}

cutils::TutilsPath flash_path(const PendingElement& e) {
    const auto& flash = e.prim.flash();
    cutils::TutilsPath path;
    path.pen_index = e.pen;
    path.positive = !flash.negative;
    path.kind = 2;
    // A flash is a path of a single vertex, so its rotation, already in radians, travels in that
    // vertex's start angle.
    cutils::TutilsVertex v(flash.point.x(), flash.point.y());
    v.start_angle = flash.angle;
    path.vertices.push_back(v);
    return path;
}

cutils::TutilsPath text_path(const PendingElement& e) {
    const auto& text = e.prim.text();
    cutils::TutilsPath path;
    path.kind = 18;
    // The single vertex carries only the position; the text and its attributes go through
    // TTextObject into the path's text object.
    path.vertices.emplace_back(text.point().x(), text.point().y());
    TTextObject attributes;
    attributes.SetFromText(text);
    attributes.CopyTo(path.text_object);
    return path;
}

// Gives the snapshot's board of the kind the table and the conditions the matching list,
// without applying the snapshot to the document; false when there is no such board.
bool stage_board_apertures(const TMWDBBuilderHost& host, std::int32_t btype,
                           const std::vector<cutils::TAperture>& table) {
    TProp_Cad& props = *host.props;
    Prop_Board* found = last_board_of_kind(props, btype);
    if (found == nullptr)
        return false;
    Prop_Board& board = *found;
    // A support board ignores the given table and always gets one circle aperture with number 0
    // and diameter 0.
    board.apertures =
        btype == tbSupport ? std::vector<cutils::TAperture>{circle_aperture(0, 0.0)} : table;
    board.apertures_changed = true;
    // Reached only when the board exists, so the conditions never receive a table that no board
    // holds. A support board has no matching list here.
    TMWConditions& c = *host.conditions;
    if (btype == tbSystem)
        c.SetArtWorksFromApertures(table);
    else if (btype == tbDrill)
        c.SetHolesFromApertures(table);
    else if (btype == tbProcsCont)
        c.SetOutlinesFromApertures(table);
    else if (btype == tbRouting)
        c.SetOutwardFormsFromApertures(table);
    return true;
}

} // namespace

// Tables -----------------------------------------------------------------------------------------

void TMWDBBuilder2::AddRandCombi(std::int32_t side, std::int32_t dcode, std::int32_t tcode) {
    TRandCombi r;
    r.Side = side;
    r.ArtWorkNo = dcode;
    r.HoleNo = tcode;
    rand_combis_.push_back(r);
}

void TMWDBBuilder2::AddArtworkAperture(std::int32_t number, std::int32_t kind, double x, double y) {
    cutils::TAperture a;
    a.number = number;
    a.kind = kind;
    a.size1 = x;
    a.size2 = y;
    artwork_apertures_.push_back(a);
}

void TMWDBBuilder2::AddDrillAperture(std::int32_t number, double diameter) {
    drill_apertures_.push_back(circle_aperture(number, diameter));
}

void TMWDBBuilder2::AddOutlineAperture(std::int32_t number, double diameter) {
    outline_apertures_.push_back(circle_aperture(number, diameter));
}

void TMWDBBuilder2::AddOutwardAperture(std::int32_t number, double diameter) {
    outward_apertures_.push_back(circle_aperture(number, diameter));
}

// Layers ---------------------------------------------------------------------------------------

bool TMWDBBuilder2::GetLayerHandles(std::int32_t lay_no, std::int32_t& bh, std::int32_t& lh,
                                    std::int32_t& bh2, std::int32_t& lh2, bool& nonfill) const {
    const TProp_Cad& props = *host_.props;
    // Results are built in locals and copied out only at the end, so a failed lookup leaves the
    // caller's variables as they were.
    std::int32_t b = 0, l = 0, b2 = 0, l2 = 0;
    bool found = false, no_fill = true;
    switch (lay_no) {
    case -1:
        // The current layer counts as found only when both handles are non-zero.
        b = host_.current_board;
        l = host_.current_layer;
        found = b != 0 && l != 0;
        no_fill = false;
        break;
    case 0:
    case 1:
        found = get_system_layer_handles(props, lay_no, b, l);
        no_fill = false;
        break;
    case 2:
        found = get_layer_handles_2(props, tbDrill, tcDrill, b, l);
        break;
    case 3:
    case 5:
        found = get_layer_handles_2(props, tbProcsCont, tcProcsTop, b, l);
        break;
    case 4:
    case 6:
        found = get_layer_handles_2(props, tbProcsCont, tcProcsBottom, b, l);
        break;
    case 7:
        found = get_layer_handles_2(props, tbRouting, tcRouting, b, l);
        break;
    case 8:
    case 9:
    case 10:
    case 11: {
        // Even numbers are the top side: 8 and 10 give the top support layer with system layer 0
        // as second target, 9 and 11 the bottom one with system layer 1. Both lookups must
        // succeed.
        const bool top = lay_no % 2 == 0;
        found = get_layer_handles_2(props, tbSupport, top ? tcSuppTop : tcSuppBottom, b, l) &&
                get_system_layer_handles(props, top ? 0 : 1, b2, l2);
        no_fill = false;
        break;
    }
    default:
        return false;
    }
    if (!found)
        return false;
    // Below 8 there is no separate second target, so filled chains land on the same layer as the
    // other figures.
    if (lay_no < 8) {
        b2 = b;
        l2 = l;
    }
    bh = b;
    lh = l;
    bh2 = b2;
    lh2 = l2;
    nonfill = no_fill;
    return true;
}

bool TMWDBBuilder2::resolve(std::int32_t lay_no, layer_choice& out) const {
    // Callers pass layer_ itself as out, so a local copy keeps the former layer intact when the
    // number cannot be resolved.
    layer_choice c;
    if (!GetLayerHandles(lay_no, c.bh, c.lh, c.bh2, c.lh2, c.nonfill))
        return false;
    out = c;
    return true;
}

bool TMWDBBuilder2::track(std::int32_t lay_no, std::int32_t pen) {
    layer_choice c;
    if (!resolve(lay_no, c))
        return false;
    // Collected edges belong to the old layer and pen, so they are flushed before either changes.
    // On the first edge of a chain nothing is collected yet and FlushChain returns early, keeping
    // the flags from BeginChain. A change midway clears them, and the remaining edges become open,
    // unfilled polylines.
    if (c.bh != layer_.bh || c.lh != layer_.lh || pen != pen_) {
        FlushChain();
        layer_ = c;
        pen_ = pen;
    }
    return true;
}

void TMWDBBuilder2::append(std::int32_t bh, std::int32_t lh, PendingElement element) {
    // Figures keep their call order within a layer, which matters to MergeOpenChains because it
    // joins only neighbours in the list.
    pending_[{bh, lh}].push_back(std::move(element));
}

// Figures --------------------------------------------------------------------------------------

bool TMWDBBuilder2::BeginChain(std::int32_t lay_no, std::int32_t closure, std::int32_t story,
                               std::int32_t fill) {
    chain_mode_ = true;
    const bool resolved = resolve(lay_no, layer_);
    pen_ = -1;
    story_ = story;
    // Edges of an earlier chain that was not closed with EndChain are dropped here, not written.
    chain_edges_.clear();
    closed_ = closure == 0;
    // Only a closed chain can be filled. Closure 0 with fill -1 gives a closed, filled, negative
    // chain; any other closure with fill -1 gives a plain open one.
    filled_ = closed_ && (fill == 1 || fill == -1);
    negative_ = filled_ && fill == -1;
    return resolved;
}

void TMWDBBuilder2::EndChain() {
    // Must run while chain_mode_ is still set, as FlushChain does nothing outside chain mode.
    FlushChain();
    chain_mode_ = false;
}

bool TMWDBBuilder2::PutFlash(std::int32_t lay_no, std::int32_t pen, double x, double y,
                             double angle) {
    // Comes before resolve, which overwrites layer_; otherwise the collected edges would go to the
    // flash's layer.
    FlushChain();
    if (!resolve(lay_no, layer_))
        return false;
    pen_ = pen;
    const cutils::TComposite2Prim::flash_type flash(dpoint2(x, y), angle * kDegree, false);
    append(layer_.bh, layer_.lh, PendingElement{pen, 0, cutils::TComposite2Prim(flash), -1, -1});
    return true;
}

void TMWDBBuilder2::add_single(dedge2 edge) {
    // In chain mode the edge only waits for FlushChain. Outside it, each edge becomes a polyline
    // of its own with the pen that track has just set.
    if (chain_mode_) {
        chain_edges_.push_back(std::move(edge));
        return;
    }
    append(layer_.bh, layer_.lh,
           PendingElement{pen_, 0, cutils::TComposite2Prim(edge_chain(edge)), -1, -1});
}

bool TMWDBBuilder2::PutLine(std::int32_t lay_no, std::int32_t pen, double x1, double y1, double x2,
                            double y2) {
    // track comes first because it may flush the earlier edges under the old pen; an edge added
    // before it would be written with them.
    if (!track(lay_no, pen))
        return false;
    add_single(dline2(x1, y1, x2, y2));
    return true;
}

bool TMWDBBuilder2::PutArc(std::int32_t lay_no, std::int32_t pen, double cx, double cy,
                           double radius, double start, double end) {
    if (!track(lay_no, pen))
        return false;
    add_single(darc2(dpoint2(cx, cy), radius, start * kDegree, end * kDegree));
    return true;
}

bool TMWDBBuilder2::PutText(std::int32_t lay_no, std::int32_t style, std::int32_t vbase,
                            std::int32_t hbase, double height, double width, double angle, double x,
                            double y, const std::string& text) {
    // The alignments are checked before the flush, so a rejected text leaves a chain in progress
    // untouched.
    if (vbase < 0 || vbase > 2 || hbase < 0 || hbase > 2)
        return false;
    FlushChain();
    if (!resolve(lay_no, layer_))
        return false;
    pen_ = -1;
    // Styles 1 to 16 become indices 0 to 15, so 3 gives 2; any other number falls back to index 0.
    const std::int32_t style_index = style >= 1 && style <= 16 ? style - 1 : 0;
    const dpoint2 at(x, y);
    const cutils::TComposite2Prim::text_type figure(at, text, height, width, style_index, angle, 0,
                                                    vbase + 1, hbase, at, 0);
    append(layer_.bh, layer_.lh, PendingElement{-1, 0, cutils::TComposite2Prim(figure), -1, -1});
    return true;
}

// Chains ---------------------------------------------------------------------------------------

// Edges i to j - 1 as one polyline of the chain's flags; a filled one turned to its polarity.
void TMWDBBuilder2::flush_run(std::size_t i, std::size_t j) {
    dpolyarc2 chain;
    for (std::size_t k = i; k < j; ++k)
        append_edge_vertices(chain_edges_[k], chain);
    // The sign of the area has to match the polarity: negative for a negative chain, not negative
    // for a dark one. A dark chain of area -4 is reversed, while a negative chain of area -4 stays
    // as it is.
    if (filled_ && (geo::area(chain) < 0.0) != negative_)
        geo::reverse(chain, chain);
    chain.closed = closed_;
    chain.filled = filled_;
    chain.negative = negative_;
    // Filled chains go to the second target. For layer numbers 8 to 11 that is the system layer,
    // while unfilled chains stay on the support layer.
    const bool to_secondary = filled_;
    PendingElement element{pen_, story_, cutils::TComposite2Prim(std::move(chain)), 0, 0};
    if (to_secondary)
        append(layer_.bh2, layer_.lh2, std::move(element));
    else
        append(layer_.bh, layer_.lh, std::move(element));
}

void TMWDBBuilder2::FlushChain() {
    if (!chain_mode_ || chain_edges_.empty())
        return;
    // Such a layer takes outlines only: fill and polarity are dropped, but the chain may still be
    // closed.
    if (layer_.nonfill)
        filled_ = negative_ = false;
    const dpoint2 first = edge_start_point(chain_edges_.front());
    const std::size_t n = chain_edges_.size();
    // Each pass takes the longest run of edges that meet end to start. Edges A-B, B-C, D-E with a
    // gap between C and D give the runs 0 to 1 and 2 to 2. The flags are cleared at the gap before
    // the first run is written, so both come out open and unfilled.
    for (std::size_t i = 0; i < n;) {
        dpoint2 end = edge_end_point(chain_edges_[i]);
        std::size_t j = i + 1;
        for (; j < n; ++j) {
            if (apart(end, edge_start_point(chain_edges_[j]))) {
                closed_ = filled_ = negative_ = false;
                break;
            }
            end = edge_end_point(chain_edges_[j]);
        }
        // A chain declared closed must really return to its first point; otherwise it is written
        // as open and loses its fill as well.
        if (closed_ && apart(end, first))
            closed_ = filled_ = negative_ = false;
        flush_run(i, j);
        i = j;
    }
    // With the flags reset, edges added later without a new BeginChain form an open, unfilled
    // polyline. The story is kept.
    pen_ = -1;
    chain_edges_.clear();
    closed_ = filled_ = negative_ = false;
}

// Commit -----------------------------------------------------------------------------------------

bool TMWDBBuilder2::Commit() {
    // An empty table is skipped below, so a board whose kind received no apertures keeps the table
    // it has.
    const std::pair<std::int32_t, const std::vector<cutils::TAperture>*> tables[] = {
        {tbSystem, &artwork_apertures_},
        {tbDrill, &drill_apertures_},
        {tbProcsCont, &outline_apertures_},
        {tbRouting, &outward_apertures_}};
    // Every table goes into the snapshot first and the snapshot into the document once: each
    // application copies every board's table.
    for (const auto& [btype, table] : tables)
        if (!table->empty())
            stage_board_apertures(host_, btype, *table);
    if (!rand_combis_.empty())
        host_.conditions->SetRandCombis(rand_combis_);
    stage_board_apertures(host_, tbSupport, {circle_aperture(0, 0.0)});
    // The tables go into the document now, not only into the snapshot: an import without
    // figures keeps them too.
    host_.db->ApplyProps(*host_.props);
    // Reads the document back into the snapshot, so the handle lookups and additions below work on
    // its present state.
    host_.db->CollectProps(*host_.props);

    // Without a tcProcsTop layer on a tbProcsCont board, the result is false and no figure is
    // written, although the tables are already in the document.
    std::int32_t procs_bh = 0, procs_lh = 0;
    if (!get_layer_handles_2(*host_.props, tbProcsCont, tcProcsTop, procs_bh, procs_lh))
        return false;
    mware_basis& db = *host_.db;
    TProp_Cad& props = *host_.props;
    for (const auto& [key, list] : pending_) {
        const auto [bh, lh] = key;
        // Only the board is compared, so every layer of it takes this branch, where open polylines
        // are merged and the story is passed on.
        if (bh == procs_bh) {
            // Merging rewrites its list in place, so it works on a copy and pending_ stays as
            // queued.
            std::vector<PendingElement> merged = list;
            MergeOpenChains(merged);
            mware_basis::object_list paths;
            for (const PendingElement& e : merged) {
                if (is_polyline(e)) {
                    cutils::TutilsPath path = polyline_path(e);
                    path.story = e.story;
                    paths.emplace_back(e.pen, std::move(path));
                } else if (e.prim.kind() == cutils::TComposite2Prim::kText) {
                    paths.emplace_back(0, text_path(e));
                }
            }
            if (!paths.empty())
                db.AddPathsToLayer(paths, bh, lh, props);
            continue;
        }
        // Kinds are gathered separately and added as polylines, then flashes, then texts, so call
        // order holds within a kind but not between kinds.
        mware_basis::object_list polylines, flashes, texts;
        std::vector<std::pair<long, long>> groups;
        for (const PendingElement& e : list) {
            if (is_polyline(e)) {
                cutils::TutilsPath path = polyline_path(e);
                // A flushed chain has link 0 and gets 1; a single edge has link -1 and gets 0. A
                // filled negative chain also adds the pair 1, 1 to groups.
                path.pattern_handle = e.link_b + 1; // the group the database pairs by
                polylines.emplace_back(e.pen, std::move(path));
                if (e.prim.chain().filled && e.prim.chain().negative)
                    groups.emplace_back(e.link_b + 1, e.link_a + 1);
            } else if (e.prim.kind() == cutils::TComposite2Prim::kFlash) {
                flashes.emplace_back(e.pen, flash_path(e));
            } else if (e.prim.kind() == cutils::TComposite2Prim::kText) {
                texts.emplace_back(0, text_path(e));
            }
        }
        if (!polylines.empty())
            db.AddPathsWithGroups(polylines, groups, bh, lh, props);
        if (!flashes.empty())
            db.AddPathsToLayer(flashes, bh, lh, props);
        if (!texts.empty())
            db.AddPathsToLayer(texts, bh, lh, props);
    }
    return true;
}

// Free functions -------------------------------------------------------------------------------

void MergeOpenChains(std::vector<PendingElement>& elements) {
    std::vector<PendingElement> out;
    out.reserve(elements.size());
    const auto open_polyline = [](const PendingElement& e) {
        return is_polyline(e) && !e.prim.chain().closed;
    };
    for (std::size_t i = 0; i < elements.size();) {
        // A reference into elements, which is why the result is built in out and swapped in only
        // after the loop.
        const PendingElement& head = elements[i];
        if (!open_polyline(head) || head.prim.chain().arcs.empty()) {
            out.push_back(head);
            ++i;
            continue;
        }
        // Joins run forward only: a neighbour fits when it starts where the run now ends. After a
        // chain ending at (1, 0), one starting at (1.0005, 0) is joined, but one merely ending
        // there is not.
        dpoint2 end = head.prim.chain().arcs.back().point1();
        std::size_t j = i + 1;
        for (; j < elements.size(); ++j) {
            const PendingElement& e = elements[j];
            if (!open_polyline(e) || e.pen != head.pen || e.story != head.story)
                break;
            const auto& arcs = e.prim.chain().arcs;
            // An empty polyline of the same pen and story does not break the run; it is absorbed
            // and adds no vertices.
            if (arcs.empty())
                continue;
            if (apart(arcs.front().point0(), end))
                break;
            end = arcs.back().point1();
        }
        // Nothing was joined, so the element is passed on unchanged with its own links.
        if (j == i + 1) {
            out.push_back(head);
            ++i;
            continue;
        }
        dpolyarc2 joined;
        for (std::size_t k = i; k < j; ++k)
            for (const darc2& v : elements[k].prim.chain().arcs)
                joined.arcs.push_back(v);
        // At each joint the end of one chain and the start of the next are the same point within
        // kJoin, so the repeated vertex is removed.
        geo::remove_duplicate_vertices(joined, kJoin, joined);
        out.push_back(
            PendingElement{head.pen, head.story, cutils::TComposite2Prim(std::move(joined)), 0, 0});
        i = j;
    }
    elements.swap(out);
}

void PolyarcToVertices(const dpolyarc2& chain, std::vector<cutils::TutilsVertex>& out) {
    // Built aside and swapped in, so whatever out held before is replaced, not extended.
    std::vector<cutils::TutilsVertex> vertices;
    vertices.reserve(chain.arcs.size());
    for (const darc2& v : chain.arcs)
        vertices.emplace_back(v.center.x(), v.center.y(), v.angle0(), v.angle1(), v.radius, true);
    out.swap(vertices);
}

bool get_system_layer_handles(const TProp_Cad& props, std::int32_t n, std::int32_t& bh,
                              std::int32_t& lh) {
    const Prop_Board* board = last_board_of_kind(props, tbSystem);
    // Guards the index below: n is a position in the board's layer list, and a negative one or one
    // past the end finds nothing.
    if (board == nullptr || n < 0 || static_cast<std::size_t>(n) >= board->layer_props.size())
        return false;
    bh = board->handle;
    lh = board->layer_props[static_cast<std::size_t>(n)].handle;
    return true;
}

bool get_layer_handles_2(const TProp_Cad& props, std::int32_t btype, std::int32_t ltype,
                         std::int32_t& bh, std::int32_t& lh) {
    if (btype == tbSystem) // the artwork board's layers are addressed by position only
        return false;
    // Takes the first layer of the type over all boards of the kind. A board lacking it does not
    // end the search, unlike the system lookup, which looks at the last such board alone.
    for (const Prop_Board& board : props.boards) {
        if (board.board_type != btype)
            continue;
        for (const Prop_Layer& layer : board.layer_props) {
            if (layer.layer_type == ltype) {
                bh = board.handle;
                lh = layer.handle;
                return true;
            }
        }
    }
    return false;
}

void SetBoardApertures(const TMWDBBuilderHost& host, std::int32_t btype,
                       const std::vector<cutils::TAperture>& table) {
    if (!stage_board_apertures(host, btype, table))
        return;
    // Applied and read back at once for a single table, whereas Commit stages all its tables and
    // applies them together.
    host.db->ApplyProps(*host.props);
    host.db->CollectProps(*host.props);
}

bool ClearBoardLayers(const TMWDBBuilderHost& host, std::int32_t btype) {
    const Prop_Board* board = last_board_of_kind(*host.props, btype);
    if (board == nullptr)
        return false;
    // The handles are copied out first because DeleteSelectedGeoms receives the same snapshot that
    // board points into, and the loop must not depend on that pointer.
    std::int32_t bh = board->handle;
    std::vector<std::int32_t> layers;
    for (const Prop_Layer& layer : board->layer_props)
        layers.push_back(layer.handle);
    bool result = false;
    for (std::int32_t lh : layers) {
        host.db->SelectLayerGeoms(bh, lh);
        // Only the outcome for the last layer is returned; a board without layers gives false.
        result = host.db->DeleteSelectedGeoms(*host.props);
    }
    return result;
}

void ClearImportLayers(const TMWDBBuilderHost& host) {
    host.db->target_geoms.clear();
    host.db->ClearTargetGeoms();
    // The results are ignored, so a kind with no board in the snapshot is simply skipped.
    for (std::int32_t btype : {tbSystem, tbDrill, tbProcsCont, tbRouting, tbSupport})
        ClearBoardLayers(host, btype);
}

std::unique_ptr<TMWDBBuilder2>& db_builder() {
    // One slot for the whole program, created empty on the first call. Callers get a reference, so
    // they can fill or reset it, and must expect null until a builder is put in.
    static std::unique_ptr<TMWDBBuilder2> slot;
    return slot;
}

} // namespace mware
