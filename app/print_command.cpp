#include "app/print_command.h"


#include <QCheckBox>
#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QPrinter>
#include <QRadioButton>
#include <algorithm>
#include <cmath>

#include "Usrvcl/composite2_drawing.h"
#include "mware/layer_walk.h"
#include "platform/sysutils.h"
#include "platform/vcl/canvas.h"
#include "usrcl/math/checked_divide.h"

namespace {

// Inches per millimetre of the program's inch.
constexpr double kInchPerMillimetre = 0.0393701000062115;
// The page is drawn at most at this resolution and then laid on the printer's page.
constexpr int kRenderDpi = 300;

int truncated(double v) {
    return static_cast<int>(v);
}

bool chosen(const TPrintItems& items, int board, int layer) {
    return std::find(items.begin(), items.end(), TPrintItem{board, layer}) != items.end();
}

// The colours of a layer on the page: its own, or black, or white on a negative.
struct PrintColours {
    TColor line;
    TColor fill;
    TColor background;
};

} // namespace

PrintPageMetrics MakePrintPageMetrics(double page_width_mm, double page_height_mm, int dpi_x,
                                      int dpi_y, double left, double top, double right,
                                      double bottom) {
    PrintPageMetrics m;
    m.printable_width_mm = truncated(page_width_mm - (left + right));
    m.printable_height_mm = truncated(page_height_mm - (top + bottom));
    m.printable_width_px = truncated(m.printable_width_mm * dpi_x * kInchPerMillimetre);
    m.printable_height_px = truncated(m.printable_height_mm * dpi_y * kInchPerMillimetre);
    m.dpi_x = dpi_x;
    m.dpi_y = dpi_y;
    m.page_width_px = truncated(page_width_mm * dpi_x * kInchPerMillimetre);
    m.page_height_px = truncated(page_height_mm * dpi_y * kInchPerMillimetre);
    m.offset_x_px = truncated(left * dpi_x * kInchPerMillimetre);
    m.offset_y_px = truncated(top * dpi_y * kInchPerMillimetre);
    return m;
}

PrintPageMetrics GetPrintPageMetrics(const QPrinter& printer) {
    const QPageLayout layout = printer.pageLayout();
    const QRectF page = layout.fullRect(QPageLayout::Millimeter);
    const QMarginsF margins = layout.margins(QPageLayout::Millimeter);
    const int dpi = std::min(printer.resolution(), kRenderDpi);
    return MakePrintPageMetrics(page.width(), page.height(), dpi, dpi, margins.left(),
                                margins.top(), margins.right(), margins.bottom());
}

bool MakePrintTransform(const PrintPageMetrics& metrics, double min_x, double min_y, double max_x,
                        double max_y, bool fit, double numerator, double denominator,
                        Usrvcl::trsm2& transform) {
    double sx = metrics.dpi_x * kInchPerMillimetre;
    double sy = -metrics.dpi_y * kInchPerMillimetre;
    const double w = std::abs(max_x - min_x), h = std::abs(max_y - min_y);
    double s = 0;
    if (fit) {
        double s1 = 0, s2 = 0;
        if (!usrcl::math::checked_divide(static_cast<double>(metrics.printable_width_mm), w, s1) ||
            !usrcl::math::checked_divide(static_cast<double>(metrics.printable_height_mm), h, s2))
            return false;
        s = std::min(s1, s2);
    } else if (!usrcl::math::checked_divide(numerator, denominator, s)) {
        return false;
    }
    sx *= s;
    sy *= s;
    const double tx = (metrics.page_width_px - w * sx) * 0.5 - min_x * sx;
    const double ty = (metrics.page_height_px - h * sy) * 0.5 - min_y * sy;
    transform = Usrvcl::trsm2(Usrvcl::point2(tx, ty), 0.0, Usrvcl::point2(sx, sy));
    return true;
}

