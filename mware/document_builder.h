#pragma once

// The document builder of the imports of TRACE/PAD files and DOS condition tables: it collects
// aperture tables, land combinations and figures addressed by the older program's small layer
// numbers, gathers lines and arcs of a chain into polylines, and writes everything into the
// document at Commit through the database's ordinary operations (so the import's undo step
// holds it). Nothing reaches the document before Commit.

#include "mware/mw_conditions.h"
#include "mware/prop_cad.h"

#include "usrcl/geometric2/edge2.h"
#include "usrcl/geometric2/polyarc2.h"
#include "usrcl/io/composite2_prim.h"
#include "usrcl/io/utils_geom.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace mware {

class mware_basis;

// One figure waiting for Commit: its pen (-1 none), story, the figure (a polyline, a flash or a
// text) and its group links (-1, -1 for a figure of its own; 0, 0 for a polyline of a chain).
struct PendingElement {
    std::int32_t pen = -1;
    std::int32_t story = 0;
    cutils::TComposite2Prim prim;
    std::int32_t link_a = -1;
    std::int32_t link_b = -1;
};

// The document a builder writes into: the database with its property snapshot, the machining
// conditions, and the board and layer the view draws on (layer number -1).
struct TMWDBBuilderHost {
    mware_basis* db = nullptr;
    TProp_Cad* props = nullptr;
    TMWConditions* conditions = nullptr;
    int current_board = 0;
    int current_layer = 0;
};

class TMWDBBuilder2 {
public:
    using pending_map =
        std::map<std::pair<std::int32_t, std::int32_t>, std::vector<PendingElement>>;

    explicit TMWDBBuilder2(const TMWDBBuilderHost& host) : host_(host) {}

    void AddRandCombi(std::int32_t side, std::int32_t dcode, std::int32_t tcode);
    // kind 2 circle, 3 rectangle, 4 oblong; x into the first size, y into the second.
    void AddArtworkAperture(std::int32_t number, std::int32_t kind, double x, double y);
    void AddDrillAperture(std::int32_t number, double diameter);
    void AddOutlineAperture(std::int32_t number, double diameter);
    void AddOutwardAperture(std::int32_t number, double diameter);

    // Figures in drawing order. Each false (nothing added) when the layer number names no layer
    // of the document, or a text's base codes lie outside 0 to 2. Angles in degrees.
    // closure 0 closes the chain; fill 1 fills it dark, -1 clear (closed chains only).
    bool BeginChain(std::int32_t lay_no, std::int32_t closure, std::int32_t story,
                    std::int32_t fill);
    void EndChain();
    bool PutFlash(std::int32_t lay_no, std::int32_t pen, double x, double y, double angle);
    bool PutLine(std::int32_t lay_no, std::int32_t pen, double x1, double y1, double x2, double y2);
    bool PutArc(std::int32_t lay_no, std::int32_t pen, double cx, double cy, double radius,
                double start, double end);
    bool PutText(std::int32_t lay_no, std::int32_t style, std::int32_t vbase, std::int32_t hbase,
                 double height, double width, double angle, double x, double y,
                 const std::string& text);

    // Writes the tables and every pending figure into the document; false, nothing of the
    // figures written, when the document has no contour layer (tbProcsCont, tcProcsTop). An
    // open chain's edges are not written.
    bool Commit();

    // The primary layer, the layer taking filled chains and whether the layer takes no fill.
    bool GetLayerHandles(std::int32_t lay_no, std::int32_t& bh, std::int32_t& lh, std::int32_t& bh2,
                         std::int32_t& lh2, bool& nonfill) const;

    const pending_map& pending() const { return pending_; }

private:
    struct layer_choice {
        std::int32_t bh = 0, lh = 0, bh2 = 0, lh2 = 0;
        bool nonfill = false;
    };

    bool resolve(std::int32_t lay_no, layer_choice& out) const;
    // Lines and arcs: a change of layer or pen ends the part of the chain gathered so far.
    bool track(std::int32_t lay_no, std::int32_t pen);
    void add_single(usrcl::geometric::dedge2 edge);
    void FlushChain();
    void flush_run(std::size_t i, std::size_t j);
    void append(std::int32_t bh, std::int32_t lh, PendingElement element);

    TMWDBBuilderHost host_;
    std::vector<TRandCombi> rand_combis_;
    std::vector<cutils::TAperture> artwork_apertures_;
    std::vector<cutils::TAperture> drill_apertures_;
    std::vector<cutils::TAperture> outline_apertures_;
    std::vector<cutils::TAperture> outward_apertures_;
    pending_map pending_;
    layer_choice layer_;
    std::int32_t pen_ = -1;
    std::int32_t story_ = 0;
    usrcl::geometric::dedge_list chain_edges_;
    bool closed_ = false;
    bool filled_ = false;
    bool negative_ = false;
    bool chain_mode_ = false;
};

// Runs of open polylines of one pen and story whose ends meet (within 0.001) become one open
// polyline; other elements pass unchanged.
void MergeOpenChains(std::vector<PendingElement>& elements);
// One arc vertex per chain vertex (corners as arcs of radius 0).
void PolyarcToVertices(const usrcl::geometric::dpolyarc2& chain,
                       std::vector<cutils::TutilsVertex>& out);

// Handles of layer n of the artwork board (tbSystem); false when there is none.
bool get_system_layer_handles(const TProp_Cad& props, std::int32_t n, std::int32_t& bh,
                              std::int32_t& lh);
// The first board of the kind with a layer of the kind; not for the artwork board.
bool get_layer_handles_2(const TProp_Cad& props, std::int32_t btype, std::int32_t ltype,
                         std::int32_t& bh, std::int32_t& lh);
// Gives the board of the kind (the last in the snapshot) the table, and the conditions the
// matching list; nothing when the document has no such board.
void SetBoardApertures(const TMWDBBuilderHost& host, std::int32_t btype,
                       const std::vector<cutils::TAperture>& table);
// Deletes every live pattern of the board of the kind; false when there is none.
bool ClearBoardLayers(const TMWDBBuilderHost& host, std::int32_t btype);
// Empties the target list and the artwork, drill, contour, outward-form and support boards.
void ClearImportLayers(const TMWDBBuilderHost& host);

// The one builder of the running import; setting a new one destroys the one before.
std::unique_ptr<TMWDBBuilder2>& db_builder();

} // namespace mware
