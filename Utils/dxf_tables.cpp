// The CLASSES and TABLES sections: one record class per table, read group by group by code.
// Unknown groups (the record's own first group among them) go to the trace.

#include "Utils/dxf_basis.h"
#include "Utils/dxf_reading.h"

namespace cutils {

namespace {

// The four rules every table record shares: handle, owner, subclass markers and name.
template <class Record> bool common_rule(Record& record, const TDXFCodeValueInfo& group) {
    switch (group.code) {
    case 5:
        record.handle = group.value;
        return true;
    case 330:
        record.owner = group.value;
        return true;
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

// Walks a record with the common rules and then `rule`; groups no rule fits go to the trace.
template <class Record, class Rule>
void read_table_record(const TDXFGroupList& groups, Record& record, std::string& trace,
                       const char* unknown_text, Rule rule) {
    for (const TDXFCodeValueInfo& group : groups) {
        if (common_rule(record, group) || rule(group))
            continue;
        append_unknown_group(trace, unknown_text, group);
    }
}

void set_coordinate(TdxfPoint& point, int axis, const std::string& value) {
    const double v = dxf_double(value);
    (axis == 0 ? point.x : axis == 1 ? point.y : point.z) = v;
}

} // namespace

bool Tdxf_basis::classes_in(const TDXFRecordList& records, std::string& trace) {
    trace += "------------ CLASSES -------------\n";
    for (const TDXFGroupList& record : records) {
        TdxfClasses entry;
        for (const TDXFCodeValueInfo& group : record) {
            if (group.code == 0 && group.value == "CLASS")
                continue;
            switch (group.code) {
            case 1:
                entry.record_name = group.value;
                break;
            case 2:
                entry.class_name = group.value;
                break;
            case 3:
                entry.application = group.value;
                break;
            case 90:
                entry.proxy_flags = dxf_int(group.value);
                break;
            case 280:
                entry.was_proxy = dxf_int(group.value);
                break;
            case 281:
                entry.is_entity = dxf_int(group.value);
                break;
            default:
                append_unknown_group(trace, "Unknown class code and data\n", group);
            }
        }
        classes.push_back(entry);
    }
    return true;
}

bool Tdxf_basis::tables_in(const TDXFRecordList& records, std::string& trace) {
    using Reader = void (Tdxftable::*)(const TDXFGroupList&, std::string&);
    struct TableKind {
        const char* name;
        const char* total;
        Reader reader;
        std::size_t (*count)(const Tdxftable&);
        void (*set_ids)(Tdxftable&, const std::string* handle, const std::string* owner);
    };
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
    const TableKind* current = nullptr;
    for (const TDXFGroupList& record : records) {
        const TDXFCodeValueInfo& first = record.front();
        if (first.code == 0 && first.value == "TABLE") {
            for (const TDXFCodeValueInfo& group : record) {
                if (group.code == 2) {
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
            if (current != nullptr)
                trace += "Total " + std::to_string(current->count(tables)) + current->total;
        } else if (current != nullptr) {
            (tables.*(current->reader))(record, trace);
        }
    }
    return true;
}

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
        record.extra_pairs.emplace_back(group.code, group.value);
    }
    appid.records.push_back(std::move(record));
}

void Tdxftable::block_record_in(const TDXFGroupList& groups, std::string& trace) {
    TdxfBlockRecordBasis record;
    read_table_record(groups, record, trace, "Unknown Tables code and data in BLOCK_RECORD\n",
                      [&](const TDXFCodeValueInfo& g) {
                          if (g.code != 340)
                              return false;
                          record.layout = g.value;
                          return true;
                      });
    block_record.records.push_back(std::move(record));
}

void Tdxftable::dimstyle_in(const TDXFGroupList& groups, std::string& trace) {
    TdxfDimstyleBasis record;
    read_table_record(groups, record, trace, "Unknown Tables code and data in DIMSTYLE\n",
                      [&](const TDXFCodeValueInfo& g) {
                          if (g.code == 70) {
                              record.flags = g.value;
                              return true;
                          }
                          if (g.code < 3 || g.code > 372)
                              return false;
                          record.values[static_cast<std::size_t>(g.code)] = g.value;
                          return true;
                      });
    dimstyle.records.push_back(std::move(record));
}

void Tdxftable::layer_in(const TDXFGroupList& groups, std::string& trace) {
    TdxfLayerBasis record;
    read_table_record(groups, record, trace, "Unknown Tables p->first and data in LAYER\n",
                      [&](const TDXFCodeValueInfo& g) {
                          switch (g.code) {
                          case 70:
                              record.flags = dxf_int(g.value);
                              return true;
                          case 62:
                              record.colour = dxf_int(g.value);
                              return true;
                          case 6:
                              record.line_type = g.value;
                              return true;
                          case 290:
                              record.plot = g.value != "0";
                              return true;
                          case 370:
                              record.line_weight = dxf_int(g.value);
                              return true;
                          case 390:
                              record.plot_style = g.value;
                              return true;
                          default:
                              return false;
                          }
                      });
    layer.records.push_back(std::move(record));
}

void Tdxftable::ltype_in(const TDXFGroupList& groups, std::string& trace) {
    TdxfLTypeBasis record;
    read_table_record(groups, record, trace, "Unknown Tables p->first and data in LTYPE\n",
                      [&](const TDXFCodeValueInfo& g) {
                          switch (g.code) {
                          case 70:
                              record.flags = dxf_int(g.value);
                              return true;
                          case 3:
                              record.description = g.value;
                              return true;
                          case 72:
                              record.alignment = dxf_int(g.value);
                              return true;
                          case 73:
                              record.element_count = dxf_int(g.value);
                              return true;
                          case 40:
                              record.pattern_length = dxf_float(g.value);
                              return true;
                          case 49:
                              record.dash_lengths.push_back(dxf_float(g.value));
                              return true;
                          case 74:
                              record.element_types.push_back(dxf_int(g.value));
                              return true;
                          case 75:
                              record.shape_numbers.push_back(dxf_int(g.value));
                              return true;
                          case 340:
                              record.style = g.value;
                              return true;
                          case 46:
                              record.scale = dxf_float(g.value);
                              return true;
                          case 44:
                              record.x_offset = dxf_float(g.value);
                              return true;
                          case 45:
                              record.y_offset = dxf_float(g.value);
                              return true;
                          case 9:
                              record.texts.push_back(g.value);
                              return true;
                          default:
                              return false;
                          }
                      });
    ltype.records.push_back(std::move(record));
}

void Tdxftable::style_in(const TDXFGroupList& groups, std::string& trace) {
    TdxfSTyleBasis record;
    read_table_record(groups, record, trace, "Unknown Tables p->first and data in STYLE\n",
                      [&](const TDXFCodeValueInfo& g) {
                          switch (g.code) {
                          case 70:
                              record.flags = dxf_int(g.value);
                              return true;
                          case 40:
                              record.fixed_height = dxf_float(g.value);
                              return true;
                          case 41:
                              record.width_factor = dxf_float(g.value);
                              return true;
                          case 50:
                              record.oblique_angle = dxf_double(g.value);
                              return true;
                          case 71:
                              record.generation_flags = dxf_int(g.value);
                              return true;
                          case 42:
                              record.last_height = dxf_float(g.value);
                              return true;
                          case 3:
                              record.font_file = g.value;
                              return true;
                          case 4:
                              record.big_font_file = g.value;
                              return true;
                          case 6:
                              record.code6 = g.value;
                              return true;
                          default:
                              return false;
                          }
                      });
    style.records.push_back(std::move(record));
}

void Tdxftable::ucs_in(const TDXFGroupList& groups, std::string& trace) {
    TdxfUCSBasis record;
    read_table_record(
        groups, record, trace, "Unknown Tables p->first and data in UCS\n",
        [&](const TDXFCodeValueInfo& g) {
            const int code = g.code;
            if (code >= 10 && code <= 32 && code % 10 <= 2) {
                TdxfPoint* points[] = {&record.origin, &record.x_axis, &record.y_axis};
                set_coordinate(*points[code % 10], code / 10 - 1, g.value);
                return true;
            }
            switch (code) {
            case 70:
                record.flags = dxf_int(g.value);
                return true;
            case 79:
                record.ortho = dxf_int(g.value);
                return true;
            case 146:
                record.elevation = dxf_double(g.value);
                return true;
            default:
                return false;
            }
        });
    ucs.records.push_back(std::move(record));
}

void Tdxftable::view_in(const TDXFGroupList& groups, std::string& trace) {
    TdxfVIEWBasis record;
    read_table_record(groups, record, trace, "Unknown Tables p->first and data in VIEW\n",
                      [&](const TDXFCodeValueInfo& g) {
                          switch (g.code) {
                          case 70:
                              record.flags = dxf_int(g.value);
                              return true;
                          case 40:
                              record.height = dxf_float(g.value);
                              return true;
                          case 10:
                          case 20:
                              set_coordinate(record.centre, g.code / 10 - 1, g.value);
                              return true;
                          case 41:
                              record.width = dxf_float(g.value);
                              return true;
                          case 11:
                          case 21:
                          case 31:
                              set_coordinate(record.direction, g.code / 10 - 1, g.value);
                              return true;
                          case 12:
                          case 22:
                          case 32:
                              set_coordinate(record.target, g.code / 10 - 1, g.value);
                              return true;
                          case 42:
                              record.lens_length = dxf_float(g.value);
                              return true;
                          case 43:
                              record.front_clip = dxf_float(g.value);
                              return true;
                          case 44:
                              record.back_clip = dxf_float(g.value);
                              return true;
                          case 50:
                              record.twist = dxf_double(g.value);
                              return true;
                          case 71:
                              record.view_mode = dxf_int(g.value);
                              return true;
                          default:
                              return false;
                          }
                      });
    view.records.push_back(std::move(record));
}

void Tdxftable::vport_in(const TDXFGroupList& groups, std::string& trace) {
    TdxfVPortBasis r;
    TdxfPoint* points[] = {&r.lower_left,   &r.upper_right,  &r.centre,    &r.snap_base,
                           &r.snap_spacing, &r.grid_spacing, &r.direction, &r.target};
    TdxfPoint* ucs_points[] = {&r.ucs_origin, &r.ucs_x_axis, &r.ucs_y_axis};
    read_table_record(groups, r, trace, "Unknown Tables p->first and data in VPORT\n",
                      [&](const TDXFCodeValueInfo& g) {
                          const int code = g.code;
                          // 10-17 and 20-27 are x and y of the eight points, 36 and 37 the z of
                          // direction and target.
                          if ((code >= 10 && code <= 27 && code % 10 <= 7) || code == 36 ||
                              code == 37) {
                              set_coordinate(*points[code % 10], code / 10 - 1, g.value);
                              return true;
                          }
                          if (code >= 110 && code <= 132 && code % 10 <= 2) {
                              TdxfPoint& p = *ucs_points[code % 10];
                              const double v = dxf_double(g.value);
                              const int axis = (code - 100) / 10 - 1;
                              axis == 0 ? p.set_x(v) : axis == 1 ? p.set_y(v) : p.set_z(v);
                              return true;
                          }
                          switch (code) {
                          case 70:
                              r.flags = dxf_int(g.value);
                              return true;
                          case 40:
                              r.height = dxf_float(g.value);
                              return true;
                          case 41:
                              r.aspect = dxf_float(g.value);
                              return true;
                          case 42:
                              r.lens_length = dxf_float(g.value);
                              return true;
                          case 43:
                              r.front_clip = dxf_float(g.value);
                              return true;
                          case 44:
                              r.back_clip = dxf_float(g.value);
                              return true;
                          case 50:
                              r.snap_rotation = dxf_double(g.value);
                              return true;
                          case 51:
                              r.twist = dxf_double(g.value);
                              return true;
                          case 71:
                              r.view_mode = dxf_cint(g.value);
                              return true;
                          case 72:
                              r.circle_zoom = dxf_cint(g.value);
                              return true;
                          case 73:
                              r.fast_zoom = dxf_cint(g.value);
                              return true;
                          case 74:
                              r.ucs_icon = dxf_cint(g.value);
                              return true;
                          case 75:
                              r.snap_on = g.value == "1";
                              return true;
                          case 76:
                              r.grid_on = g.value == "1";
                              return true;
                          case 77:
                              r.snap_style = dxf_cint(g.value);
                              return true;
                          case 78:
                              r.snap_isopair = dxf_cint(g.value);
                              return true;
                          case 280:
                              r.code280 = dxf_cint(g.value);
                              return true;
                          case 65:
                              r.code65 = g.value == "1";
                              return true;
                          case 79:
                              r.ortho_type = dxf_cint(g.value);
                              return true;
                          case 146:
                              r.elevation = dxf_double(g.value);
                              return true;
                          case 345:
                              r.named_ucs = g.value;
                              return true;
                          case 346:
                              r.base_ucs = g.value;
                              return true;
                          default:
                              return false;
                          }
                      });
    vport.records.push_back(std::move(r));
}

} // namespace cutils
