// The CLASSES and TABLES sections: one record class per table, read group by group by code.
// Unknown groups (the record's own first group among them) go to the trace.

#include "Utils/dxf_basis.h"
#include "Utils/dxf_fields.h"
#include "Utils/dxf_reading.h"

namespace cutils {

namespace {

// The four rules every table record shares: handle, owner, subclass markers and name.
template <class Record> bool common_rule(Record& record, const TDXFCodeValueInfo& group) {
    // These codes are claimed before a record's own rules run, so a field table entry for 2, 5,
    // 100 or 330 would never be reached. A repeated handle, owner or name overwrites the earlier
    // one.
    switch (group.code) {
    case 5:
        record.handle = group.value;
        return true;
    case 330:
        record.owner = group.value;
        return true;
    // The first non-empty marker fills subclass and later ones go to subclass2, each replacing the
    // one before. With AcDbSymbolTableRecord followed by AcDbLayerTableRecord, the second ends up
    // in subclass2.
    case 100:
        (record.subclass.empty() ? record.subclass : record.subclass2) = group.value;
        return true;
    case 2:
        record.name = group.value;
        return true;
    default:
        return false;
    }
}

// Walks a record with the common rules, the record's field table and then `rule`; groups none
// of them takes go to the trace.
template <class Record, class Rule>
void read_table_record(const TDXFGroupList& groups, Record& record, std::string& trace,
                       const char* unknown_text, const TdxfFields<Record>& fields, Rule rule) {
    for (const TDXFCodeValueInfo& group : groups) {
        // The order matters: the first taker wins and the rest are skipped by short-circuit. A
        // rule therefore sees only groups that neither the common rules nor the field table took.
        if (common_rule(record, group) || store_field(fields, record, group) || rule(group))
            continue;
        append_unknown_group(trace, unknown_text, group);
    }
}

// For kinds whose groups all fit the field table. The rule passed on refuses everything, so each
// group left over is traced.
template <class Record>
void read_table_record(const TDXFGroupList& groups, Record& record, std::string& trace,
                       const char* unknown_text, const TdxfFields<Record>& fields) {
    read_table_record(groups, record, trace, unknown_text, fields,
                      [](const TDXFCodeValueInfo&) { return false; });
}

// Axis 0 is x, 1 is y and any other value is z. Callers derive it from the tens digit of the group
// code, so 10, 20 and 30 give 0, 1 and 2.
void set_coordinate(TdxfPoint& point, int axis, const std::string& value) {
    const double v = dxf_double(value);
    (axis == 0 ? point.x : axis == 1 ? point.y : point.z) = v;
}

} // namespace

// Appends to classes without clearing it, so a second call adds to what the first one read.
// Unknown content is only traced and never makes the result false.
bool Tdxf_basis::classes_in(const TDXFRecordList& records, std::string& trace) {
    using C = TdxfClasses;
    // Built once, on the first call. Entries without a converter point at text members; the
    // numeric ones name the function that turns the text into the member's type.
    static const TdxfFields<C> class_fields = {
        {1, &C::record_name},          {2, &C::class_name},
        {3, &C::application},          {90, &C::proxy_flags, dxf_int},
        {280, &C::was_proxy, dxf_int}, {281, &C::is_entity, dxf_int}};
    trace += "------------ CLASSES -------------\n";
    for (const TDXFGroupList& record : records) {
        TdxfClasses entry;
        for (const TDXFCodeValueInfo& group : record) {
            // Only the expected opening group is passed over silently. Any other group 0 is looked
            // up like the rest and can reach the trace.
            if (group.code == 0 && group.value == "CLASS")
                continue;
            if (!store_field(class_fields, entry, group))
                append_unknown_group(trace, "Unknown class code and data\n", group);
        }
        // Every record yields an entry, even one without a single known group; its members then
        // keep their defaults.
        classes.push_back(entry);
    }
    return true;
}

// Works as a small state machine over the records: TABLE selects a kind, the records after it go
// to that kind's reader, and ENDTAB reports the count. The records land in the tables member,
// which is not cleared here.
bool Tdxf_basis::tables_in(const TDXFRecordList& records, std::string& trace) {
    using Reader = void (Tdxftable::*)(const TDXFGroupList&, std::string&);
    // One row per table kind. The nine tables hold different record types, so the loop reaches
    // them through these pointers instead of a branch per kind.
    struct TableKind {
        const char* name;
        const char* total;
        Reader reader;
        // Gives the number of records the table holds in total, not the number read since its
        // TABLE record. If a drawing had two LAYER tables with 3 and 2 records, the second total
        // would say 5.
        std::size_t (*count)(const Tdxftable&);
        // A null argument leaves that member as it is, so handle and owner can be set separately
        // as their groups arrive.
        void (*set_ids)(Tdxftable&, const std::string* handle, const std::string* owner);
    };
// The member argument is pasted in as a token, so it has to be the name of a Tdxftable member. The
// lambdas capture nothing, which is what lets them convert to the plain function pointers of
// TableKind.
#define QX_DXF_TABLE(NAME, member, total_text, reader_fn)                                          \
    TableKind {                                                                                    \
        NAME, total_text, &Tdxftable::reader_fn,                                                   \
            [](const Tdxftable& t) { return t.member.records.size(); },                            \
            [](Tdxftable& t, const std::string* handle, const std::string* owner) {                \
                if (handle)                                                                        \
                    t.member.handle = *handle;                                                     \
                if (owner)                                                                         \
                    t.member.owner = *owner;                                                       \
            }                                                                                      \
    }
    // A new table needs a row here, a member and a reader in Tdxftable. Names are compared
    // exactly, case included. The array is static, so pointers to its rows stay valid.
    static const TableKind kinds[] = {
        QX_DXF_TABLE("APPID", appid, "(s) APPID BLOCK readed\n", appid_in),
        QX_DXF_TABLE("BLOCK_RECORD", block_record, "(s) RECORD_BLOCK BLOCK readed\n",
                     block_record_in),
        QX_DXF_TABLE("DIMSTYLE", dimstyle, "(s) DIMSTYLE BLOCK readed\n", dimstyle_in),
        QX_DXF_TABLE("LAYER", layer, "(s) LAYER BLOCK readed\n", layer_in),
        QX_DXF_TABLE("LTYPE", ltype, "(s) LTYPE BLOCK readed\n", ltype_in),
        QX_DXF_TABLE("STYLE", style, "(s) STYLE BLOCK readed\n", style_in),
        QX_DXF_TABLE("UCS", ucs, "(s) UCS BLOCK readed\n", ucs_in),
        QX_DXF_TABLE("VIEW", view, "(s) VIEW BLOCK readed\n", view_in),
        QX_DXF_TABLE("VPORT", vport, "(s) VPORT BLOCK readed\n", vport_in),
    };
#undef QX_DXF_TABLE

    trace += "------------ TABLES -------------\n";
    // Stays null until a TABLE record names a known kind; other records met before that are
    // dropped without a trace line.
    const TableKind* current = nullptr;
    for (const TDXFGroupList& record : records) {
        // Each record must hold at least one group, because front() on an empty list is undefined.
        const TDXFCodeValueInfo& first = record.front();
        if (first.code == 0 && first.value == "TABLE") {
            // The name (2) has to precede the handle (5) and owner (330), since the ids go to
            // whichever table is current when they are met. The record's other groups are ignored
            // here and not traced.
            for (const TDXFCodeValueInfo& group : record) {
                if (group.code == 2) {
                    // The names in kinds are distinct, so at most one row matches although the
                    // search runs to the end.
                    for (const TableKind& kind : kinds) {
                        if (group.value == kind.name) {
                            current = &kind;
                            trace += std::string("------------ ") + kind.name + " -------------\n";
                        }
                    }
                } else if (current != nullptr && group.code == 5) {
                    current->set_ids(tables, &group.value, nullptr);
                } else if (current != nullptr && group.code == 330) {
                    current->set_ids(tables, nullptr, &group.value);
                }
            }
        } else if (first.code == 0 && first.value == "ENDTAB") {
            // An ENDTAB before any known table writes nothing. The text after the number comes
            // from the row, giving for example "Total 3(s) LAYER BLOCK readed".
            if (current != nullptr)
                trace += "Total " + std::to_string(current->count(tables)) + current->total;
        } else if (current != nullptr) {
            (tables.*(current->reader))(record, trace);
        }
    }
    return true;
}

// Has its own loop instead of read_table_record because groups it does not know are kept in the
// record as well as traced.
void Tdxftable::appid_in(const TDXFGroupList& groups, std::string& trace) {
    TdxfAppidBasis record;
    for (const TDXFCodeValueInfo& group : groups) {
        if (common_rule(record, group))
            continue;
        if (group.code == 70) {
            record.flags = dxf_int(group.value);
            continue;
        }
        append_unknown_group(trace, "Unknown Tables code and data in APPID\n", group);
        // The record's opening group takes this path too, so extra_pairs normally begins with code
        // 0 and the value APPID.
        record.extra_pairs.emplace_back(group.code, group.value);
    }
    appid.records.push_back(std::move(record));
}

void Tdxftable::block_record_in(const TDXFGroupList& groups, std::string& trace) {
    // The layout reference is the only group taken here besides the common ones; it stays text and
    // is not resolved to an object.
    static const TdxfFields<TdxfBlockRecordBasis> fields = {{340, &TdxfBlockRecordBasis::layout}};
    TdxfBlockRecordBasis record;
    read_table_record(groups, record, trace, "Unknown Tables code and data in BLOCK_RECORD\n",
                      fields);
    block_record.records.push_back(std::move(record));
}

void Tdxftable::dimstyle_in(const TDXFGroupList& groups, std::string& trace) {
    TdxfDimstyleBasis record;
    // The field table runs before the rule below, so group 70 goes to flags and values[70] stays
    // empty. The same holds for the common codes 5, 100 and 330.
    static const TdxfFields<TdxfDimstyleBasis> fields = {{70, &TdxfDimstyleBasis::flags}};
    read_table_record(groups, record, trace, "Unknown Tables code and data in DIMSTYLE\n", fields,
                      [&](const TDXFCodeValueInfo& g) {
                          // The upper limit belongs to kValueCount: 373 elements allow the indexes
                          // 0 to 372. Raising it without enlarging values would write past the end
                          // of the vector. Codes 0 and 1 fall below the lower limit and are
                          // traced.
                          if (g.code < 3 || g.code > 372)
                              return false;
                          // Values stay unconverted text, indexed by code: group 40 with 2.5 puts
                          // "2.5" in values[40]. A repeated code overwrites, and an empty element
                          // can mean that the group was absent.
                          record.values[static_cast<std::size_t>(g.code)] = g.value;
                          return true;
                      });
    dimstyle.records.push_back(std::move(record));
}

void Tdxftable::layer_in(const TDXFGroupList& groups, std::string& trace) {
    using R = TdxfLayerBasis;
    // area_conversion has no entry because it is no group of the file, so every layer leaves this
    // reader with its default of true.
    static const TdxfFields<R> fields = {
        {70, &R::flags, dxf_int},      {62, &R::colour, dxf_int},       {6, &R::line_type},
        {290, &R::plot, dxf_not_zero}, {370, &R::line_weight, dxf_int}, {390, &R::plot_style}};
    TdxfLayerBasis record;
    read_table_record(groups, record, trace, "Unknown Tables p->first and data in LAYER\n", fields);
    layer.records.push_back(std::move(record));
}

void Tdxftable::ltype_in(const TDXFGroupList& groups, std::string& trace) {
    using R = TdxfLTypeBasis;
    // Groups 49, 74, 75 and 9 may occur once per pattern element and therefore point at list
    // members, while style, scale and offsets have room for one value. The count from 73 is stored
    // as read and not compared with the length of those lists.
    static const TdxfFields<R> fields = {{70, &R::flags, dxf_int},
                                         {3, &R::description},
                                         {72, &R::alignment, dxf_int},
                                         {73, &R::element_count, dxf_int},
                                         {40, &R::pattern_length, dxf_float},
                                         {49, &R::dash_lengths, dxf_float},
                                         {74, &R::element_types, dxf_int},
                                         {75, &R::shape_numbers, dxf_int},
                                         {340, &R::style},
                                         {46, &R::scale, dxf_float},
                                         {44, &R::x_offset, dxf_float},
                                         {45, &R::y_offset, dxf_float},
                                         {9, &R::texts, dxf_text}};
    TdxfLTypeBasis record;
    read_table_record(groups, record, trace, "Unknown Tables p->first and data in LTYPE\n", fields);
    ltype.records.push_back(std::move(record));
}

void Tdxftable::style_in(const TDXFGroupList& groups, std::string& trace) {
    using R = TdxfSTyleBasis;
    // A group missing from the file leaves the member's default, so a width_factor of 0.0 may mean
    // that group 41 was absent.
    static const TdxfFields<R> fields = {{70, &R::flags, dxf_int},
                                         {40, &R::fixed_height, dxf_float},
                                         {41, &R::width_factor, dxf_float},
                                         {50, &R::oblique_angle, dxf_double},
                                         {71, &R::generation_flags, dxf_int},
                                         {42, &R::last_height, dxf_float},
                                         {3, &R::font_file},
                                         {4, &R::big_font_file},
                                         {6, &R::code6}};
    TdxfSTyleBasis record;
    read_table_record(groups, record, trace, "Unknown Tables p->first and data in STYLE\n", fields);
    style.records.push_back(std::move(record));
}

void Tdxftable::ucs_in(const TDXFGroupList& groups, std::string& trace) {
    using R = TdxfUCSBasis;
    static const TdxfFields<R> fields = {
        {70, &R::flags, dxf_int}, {79, &R::ortho, dxf_int}, {146, &R::elevation, dxf_double}};
    TdxfUCSBasis record;
    read_table_record(groups, record, trace, "Unknown Tables p->first and data in UCS\n", fields,
                      [&](const TDXFCodeValueInfo& g) {
                          const int code = g.code;
                          // Accepts exactly 10 to 12, 20 to 22 and 30 to 32; the remainder test
                          // drops codes such as 13 to 19 that lie inside the range.
                          if (!(code >= 10 && code <= 32 && code % 10 <= 2))
                              return false;
                          // The order has to follow the last digit of the code. Code 21 selects
                          // index 1, the x_axis point, and 21 / 10 - 1 = 1 sets its y.
                          TdxfPoint* points[] = {&record.origin, &record.x_axis, &record.y_axis};
                          set_coordinate(*points[code % 10], code / 10 - 1, g.value);
                          return true;
                      });
    ucs.records.push_back(std::move(record));
}

void Tdxftable::view_in(const TDXFGroupList& groups, std::string& trace) {
    using R = TdxfVIEWBasis;
    static const TdxfFields<R> fields = {
        {70, &R::flags, dxf_int},        {40, &R::height, dxf_float},
        {41, &R::width, dxf_float},      {42, &R::lens_length, dxf_float},
        {43, &R::front_clip, dxf_float}, {44, &R::back_clip, dxf_float},
        {50, &R::twist, dxf_double},     {71, &R::view_mode, dxf_int}};
    TdxfVIEWBasis record;
    read_table_record(groups, record, trace, "Unknown Tables p->first and data in VIEW\n", fields,
                      [&](const TDXFCodeValueInfo& g) {
                          // Null stands for a code that belongs to none of the three points. Group
                          // 30 is not matched by the centre test, so it does not change the
                          // centre.
                          TdxfPoint* point = nullptr;
                          if (g.code == 10 || g.code == 20) // the centre has no z
                              point = &record.centre;
                          else if (is_point_code(g.code, 1))
                              point = &record.direction;
                          else if (is_point_code(g.code, 2))
                              point = &record.target;
                          if (point == nullptr)
                              return false;
                          // The tens digit picks the axis: code 20 gives 20 / 10 - 1 = 1, the y of
                          // the centre.
                          set_coordinate(*point, g.code / 10 - 1, g.value);
                          return true;
                      });
    view.records.push_back(std::move(record));
}

// Each record is appended without a check for an equal name. This matters because a DXF file
// repeats the name *ACTIVE for every viewport of a tiled screen.
void Tdxftable::vport_in(const TDXFGroupList& groups, std::string& trace) {
    using R = TdxfVPortBasis;
    static const TdxfFields<R> fields = {{70, &R::flags, dxf_int},
                                         {40, &R::height, dxf_float},
                                         {41, &R::aspect, dxf_float},
                                         {42, &R::lens_length, dxf_float},
                                         {43, &R::front_clip, dxf_float},
                                         {44, &R::back_clip, dxf_float},
                                         {50, &R::snap_rotation, dxf_double},
                                         {51, &R::twist, dxf_double},
                                         {71, &R::view_mode, dxf_cint},
                                         {72, &R::circle_zoom, dxf_cint},
                                         {73, &R::fast_zoom, dxf_cint},
                                         {74, &R::ucs_icon, dxf_cint},
                                         {75, &R::snap_on, dxf_is_one},
                                         {76, &R::grid_on, dxf_is_one},
                                         {77, &R::snap_style, dxf_cint},
                                         {78, &R::snap_isopair, dxf_cint},
                                         {280, &R::code280, dxf_cint},
                                         {65, &R::code65, dxf_is_one},
                                         {79, &R::ortho_type, dxf_cint},
                                         {146, &R::elevation, dxf_double},
                                         {345, &R::named_ucs},
                                         {346, &R::base_ucs}};
    // Declared before the pointer arrays, which point into it. It must stay in place until all
    // groups are read and may only be moved into the table afterwards.
    TdxfVPortBasis r;
    // Indexed by the last digit of the code, so the order is fixed: 0 is lower_left and 7 is
    // target.
    TdxfPoint* points[] = {&r.lower_left,   &r.upper_right,  &r.centre,    &r.snap_base,
                           &r.snap_spacing, &r.grid_spacing, &r.direction, &r.target};
    TdxfPoint* ucs_points[] = {&r.ucs_origin, &r.ucs_x_axis, &r.ucs_y_axis};
    read_table_record(groups, r, trace, "Unknown Tables p->first and data in VPORT\n", fields,
                      [&](const TDXFCodeValueInfo& g) {
                          const int code = g.code;
                          // 10-17 and 20-27 are x and y of the eight points, 36 and 37 the z of
                          // direction and target.
                          if ((code >= 10 && code <= 27 && code % 10 <= 7) || code == 36 ||
                              code == 37) {
                              // Code 25 sets the y of points[5], the grid spacing; code 36 gives
                              // index 6 and axis 2, the z of the direction. Codes 30 to 35 do not
                              // get here and are traced.
                              set_coordinate(*points[code % 10], code / 10 - 1, g.value);
                              return true;
                          }
                          // Covers 110 to 112, 120 to 122 and 130 to 132, with the last digit
                          // again choosing the point.
                          if (code >= 110 && code <= 132 && code % 10 <= 2) {
                              TdxfPoint& p = *ucs_points[code % 10];
                              const double v = dxf_double(g.value);
                              // Taking off 100 first brings the code to the 10, 20, 30 scheme: 121
                              // becomes 21, and 21 / 10 - 1 = 1 is the y of ucs_x_axis.
                              const int axis = (code - 100) / 10 - 1;
                              axis == 0 ? p.set_x(v) : axis == 1 ? p.set_y(v) : p.set_z(v);
                              return true;
                          }
                          return false;
                      });
    vport.records.push_back(std::move(r));
}

} // namespace cutils
