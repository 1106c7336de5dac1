#pragma once

// Filling one entity record from the groups of its DXF record. Coordinates of codes 10 to 33
// are stored less the base point (a block's base point, the origin in ENTITIES); groups that
// no rule fits add two lines to the trace.

#include "Utils/dxf_entities.h"

#include <string>

namespace cutils {

void read_entity_groups(TdxfEntityArc& record, const TDXFGroupList& groups, const TdxfPoint& base,
                        std::string& trace);
void read_entity_groups(TdxfEntityCircle& record, const TDXFGroupList& groups,
                        const TdxfPoint& base, std::string& trace);
void read_entity_groups(TdxfEntityLine& record, const TDXFGroupList& groups, const TdxfPoint& base,
                        std::string& trace);
void read_entity_groups(TdxfEntityLwPolyline& record, const TDXFGroupList& groups,
                        const TdxfPoint& base, std::string& trace);
void read_entity_groups(TdxfEntitySolid& record, const TDXFGroupList& groups, const TdxfPoint& base,
                        std::string& trace);
void read_entity_groups(TdxfEntityTrace& record, const TDXFGroupList& groups, const TdxfPoint& base,
                        std::string& trace);
void read_entity_groups(TdxfEntityPoint& record, const TDXFGroupList& groups, const TdxfPoint& base,
                        std::string& trace);
void read_entity_groups(TdxfEntityInsert& record, const TDXFGroupList& groups,
                        const TdxfPoint& base, std::string& trace);
void read_entity_groups(TdxfEntityMText& record, const TDXFGroupList& groups, const TdxfPoint& base,
                        std::string& trace);
void read_entity_groups(TdxfEntityText& record, const TDXFGroupList& groups, const TdxfPoint& base,
                        std::string& trace);
void read_entity_groups(TdxfEntitySpline& record, const TDXFGroupList& groups,
                        const TdxfPoint& base, std::string& trace);
void read_entity_groups(TdxfEntityHatch& record, const TDXFGroupList& groups, const TdxfPoint& base,
                        std::string& trace);
void read_entity_groups(TdxfEntityWipeout& record, const TDXFGroupList& groups,
                        const TdxfPoint& base, std::string& trace);

// A POLYLINE and its VERTEX records, gathered up to their SEQEND, in file order.
void read_polyline_groups(TdxfEntityPolyline& record, const TDXFRecordList& groups,
                          const TdxfPoint& base, std::string& trace);

} // namespace cutils
