// The BLOCKS and ENTITIES sections: each record is read into the class its entity name picks;
// POLYLINE and VERTEX records gather until their SEQEND. Block records are read less the
// block's base point.

#include "Utils/dxf_basis.h"
#include "Utils/dxf_entity_groups.h"
#include "Utils/dxf_reading.h"

namespace cutils {

namespace {

// Sends each record, in file order, through read_entity_record, which picks a reader by name and
// appends the result to the list of the document or of the current block. A polyline spans several
// records, so its groups wait in a list that each section reader keeps across its loop. In
// blocks_in the BLOCK record has to come before the entities, as it sets the base point they are
// read with, and ENDBLK hands the finished block over. Unknown names and groups are noted in the
// trace and do not stop the reading, whereas a refused number throws.
template <class Record>
void read_into(TdxfEntityList& list, const TDXFGroupList& groups, const TdxfPoint& base,
               std::string& trace) {
    // Filled before it is appended, so an exception while reading leaves no half-read entity in
    // the list.
    Record record;
    read_entity_groups(record, groups, base, trace);
    list.push_back(std::make_shared<Record>(std::move(record)));
}

// Reads a record of one of the entity names into `list`; false when the name is none of them.
bool read_entity_record(TdxfEntityList& list, const TDXFGroupList& groups, const TdxfPoint& base,
                        TDXFRecordList& polyline_groups, std::string& trace) {
    using Reader = void (*)(TdxfEntityList&, const TDXFGroupList&, const TdxfPoint&, std::string&);
    // Each row ties a name to its own instance of read_into. An entity that fits in one record
    // needs just a row here to be read, and a case in clone_dxf_entity to be copied.
    static const std::pair<const char*, Reader> single[] = {
        {"ARC", &read_into<TdxfEntityArc>},       {"CIRCLE", &read_into<TdxfEntityCircle>},
        {"LINE", &read_into<TdxfEntityLine>},     {"LWPOLYLINE", &read_into<TdxfEntityLwPolyline>},
        {"SOLID", &read_into<TdxfEntitySolid>},   {"MTEXT", &read_into<TdxfEntityMText>},
        {"POINT", &read_into<TdxfEntityPoint>},   {"INSERT", &read_into<TdxfEntityInsert>},
        {"HATCH", &read_into<TdxfEntityHatch>},   {"WIPEOUT", &read_into<TdxfEntityWipeout>},
        {"SPLINE", &read_into<TdxfEntitySpline>}, {"TRACE", &read_into<TdxfEntityTrace>},
        {"TEXT", &read_into<TdxfEntityText>},
    };
    const std::string& name = groups.front().value;
    for (const auto& [kind, reader] : single) {
        if (name == kind) {
            reader(list, groups, base, trace);
            return true;
        }
    }
    // The groups are kept raw, since the vertices belonging to the polyline are still to come; it
    // enters the list at its SEQEND.
    if (name == "POLYLINE" || name == "VERTEX") {
        polyline_groups.push_back(groups);
        return true;
    }
    if (name == "SEQEND") {
        // SEQEND also ends the attributes of an INSERT. With no polyline waiting it is accepted
        // without effect, so it is not reported as unknown.
        if (!polyline_groups.empty()) {
            TdxfEntityPolyline record;
            read_polyline_groups(record, polyline_groups, base, trace);
            list.push_back(std::make_shared<TdxfEntityPolyline>(std::move(record)));
            polyline_groups.clear();
        }
        return true;
    }
    return false;
}

// Starts at 1 because group 0 is the BLOCK name itself. Fields without a group keep their value,
// so the caller has to pass a fresh block.
void read_block_record(TdxfBlockBasis& block, const TDXFGroupList& groups, std::string& trace) {
    for (std::size_t i = 1; i < groups.size(); ++i) {
        const TDXFCodeValueInfo& g = groups[i];
        switch (g.code) {
        case 5:
            block.handle = g.value;
            break;
        case 330:
            block.owner = g.value;
            break;
        // The first marker fills subclass and the next one subclass2, normally AcDbEntity and then
        // AcDbBlockBegin.
        case 100:
            (block.subclass.empty() ? block.subclass : block.subclass2) = g.value;
            break;
        case 2:
            block.name = g.value;
            break;
        case 3:
            block.name2 = g.value;
            break;
        case 8:
            block.layer = g.value;
            break;
        case 62:
            block.colour = dxf_int(g.value);
            break;
        case 67:
            block.space = dxf_int(g.value);
            break;
        case 70:
            block.flags = dxf_int(g.value);
            break;
        case 10:
            block.base_point.x = dxf_double(g.value);
            break;
        case 20:
            block.base_point.y = dxf_double(g.value);
            break;
        case 30:
            block.base_point.z = dxf_double(g.value);
            break;
        case 1:
            block.xref_path = g.value;
            break;
        default:
            append_unknown_group(trace, "Unknown Tables pp->first and data in 1st BLOCK block\n",
                                 g);
        }
    }
}

} // namespace

bool Tdxf_basis::entities_in(const TDXFRecordList& records, std::string& trace) {
    trace += "------------ ENTITIES -------------\n";
    TDXFRecordList polyline_groups;
    TdxfPoint origin;
    // Entities outside blocks keep their coordinates, so their base has to be zero; x and y rely
    // on the defaults of TdxfPoint.
    origin.z = 0.0;
    for (const TDXFGroupList& record : records) {
        // Groups ahead of the file's first code 0 form a record with another leading code, which
        // can end up in this list and is no entity.
        if (record.front().code != 0)
            continue;
        if (!read_entity_record(entities.entities, record, origin, polyline_groups, trace))
            trace += "-- Unknown Entity found in ENTITIES : (" +
                     std::to_string(record.front().line) + ") : " + record.front().value + "\n";
    }
    return true;
}

bool Tdxf_basis::blocks_in(const TDXFRecordList& records, std::string& trace) {
    trace += "------------ BLOCKS -------------\n";
    TDXFRecordList polyline_groups;
    TdxfBlockBasis current;
    for (const TDXFGroupList& record : records) {
        const TDXFCodeValueInfo& first = record.front();
        if (first.code != 0)
            continue;
        if (first.value == "BLOCK") {
            read_block_record(current, record, trace);
        } else if (read_entity_record(current.entities, record, current.base_point, polyline_groups,
                                      trace)) {
        } else if (first.value == "ENDBLK") {
            // Name and count have to be read before the block is moved away below.
            trace += "This Block (" + current.name + ") has made from " +
                     std::to_string(current.entities.size()) + " entities\n";
            blocks.blocks.push_back(std::move(current));
            // A fresh block keeps the base point and name from carrying over to a BLOCK that lacks
            // them, and gives the code 100 choice an empty subclass to start from.
            current = TdxfBlockBasis();
        } else {
            trace += "-- Unknown Entity found in this Block \n(" + std::to_string(first.line) +
                     ") : " + first.value + "\n";
        }
    }
    return true;
}

} // namespace cutils
