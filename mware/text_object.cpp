#include "mware/text_object.h"

#include <boost/variant/get.hpp>

namespace mware {

void TTextObject::SetFromText(const db_cad2::figure_type::text_type& figure) {
    x = figure.point().x();
    y = figure.point().y();
    text = figure.text();
    height = figure.height();
    width = figure.width();
    style = figure.style();
    angle = figure.angle();
    flags = figure.flags();
    valign = figure.valign();
    halign = figure.halign();
    align_x = figure.align_point().x();
    align_y = figure.align_point().y();
}

void TTextObject::CopyTo(cutils::TTextObjectL& out) const {
    out.x = x;
    out.y = y;
    out.height = height;
    out.width = width;
    out.style = style;
    out.angle = angle;
    out.flags = flags;
    out.valign = valign;
    out.halign = halign;
    out.align_x = align_x;
    out.align_y = align_y;
    out.SetText(text);
}

void TTextObject::AssignFrom(const cutils::TTextObjectL& source) {
    x = source.x;
    y = source.y;
    text = source.GetText();
    height = source.height;
    width = source.width;
    style = source.style;
    angle = source.angle;
    flags = source.flags;
    valign = source.valign;
    halign = source.halign;
    align_x = source.align_x;
    align_y = source.align_y;
}

void TTextObject::ToText2(db_cad2::figure_type::text_type& out) const {
    using point = usrcl::geometric::point2<double>;
    out = db_cad2::figure_type::text_type(point(x, y), text, height, width, style, angle, flags,
                                          valign, halign, point(align_x, align_y), 0);
}

bool GetTextObject(const db_cad2::figure_type& figure, TTextObject& out) {
    const auto* text = boost::get<db_cad2::figure_type::text_type>(&figure.variant);
    if (text == nullptr)
        return false;
    out.SetFromText(*text);
    return true;
}

} // namespace mware
