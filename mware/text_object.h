#pragma once

// The attributes of one text figure as the layer queries and the text adders hand them around.

#include "mware/db_cad2.h"

#include "usrcl/io/utils_geom.h"

#include <cstdint>
#include <string>

namespace mware {

struct TTextObject {
    double x = 0;
    double y = 0;
    std::string text;
    double height = 0;
    double width = 0;
    std::int32_t style = 0; // index into the document's font names, -1 none
    double angle = 0;       // degrees
    std::int32_t flags = 0; // bit 0 bold, 1 italic, 2 underline, 3 strike-out
    std::int32_t valign = 0;
    std::int32_t halign = 0;
    double align_x = 0;
    double align_y = 0;

    void SetFromText(const db_cad2::figure_type::text_type& figure);
    // Copies the attributes; an empty text leaves the destination's text as it was.
    void CopyTo(cutils::TTextObjectL& out) const;
    // Takes every attribute of the exchange record, its text as a string of this record.
    void AssignFrom(const cutils::TTextObjectL& source);
    // The text figure of these attributes; the figure computes where its text is drawn from.
    void ToText2(db_cad2::figure_type::text_type& out) const;
};

// Fills `out` from a figure that is a single text; false (out untouched) for any other figure.
bool GetTextObject(const db_cad2::figure_type& figure, TTextObject& out);

} // namespace mware
