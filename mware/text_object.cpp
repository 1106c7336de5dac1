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

bool GetTextObject(const db_cad2::figure_type& figure, TTextObject& out) {
    const auto* text = boost::get<db_cad2::figure_type::text_type>(&figure.variant);
    if (text == nullptr)
        return false;
    out.SetFromText(*text);
    return true;
}

} // namespace mware
