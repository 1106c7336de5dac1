#pragma once

// A document with the boards the older program's imports fill (artwork, process, drill,
// routing, support) and their tool tables (figures are drawn with pens), for the targets and
// benches that read TRACE/PAD and DOS files into it.

#include "mware/document_builder.h"
#include "mware/mware_basis.h"
#include "mware/mw_conditions.h"

#include "platform/system_info.h"

namespace fuzz {

struct TracePadDocument {
    TracePadDocument() {
        mware::TCadFolder art(mware::tbSystem, "Artwork");
        art.layers = {mware::TCadLayer(0, "Top"), mware::TCadLayer(1, "Bottom")};
        art.apertures = circles(300);
        mware::TCadFolder cam(mware::tbProcsCont, "Process");
        cam.layers = {mware::TCadLayer(6, "Mill_Top"), mware::TCadLayer(7, "Mill_Bottom")};
        cam.apertures = circles(30);
        mware::TCadFolder drill(mware::tbDrill, "Drill");
        drill.layers = {mware::TCadLayer(mware::tcDrill, "Drill")};
        drill.apertures = circles(300);
        mware::TCadFolder routing(3, "Routing");
        routing.layers = {mware::TCadLayer(11, "Routing")};
        routing.apertures = circles(30);
        mware::TCadFolder support(4, "Support");
        support.layers = {mware::TCadLayer(12, "Supp_Top"), mware::TCadLayer(13, "Supp_Bottom")};
        std::vector<mware::TCadFolder> templates{art, cam, drill, routing, support};
        db.InitDatabase(props, templates, platform::LANG_ENGLISH);
        host.db = &db;
        host.props = &props;
        host.conditions = &conditions;
    }

    // Makes the document again what a new one is, by assigning a document built once: the
    // assignment reuses the storage of the boards' aperture tables and pens, which building
    // them anew allocates entry by entry, the most of what a short import costs. The builder's
    // host keeps pointing at this document's own parts.
    void reset() {
        static const TracePadDocument blank;
        db = blank.db;
        props = blank.props;
        conditions = blank.conditions;
    }

    static std::vector<cutils::TAperture> circles(int count) {
        std::vector<cutils::TAperture> table(static_cast<std::size_t>(count));
        for (int i = 0; i < count; ++i) {
            table[static_cast<std::size_t>(i)].number = i;
            table[static_cast<std::size_t>(i)].kind = cutils::apCircle;
            table[static_cast<std::size_t>(i)].size1 = 0.1 + 0.01 * i;
        }
        return table;
    }

    mware::mware_basis db;
    mware::TProp_Cad props;
    mware::TMWConditions conditions;
    mware::TMWDBBuilderHost host;
};

} // namespace fuzz
