#pragma once

// A document with the boards the older program's imports fill (artwork, process, drill,
// routing, support), for the targets that read TRACE/PAD and DOS files into it.

#include "mware/document_builder.h"
#include "mware/mware_basis.h"
#include "mware/mw_conditions.h"

#include "platform/system_info.h"

namespace fuzz {

struct TracePadDocument {
    TracePadDocument() {
        mware::TCadFolder art(mware::tbSystem, "Artwork");
        art.layers = {mware::TCadLayer(0, "Top"), mware::TCadLayer(1, "Bottom")};
        mware::TCadFolder cam(mware::tbProcsCont, "Process");
        cam.layers = {mware::TCadLayer(6, "Mill_Top"), mware::TCadLayer(7, "Mill_Bottom")};
        mware::TCadFolder drill(mware::tbDrill, "Drill");
        drill.layers = {mware::TCadLayer(mware::tcDrill, "Drill")};
        mware::TCadFolder routing(3, "Routing");
        routing.layers = {mware::TCadLayer(11, "Routing")};
        mware::TCadFolder support(4, "Support");
        support.layers = {mware::TCadLayer(12, "Supp_Top"), mware::TCadLayer(13, "Supp_Bottom")};
        std::vector<mware::TCadFolder> templates{art, cam, drill, routing, support};
        db.InitDatabase(props, templates, platform::LANG_ENGLISH);
        host.db = &db;
        host.props = &props;
        host.conditions = &conditions;
    }

    mware::mware_basis db;
    mware::TProp_Cad props;
    mware::TMWConditions conditions;
    mware::TMWDBBuilderHost host;
};

} // namespace fuzz
