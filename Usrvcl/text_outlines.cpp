/*
 * Turns a text into polyarc2 chains placed at the text's origin. TextToOutlines finds the font
 * name and branches on whether it is the stroke font. Both branches let Usrgeoms3 produce a path,
 * have TransformPath flatten, scale and split it into figures, and move the result into place with
 * placed. Nothing is kept between calls.
 */
#include "Usrvcl/text_outlines.h"

#include <algorithm>
#include <cmath>

#include "Usrvcl/Usrgeoms3.h"
#include "Usrvcl/view_geometry.h"
#include "platform/sysutils.h"
#include "platform/vcl/canvas.h"
#include "usrcl/math/pi.h"

namespace Usrvcl::TextOutlines {

namespace {

namespace ug = usrcl::geometric;

// Shoelace sum: positive for counter-clockwise order with y upward.
double signed_area(const std::vector<point2>& points) {
    double sum = 0;
    for (std::size_t i = 0, n = points.size(); i < n; ++i) {
        const point2& a = points[i];
        // The modulo adds the edge from the last point back to the first: (0,0), (1,0), (1,1),
        // (0,1) sum to 2, an area of 1.
        const point2& b = points[(i + 1) % n];
        sum += a.x() * b.y() - b.x() * a.y();
    }
    return sum / 2;
}

polyarc2 chain_of(const std::vector<point2>& points, bool closed, bool filled, bool negative) {
    polyarc2::arcs_type vertices;
    vertices.reserve(points.size());
    for (const point2& p : points)
        vertices.push_back(ug::corner(p));
    return polyarc2(vertices, closed, filled, negative);
}

std::vector<polyarc2> placed(const std::vector<polyarc2>& chains, const matrix& m) {
    std::vector<polyarc2> result;
    result.reserve(chains.size());
    for (const polyarc2& chain : chains) {
        std::vector<point2> points;
        // Only point0 of each vertex is carried over, which is enough because the chains come from
        // TransformPath and hold nothing but corners.
        for (const arc2& v : chain)
            points.push_back(m * v.point0());
        result.push_back(chain_of(points, chain.closed, chain.filled, chain.negative));
    }
    return result;
}

} // namespace

bool GetTextFontName(const TFontNames& fonts, const text2& text, std::string& name) {
    if (text.style() < 0) {
        name = fonts.current;
        return true;
    }
    if (static_cast<std::size_t>(text.style()) >= fonts.names.size())
        return false;
    name = fonts.names[static_cast<std::size_t>(text.style())];
    return !name.empty();
}

void TextToOutlines(const TFontNames& fonts, const text2& text, std::vector<polyarc2>& out) {
    std::string name;
    if (!GetTextFontName(fonts, text, name))
        return;
    if (name == kStrokeFontName)
        StrokeTextOutlines(text, out);
    else
        TrueTypeTextOutlines(name, text, out);
}

void TransformPath(const Usrpaths::TPath& path, const point2& scale, bool closed,
                   std::vector<polyarc2>& out, bool filled) {
    Usrpaths::TPath flat = path;
    path.Flatten(flat);
    // One negative factor mirrors the figures and reverses their turning sense; two amount to a
    // half turn and keep it.
    const bool mirrored = (scale.x() < 0) != (scale.y() < 0);
    std::vector<polyarc2> result;
    std::vector<point2> figure;
    auto finish = [&] {
        if (figure.empty())
            return;
        if (!closed) {
            result.push_back(chain_of(figure, false, false, false));
        } else {
            // Restores the turning sense the figure had in path coordinates, so the sign of the
            // area below still tells outlines from holes.
            if (mirrored)
                std::reverse(figure.begin(), figure.end());
            result.push_back(chain_of(figure, true, filled, signed_area(figure) < 0));
        }
        figure.clear();
    };
    for (int i = 0; i < flat.Count(); ++i) {
        // The close flag is masked off and has no effect: the closed argument decides for every
        // figure.
        const unsigned char type = flat.Type(i) & ~Usrpaths::PT_CLOSEFIGURE;
        if (type == Usrpaths::PT_MOVETO)
            finish();
        else if (type != Usrpaths::PT_LINETO)
            throw EConvertError("TransformPath<T,A,A2>");
        const TPoint& p = flat.Point(i);
        figure.emplace_back(scale.x() * p.X, scale.y() * p.Y);
    }
    // No move follows the last figure, so it is flushed here. Swapping only afterwards leaves out
    // unchanged when a point type raises the exception.
    finish();
    out.swap(result);
}

void TrueTypeTextOutlines(const std::string& fontName, const text2& text,
                          std::vector<polyarc2>& out) {
    TCanvas canvas;
    TFont& font = canvas.Font();
    font.SetName(fontName);
    // The text's measures come from a document: a damaged one may hold NaN or values beyond the
    // int range, which saturate instead of overflowing.
    font.SetHeight(TruncToPixel(text.height() * 100));
    font.SetWidth(TruncToPixel(text.width() * 50));
    // Degrees go to the font as tenths, 45.5 as 455, which leaves only a translation for placed.
    font.SetOrientation(TruncToPixel(text.angle() * 10));
    const std::int32_t f = text.flags();
    font.SetStyle((f & 1 ? fsBold : 0u) | (f & 2 ? fsItalic : 0u) | (f & 4 ? fsUnderline : 0u) |
                  (f & 8 ? fsStrikeOut : 0u));
    Usrpaths::TPath path;
    Usrgeoms3::GetTextOutline(&canvas, text.text().data(), static_cast<int>(text.text().size()),
                              path);
    std::vector<polyarc2> outlines;
    // The factor 0.01 undoes the 100 applied to the height, so 2.5 goes to 250 and back; the
    // negative one flips y.
    TransformPath(path, point2(0.01, -0.01), true, outlines, true);
    out = placed(outlines, usrcl::math::make_translating_matrix3_3(text.origin()));
}

void StrokeTextOutlines(const text2& text, std::vector<polyarc2>& out) {
    TCanvas canvas;
    Usrpaths::TPath path;
    Usrgeoms3::GetTextStroke32(&canvas, text.text().data(), static_cast<int>(text.text().size()),
                               path);
    const double h = text.height();
    const double s = h * 0.03125;
    std::vector<polyarc2> strokes;
    TransformPath(path, point2(s, s), false, strokes, false);
    // Applied from right to left: shift down by the height, stretch x, rotate, then move to the
    // origin. Stretching after the rotation would skew the strokes. With height 2 and width 3, s
    // is 0.0625 and x is stretched by 1.5, so x ends up scaled by width / 32. A zero height gives
    // the factor 0 instead of a division by zero.
    const matrix m = usrcl::math::make_translating_matrix3_3(text.origin()) *
                     usrcl::math::make_rotating_matrix3_3(text.angle() * usrcl::math::kPi / 180) *
                     usrcl::math::make_scaling_matrix3_3(h != 0 ? text.width() / h : 0, 1) *
                     usrcl::math::make_translating_matrix3_3(0, -h);
    out = placed(strokes, m);
}

} // namespace Usrvcl::TextOutlines