namespace {

namespace g3 = Usrvcl::Usrgeoms3;

// The area pass of a figure without pen: filled circles, chains and polygons filled with the
// brush; everything else covers nothing.
struct fill_area_visitor : boost::static_visitor<void> {
    fill_area_visitor(const Usrvcl::trsm2& t, TCanvas& canvas) : t(&t), canvas(&canvas) {}
    const Usrvcl::trsm2* t;
    TCanvas* canvas;
    void operator()(const g3::figure2::group_type& group) const {
        for (const auto& member : group)
            boost::apply_visitor(*this, member.variant);
    }
    void operator()(const g3::circle2& circle) const {
        if (circle.filled)
            g3::FillCircle2(*t, canvas, circle);
    }
    void operator()(const g3::polyarc2& chain) const {
        if (chain.closed && chain.filled)
            g3::FillPolyarc2(*t, canvas, chain);
    }
    void operator()(const g3::polygon2& polygon) const {
        if (polygon.closed && polygon.filled)
            g3::FillPolyarc2(*t, canvas, g3::PolygonToPolyarc(polygon));
    }
    template <class Other> void operator()(const Other&) const {}
};

void print_layer(TCanvas& canvas, const Usrvcl::trsm2& t, const mware::db_cad2::layer_type& layer,
                 const mware::db_cad2::board_type& board, const PrintColours& colours) {
    const QRectF page(0, 0, canvas.Image()->width(), canvas.Image()->height());
    for (const auto& pattern : layer.patterns()) {
        if (!mware::is_live(pattern.prop()))
            continue;
        // Figures without extent, and those that fall onto a point of the page, add nothing.
        Usrvcl::rect2 box;
        if (!pattern.get_rect_hull(box))
            continue;
        const TPoint a = Usrvcl::Usrgeoms3::ToPixel(t, box.corner0());
        const TPoint b = Usrvcl::Usrgeoms3::ToPixel(t, box.corner1());
        const QRectF device = QRectF(QPointF(a.X, a.Y), QPointF(b.X, b.Y)).normalized();
        const QRectF clipped = device.intersected(page);
        if (device.intersects(page) && clipped.width() <= 0.001 && clipped.height() <= 0.001)
            continue;
        const bool clear = !pattern.prop().IsPositive();
        canvas.Pen().SetColor(clear ? colours.background : colours.line);
        canvas.Brush().SetColor(clear ? colours.background : colours.fill);
        if (!pattern.without_pen() && pattern.pen_index() < board.pens().size()) {
            g3::DrawComposite2(t, &canvas, pattern.figure(),
                               board.pens()[pattern.pen_index()].figure(), 2);
        } else {
            boost::apply_visitor(fill_area_visitor(t, canvas), pattern.figure().variant);
            g3::DrawComposite2(t, &canvas, pattern.figure(), 2);
        }
    }
}

} // namespace

void PrintLayers(TCanvas& canvas, const PrintPageMetrics& metrics, mware::mware_basis& db,
                 const Usrvcl::trsm2& transform, bool monochrome, bool negative, bool mirror,
                 const TPrintItems& items) {
    Usrvcl::trsm2 t = transform;
    if (mirror) {
        // Left and right exchanged about the middle of the page's printable part.
        const double axis = metrics.page_width_px - metrics.offset_x_px;
        t = Usrvcl::trsm2(Usrvcl::point2(axis - transform.t.x(), transform.t.y()), 0.0,
                          Usrvcl::point2(-transform.s.x(), transform.s.y()));
    }
    canvas.Pen().SetWidth(0);
    canvas.Pen().SetStyle(psSolid);
    canvas.Pen().SetMode(pmCopy);
    canvas.Brush().SetStyle(bsSolid);
    PrintColours mono{clBlack, clBlack, clWhite};
    if (monochrome && negative) {
        canvas.Brush().SetColor(clBlack);
        canvas.FillRect(TRect(metrics.offset_x_px, metrics.offset_y_px,
                              metrics.page_width_px - metrics.offset_x_px,
                              metrics.page_height_px - metrics.offset_y_px));
        mono = {clWhite, clWhite, clBlack};
    }
    for (const auto& board : db.CurrentModel().boards()) {
        for (const auto& layer : board.layers()) {
            const mware::Prop_Layer& prop = layer.prop();
            if (!mware::is_live(prop) || !chosen(items, board.prop().handle, prop.handle))
                continue;
            const PrintColours colours =
                monochrome ? mono
                           : PrintColours{static_cast<TColor>(prop.line_color),
                                          static_cast<TColor>(prop.fill_color), clWhite};
            print_layer(canvas, t, layer, board, colours);
        }
    }
    canvas.Flush();
}
