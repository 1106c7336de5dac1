// The DXF writer: version AC1006 text with CR LF line ends, a fixed header and line type table,
// one LAYER record per layer of the document and the LINE, CIRCLE, ARC, POLYLINE, TEXT and POINT
// records of its ENTITIES list. Other records and the document's other parts are not written.

#include "Utils/dxf_basis.h"

#include "platform/file_io.h"

#include <cstdio>

namespace cutils {

namespace {

// Collects the whole drawing in memory. All output passes through group(), which keeps the strict
// alternation of code line and value line that DXF readers depend on.
class DxfText {
public:
    // A group: the code right-aligned in three characters, then the value.
    void group(int code, const std::string& value) {
        // Room for any 32-bit int with sign and terminator. Code 8 becomes two blanks and the 8.
        char line[16];
        std::snprintf(line, sizeof line, "%3d", code);
        text_ += line;
        text_ += "\r\n";
        text_ += value;
        text_ += "\r\n";
    }
    void real(int code, double value) {
        // The longest finite double needs 309 digits before the point, so with sign, point, 12
        // decimals and terminator it fits. 2.5 is written as 2.500000000000.
        char line[400];
        std::snprintf(line, sizeof line, "%3.12f", value);
        group(code, line);
    }
    void integer(int code, long value) { group(code, std::to_string(value)); }
    // Takes the colour as text and right-aligns it in six characters, so 7 gets five leading
    // blanks.
    void colour(const std::string& value) {
        char line[64];
        std::snprintf(line, sizeof line, "%6s", value.c_str());
        group(62, line);
    }
    // DXF keeps y and z at the x code plus 10 and plus 20: a point at 11 fills groups 11, 21 and
    // 31.
    void point(int code, const TdxfPoint& p) {
        real(code, p.x);
        real(code + 10, p.y);
        real(code + 20, p.z);
    }
    // Layer, line type (when written) and colour of a record.
    void common(const TdxfEntityPrim_& record, bool line_type) {
        group(8, record.layer);
        if (line_type)
            group(6, record.line_type);
        colour(record.colour);
    }
    const std::string& text() const { return text_; }

private:
    std::string text_;
};

// Leaves the TABLES section open after the line type table. write_layers() must follow directly,
// since it adds its table and then closes the section.
void write_fixed_start(DxfText& out) {
    out.group(0, "SECTION");
    out.group(2, "HEADER");
    out.group(9, "$ACADVER");
    out.group(1, "AC1006");
    out.group(0, "ENDSEC");
    out.group(0, "SECTION");
    out.group(2, "TABLES");
    out.group(0, "TABLE");
    out.group(2, "LTYPE");
    out.group(70, "     1");
    out.group(0, "LTYPE");
    // The name every layer record refers to in write_layers(), so the two have to stay the same.
    out.group(2, "CONTINUOUS");
    out.group(70, "    64");
    out.group(3, "Solid line");
    out.group(72, "    65");
    out.group(73, "     0");
    out.group(40, "0.0");
    out.group(0, "ENDTAB");
}

void write_layers(DxfText& out, const TdxfLayer& layers) {
    out.group(0, "TABLE");
    out.group(2, "LAYER");
    out.integer(70, static_cast<long>(layers.records.size()));
    // Only the name comes from the document; flags, colour and line type are the same for every
    // layer. Without layers the table is still written, with a count of 0.
    for (const TdxfLayerBasis& layer : layers.records) {
        out.group(0, "LAYER");
        out.group(2, layer.name);
        out.group(70, "0");
        out.group(62, "7");
        out.group(6, "CONTINUOUS");
    }
    out.group(0, "ENDTAB");
    out.group(0, "ENDSEC");
}

void write_polyline(DxfText& out, const TdxfEntityPolyline& polyline) {
    out.group(0, "POLYLINE");
    out.common(polyline, true);
    // Announces that VERTEX records follow; a reader then collects them until SEQEND, so that
    // closing record must be written even for a polyline without vertices.
    out.group(66, "     1");
    out.group(10, "0.0");
    out.group(20, "0.0");
    out.group(30, "0.0");
    out.integer(70, polyline.flags);
    for (const TdxfVertex& vertex : polyline.vertices) {
        out.group(0, "VERTEX");
        // Vertices repeat the layer, line type and colour of their polyline.
        out.common(polyline, true);
        out.point(10, vertex.position);
        // Without group 42 a reader takes the bulge as 0, a straight segment.
        if (vertex.has_bulge)
            out.real(42, vertex.bulge);
    }
    out.group(0, "SEQEND");
    out.common(polyline, true);
}

// The casts are unchecked, so entity_code must agree with the record's actual type.
void write_entity(DxfText& out, const TdxfEntityPrim_& record) {
    switch (record.entity_code) {
    case dxfLine: {
        const auto& line = static_cast<const TdxfEntityLine&>(record);
        out.group(0, "LINE");
        out.common(line, true);
        out.point(10, line.start);
        out.point(11, line.end);
        break;
    }
    case dxfCircle: {
        const auto& circle = static_cast<const TdxfEntityCircle&>(record);
        out.group(0, "CIRCLE");
        out.common(circle, true);
        out.point(10, circle.centre);
        out.real(40, circle.radius);
        break;
    }
    case dxfArc: {
        const auto& arc = static_cast<const TdxfEntityArc&>(record);
        out.group(0, "ARC");
        out.common(arc, true);
        out.point(10, arc.centre);
        out.real(40, arc.radius);
        out.real(50, arc.start_angle);
        out.real(51, arc.end_angle);
        break;
    }
    case dxfPolyline:
        write_polyline(out, static_cast<const TdxfEntityPolyline&>(record));
        break;
    case dxfText: {
        const auto& text = static_cast<const TdxfEntityText&>(record);
        out.group(0, "TEXT");
        out.common(text, false);
        out.point(10, text.position);
        out.real(40, text.height);
        out.group(1, text.text);
        out.real(50, text.rotation);
        out.group(7, "\"" + text.style + "\"");
        out.integer(71, text.generation_flags);
        out.integer(72, text.h_justification);
        out.point(11, text.align_point);
        out.integer(73, text.v_justification);
        break;
    }
    case dxfPoint: {
        const auto& point = static_cast<const TdxfEntityPoint&>(record);
        out.group(0, "POINT");
        out.common(point, false);
        out.point(10, point.position);
        break;
    }
    // Kinds without a case add nothing to the text and are not reported.
    default:
        break;
    }
}

} // namespace

// The order of the calls is the order of the sections in the file. An empty entity list still
// gives a complete ENTITIES section, and the text ends with the EOF group.
std::string Tdxf_basis::dxf_text() const {
    DxfText out;
    write_fixed_start(out);
    write_layers(out, tables.layer);
    out.group(0, "SECTION");
    out.group(2, "ENTITIES");
    // Each pointer is dereferenced without a test, so the list must not contain null entries.
    for (const TdxfEntityPtr& record : entities.entities)
        write_entity(out, *record);
    out.group(0, "ENDSEC");
    out.group(0, "EOF");
    return out.text();
}

// Builds the complete text before the file is written. The caller learns only whether writing
// succeeded; the details in failure are not passed on.
bool Tdxf_basis::dxf_out(const std::string& file_name) const {
    platform::write_failure failure;
    return platform::write_file_atomically(file_name, dxf_text(), failure);
}

} // namespace cutils
