// TEXT and MTEXT records into text figures: position, height, character width, angle and
// alignment; no character outlines. MTEXT only when the document keeps it (option bit 0), and
// always placed by its top left corner.

#include "Utils/dxf_conversion.h"

namespace cutils::dxf_detail {

namespace {

bool blank_text(const std::string& text) {
    return text.empty() || text == " ";
}

// The insertion's rotation replaces the record's own when it is not 0.
double text_angle(const TDXFEntitiesParam& param, double own) {
    return param.rotation != 0.0 ? param.rotation : own;
}

} // namespace

void convert_text(Conversion& c, const TdxfEntityText& record, const TDXFEntitiesParam& param) {
    if (blank_text(record.text))
        return;
    const point position = c.offset_place(record.position.x, record.position.y, param);
    const point align = record.h_justification == 5
                            ? position
                            : c.offset_place(record.align_point.x, record.align_point.y, param);
    const double height = static_cast<double>(record.height) * c.u;
    const double width = c.u * (static_cast<double>(record.height) * c.style_factor(record.style) *
                                static_cast<double>(record.x_scale));
    const usrcl::geometric::text2<double> text(
        position, record.text, height, width, -1, text_angle(param, record.rotation), 0,
        record.v_justification, record.h_justification, align, 0);
    c.add(Conversion::target_layer(param, record), -1, TComposite2Prim(text));
}

void convert_mtext(Conversion& c, const TdxfEntityMText& record, const TDXFEntitiesParam& param) {
    if (blank_text(record.text) || (c.document.options & kDxfKeepMText) == 0)
        return;
    const point position = c.offset_place(record.insertion.x, record.insertion.y, param);
    const double height = static_cast<double>(record.height) * c.u;
    const double width = c.u * (static_cast<double>(record.height) * c.style_factor(record.style));
    const usrcl::geometric::text2<double> text(position, record.text, height, width, -1,
                                               text_angle(param, record.rotation), 0, 3, 0,
                                               position, 0);
    c.add(Conversion::target_layer(param, record), -1, TComposite2Prim(text));
}

} // namespace cutils::dxf_detail
