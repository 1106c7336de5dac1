#include "Usrvcl/Usrgeoms3.h"

#include <cmath>
#include <vector>

#include "Usrvcl/stroke_font.h"
#include "platform/text_encoding.h"

namespace Usrvcl::Usrgeoms3 {

namespace {

// Locks the canvas and keeps its fill mode for the duration of a routine.
class CanvasBracket {
public:
    explicit CanvasBracket(TCanvas& canvas) : canvas_(canvas), mode_(canvas.PolyFillMode()) {
        canvas_.Lock();
    }
    ~CanvasBracket() {
        canvas_.SetPolyFillMode(mode_);
        canvas_.Unlock();
    }
    CanvasBracket(const CanvasBracket&) = delete;
    CanvasBracket& operator=(const CanvasBracket&) = delete;

private:
    TCanvas& canvas_;
    TFillMode mode_;
};

// The stroke font's keys are Shift-JIS codes.
std::string font_bytes(const char* text, int length) {
    const std::string_view bytes(text, static_cast<std::size_t>(std::max(0, length)));
    if (platform::is_valid_utf8(bytes))
        return platform::utf8_to_shift_jis(bytes);
    return std::string(bytes);
}

} // namespace

void GetTRSM2(TAPCadBox* box, trsm2& out) {
    bool mx = false, my = false;
    box->GetMirror(mx, my);
    const matrix& m = box->GetMatrix();
    // The scale along each axis is the length of the matrix's column for it, its sign the
    // mirror's (exactly the box's scale while the view is not turned); the turn is the angle
    // left in the first column.
    const double sx = std::hypot(m[0][0], m[1][0]) * (mx ? -1 : 1);
    const double sy = std::hypot(m[0][1], m[1][1]) * (my ? -1 : 1);
    const double angle = sx != 0 ? std::atan2(m[1][0] / sx, m[0][0] / sx) : 0.0;
    out = trsm2(point2(m[0][2], m[1][2]), angle, point2(sx, sy));
    // Points are mapped by the box's own matrix, so that the drawing shows each figure at the
    // pixel the view maps it to and reads back from.
    out.m = m;
}

void FillAlphaRgn(TCanvas* canvas, const TRect& rect, const Usrrgns::TRgn& rgn, const int alpha,
                  const int fillMode) {
    if (rgn.GetEmpty())
        return;
    CanvasBracket bracket(*canvas);
    canvas->SetPolyFillMode(fillMode == WINDING ? WINDING : ALTERNATE);
    QRegion clip = rgn.Region();
    if (const auto canvas_clip = canvas->ClipRegion())
        clip &= *canvas_clip;
    if (!clip.isEmpty())
        canvas->BlendRect(rect, clip, alpha);
}

void GetTextOutline(TCanvas* canvas, const char* text, const int length, Usrpaths::TPath& out) {
    CanvasBracket bracket(*canvas);
    Usrpaths::TPath path(
        canvas->TextPath(std::string(text, static_cast<std::size_t>(std::max(0, length)))));
    out.Swap(path);
}

void GetTextStroke32(TCanvas* canvas, const char* text, const int length, Usrpaths::TPath& out) {
    CanvasBracket bracket(*canvas);
    struct Node {
        TPoint p;
        unsigned char type;
    };
    std::vector<Node> nodes;
    // Successive moves collapse into the last, as in any path.
    auto move = [&](int x, int y) {
        if (!nodes.empty() && nodes.back().type == Usrpaths::PT_MOVETO)
            nodes.back().p = {x, y};
        else
            nodes.push_back({{x, y}, Usrpaths::PT_MOVETO});
    };
    auto line = [&](int x, int y) { nodes.push_back({{x, y}, Usrpaths::PT_LINETO}); };
    auto draw = [&](std::uint16_t key, int bx) {
        if (const StrokeGlyph* glyph = FindStrokeGlyph(key))
            RunStrokeGlyph(glyph->commands, bx, move, line);
    };
    const std::string bytes = font_bytes(text, length);
    int bx = 0;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        if (IsShiftJisLeadByte(b)) {
            if (i + 1 >= bytes.size() || bytes[i + 1] == '\0')
                break;
            draw(ShiftJisToJis(b, static_cast<unsigned char>(bytes[i + 1])), bx);
            bx += 32;
            ++i;
        } else {
            draw(b, bx);
            bx += 16;
        }
    }
    if (!nodes.empty() && nodes.back().type == Usrpaths::PT_MOVETO)
        nodes.pop_back();
    Usrpaths::TPath path;
    path.Reserve_(static_cast<int>(nodes.size()));
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        path.Points()[i] = nodes[i].p;
        path.Types()[i] = nodes[i].type;
    }
    out.Swap(path);
}

TBrushStyleColorSaver::TBrushStyleColorSaver(TBrush* brush)
    : brush_(brush), style_(brush->Style()), color_(brush->Color()) {}

TBrushStyleColorSaver::~TBrushStyleColorSaver() {
    try {
        brush_->SetStyle(style_);
        brush_->SetColor(color_);
    } catch (...) {
        // A destructor must not throw; a failed restore leaves the brush as it is.
    }
}

} // namespace Usrvcl::Usrgeoms3
