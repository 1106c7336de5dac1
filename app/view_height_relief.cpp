/*
 * Blends a colour-coded height map into the pixels of a drawn image and marks the map's grid
 * points and two extremes over it. Both drawing functions first ask HeightReliefShown, take the
 * document-to-pixel matrix from the view box, flush the canvas and work on its QImage. The relief
 * pass inverts the matrix and goes pixel by pixel; the marks pass uses it forwards and goes point
 * by point. HeightReliefKey condenses the toggle and the map into one number to compare. What
 * outlives a call here is the atomic toggle and a colour table built once.
 */
#include "app/view_height_relief.h"

#include "Usrvcl/Usrgeoms3.h"
#include "app/view_document_drawing.h"
#include "mware/height_map_check.h"
#include "platform/system_info.h"

#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <QPolygonF>
#include <QRegion>

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <cstring>

namespace view {

namespace {

// Low to high: blue, cyan, green, yellow, red. Each stop differs from its neighbours in hue, so
// the scale reads the same on a black and on a white background.
constexpr ReliefColourStop kReliefColourStops[] = {
    {0.00, 40, 80, 255}, {0.25, 0, 200, 230}, {0.50, 40, 200, 60},
    {0.75, 240, 220, 0}, {1.00, 235, 40, 30},
};

// The relief is painted from a table of this many colours along the scale: finer than a
// display shows, and one look-up a pixel.
constexpr int kReliefLevels = 256;

// The marks' sizes in pixels: the arm of a probed point's cross, the radius of an extreme's
// ring, the label's distance from its point, its font and the padding about its text.
constexpr int kPointMarkArm = 2;
constexpr int kExtremeRingRadius = 4;
constexpr int kLabelOffset = 7;
constexpr int kLabelPixelSize = 12;
constexpr int kLabelPadding = 2;
// A background at least this light (0-255 luminance) gets dark marks, a darker one light marks.
constexpr int kLightBackground = 128;

struct ExtremeText {
    ReliefExtreme which;
    const char* english;
    const char* japanese;
};

constexpr ExtremeText kExtremeTexts[] = {
    {ReliefExtreme::lowest, "lowest", "最低"},
    {ReliefExtreme::highest, "highest", "最高"},
};

QColor stop_colour(const ReliefColourStop& stop) {
    return QColor(stop.red, stop.green, stop.blue);
}

int mix(int from, int to, double share) {
    // The difference is taken in int, so a falling channel works too: from 230 to 60 at 0.5 gives
    // 145.
    return static_cast<int>(std::lround(from + (to - from) * share));
}

// The scale's colours, kReliefLevels of them from the lowest to the highest.
std::array<QRgb, kReliefLevels> relief_levels() {
    std::array<QRgb, kReliefLevels> levels{};
    for (int i = 0; i < kReliefLevels; ++i)
        levels[i] = ReliefColour(i, 0, kReliefLevels - 1).rgb();
    return levels;
}

// Where the document maps in the view's continuous pixel coordinates: the view box's matrix
// with the half pixel the figures are drawn with (view_figure_paths.h), so the relief meets
// the patterns drawn over it.
QTransform document_to_pixels(Usrvcl::TAPCadBox* box) {
    // An affine map is fixed by where it sends the origin and the two unit points. The differences
    // from the origin's image fill the matrix and that image is the shift. With the origin at
    // (100, 200) and (1, 0) at (110, 200), the document point (2, 0) lands at x = 100 + 2 * 10 +
    // 0.5 = 120.5.
    Usrvcl::trsm2 t;
    Usrvcl::Usrgeoms3::GetTRSM2(box, t);
    const Usrvcl::point2 o = t.m * Usrvcl::point2(0, 0);
    const Usrvcl::point2 ex = t.m * Usrvcl::point2(1, 0);
    const Usrvcl::point2 ey = t.m * Usrvcl::point2(0, 1);
    return QTransform(ex.x() - o.x(), ex.y() - o.y(), ey.x() - o.x(), ey.y() - o.y(), o.x() + 0.5,
                      o.y() + 0.5);
}

// The pixels the map's area covers, as a rectangle about its mapped corners.
QRect covered_pixels(const mware::height_map& map, const QTransform& document_to_pixel) {
    const mware::height_map_area& a = map.area();
    // All four corners are mapped because in a turned view any of them can be the outermost.
    const QPolygonF corners = document_to_pixel.map(
        QPolygonF({QPointF(a.x, a.y), QPointF(a.x + a.width, a.y),
                   QPointF(a.x + a.width, a.y + a.height), QPointF(a.x, a.y + a.height)}));
    // Rounded outwards and widened by a pixel, so no edge pixel is lost to rounding. PaintRelief
    // tests each pixel itself, so a rectangle that is too large costs only time.
    return corners.boundingRect().toAlignedRect().adjusted(-1, -1, 1, 1);
}

bool direct_pixels(const QImage& image) {
    // These formats store a pixel as one 32-bit QRgb, so PaintRelief can read and write their scan
    // lines directly. Other formats go through pixel() and setPixel(), which convert.
    const QImage::Format f = image.format();
    return f == QImage::Format_RGB32 || f == QImage::Format_ARGB32 ||
           f == QImage::Format_ARGB32_Premultiplied;
}

QRgb lay_over(QRgb under, QRgb relief) {
    // qRgb sets full alpha, so the result is opaque whatever alpha the pixel under it had.
    return qRgb(mix(qRed(under), qRed(relief), kReliefShare),
                mix(qGreen(under), qGreen(relief), kReliefShare),
                mix(qBlue(under), qBlue(relief), kReliefShare));
}

QColor mark_colour(const mware::mware_basis& db) {
    const QColor background = ToQColor(PaletteColour(db, db.system_color_index.background));
    return qGray(background.rgb()) >= kLightBackground ? QColor(30, 30, 30) : QColor(235, 235, 235);
}

void draw_extreme(QPainter& painter, const QTransform& document_to_pixel,
                  const mware::height_map& map, ReliefExtreme which, const QColor& ink,
                  const QColor& paper, bool japanese) {
    const mware::height_map_point point = ReliefExtremePoint(map, which);
    const double z = map.z(point.column, point.row);
    const QPointF at = document_to_pixel.map(QPointF(point.x, point.y));
    painter.setPen(QPen(ink, 1));
    painter.setBrush(ReliefColour(z, map.lowest(), map.highest()));
    painter.drawEllipse(at, kExtremeRingRadius, kExtremeRingRadius);
    const QString text = QString::fromStdString(ReliefExtremeLabel(which, z, japanese));
    const QFontMetrics metrics(painter.font());
    // The text's rectangle is relative to its baseline origin, so only its size counts here; the
    // moves below give it its place.
    QRect box = metrics.boundingRect(text).adjusted(-kLabelPadding, -kLabelPadding, kLabelPadding,
                                                    kLabelPadding);
    // Up and right of the point, or below it or to its left where the view ends.
    const QPoint pixel(static_cast<int>(std::lround(at.x())),
                       static_cast<int>(std::lround(at.y())));
    // For a point at pixel (100, 5) the box's bottom left goes to (107, -2), above the view, so
    // its top is moved to 5 + 7 = 12. The two corrections are independent, and near the top right
    // corner both apply.
    box.moveBottomLeft(pixel + QPoint(kLabelOffset, -kLabelOffset));
    const QRect view(0, 0, painter.device()->width(), painter.device()->height());
    if (box.top() < view.top())
        box.moveTop(pixel.y() + kLabelOffset);
    if (box.right() > view.right())
        box.moveRight(pixel.x() - kLabelOffset);
    painter.fillRect(box, paper);
    painter.setPen(ink);
    painter.drawText(box, Qt::AlignCenter, text);
}

// Relaxed order is enough because the flag stands alone: no other data is published through it.
std::atomic<bool> relief_on{false};

} // namespace

void SetHeightReliefShown(bool shown) {
    relief_on.store(shown, std::memory_order_relaxed);
}

bool HeightReliefOn() {
    return relief_on.load(std::memory_order_relaxed);
}

QColor ReliefColour(double z, double lowest, double highest) {
    const double span = highest - lowest;
    double share = span > 0 ? (z - lowest) / span : 0.5;
    // Written as a negation so that a NaN, which fails every comparison, also becomes 0 and does
    // not reach the rounding in mix.
    if (!(share >= 0))
        share = 0;
    share = std::min(share, 1.0);
    // Starting at the second stop means there is always a lower neighbour, and the loop halts at
    // the last stop at the latest. For z = 3 on a scale from 0 to 8 the share is 0.375, upper is
    // the stop at 0.50 and along is 0.5, which gives the colour (20, 200, 145).
    const ReliefColourStop* upper = std::begin(kReliefColourStops) + 1;
    while (upper + 1 != std::end(kReliefColourStops) && upper->at < share)
        ++upper;
    const ReliefColourStop& lower = *(upper - 1);
    const double along = (share - lower.at) / (upper->at - lower.at);
    const QColor a = stop_colour(lower), b = stop_colour(*upper);
    return QColor(mix(a.red(), b.red(), along), mix(a.green(), b.green(), along),
                  mix(a.blue(), b.blue(), along));
}

void PaintRelief(QImage& image, const QRect& area, const mware::height_map& map,
                 const QTransform& pixel_to_document) {
    // validate() returns something that tests true when the map cannot be used. The check must
    // precede the reads of the area and heights below.
    if (map.validate())
        return;
    bool invertible = false;
    const QTransform document_to_pixel = pixel_to_document.inverted(&invertible);
    if (!invertible)
        return;
    const QRect rows = area & image.rect() & covered_pixels(map, document_to_pixel);
    if (rows.isEmpty())
        return;
    // Built at the first paint that gets this far and shared by later ones; it depends on the
    // constant stops only, never on a map.
    static const std::array<QRgb, kReliefLevels> levels = relief_levels();
    const double lowest = map.lowest(), span = map.highest() - lowest;
    const mware::height_map_area& a = map.area();
    const bool direct = direct_pixels(image);
    // One pixel along a row moves the document point by this much.
    const QPointF step =
        pixel_to_document.map(QPointF(1, 0)) - pixel_to_document.map(QPointF(0, 0));
    for (int y = rows.top(); y <= rows.bottom(); ++y) {
        QRgb* line = direct ? reinterpret_cast<QRgb*>(image.scanLine(y)) : nullptr;
        // Pixels are sampled at their centres, half a pixel in from the corner.
        const QPointF start = pixel_to_document.map(QPointF(rows.left() + 0.5, y + 0.5));
        for (int x = rows.left(); x <= rows.right(); ++x) {
            // The position is computed from the row's start for each pixel, not summed up, so
            // rounding errors do not grow along a long row.
            const double i = x - rows.left();
            const double dx = start.x() + step.x() * i, dy = start.y() + step.y() * i;
            // The rows come from an upright rectangle about the area, so in a turned view its
            // corners hold pixels outside the map.
            if (dx < a.x || dx > a.x + a.width || dy < a.y || dy > a.y + a.height)
                continue;
            // With heights from -0.1 to 0.3, a surface at 0 has the share 0.25, and 0.25 * 255 =
            // 63.75 rounds to level 64. The clamp keeps the index inside the table if
            // interpolation ends a hair beyond an extreme.
            const double share = span > 0 ? (map.height_at(dx, dy) - lowest) / span : 0.5;
            const int level = std::clamp(static_cast<int>(std::lround(share * (kReliefLevels - 1))),
                                         0, kReliefLevels - 1);
            if (direct)
                line[x] = lay_over(line[x], levels[level]);
            else
                image.setPixel(x, y, lay_over(image.pixel(x, y), levels[level]));
        }
    }
}

bool HeightReliefShown(const mware::mware_basis& db) {
    // The order matters: the map's presence is tested before validate() is called on it, and with
    // the toggle off the map is not looked at.
    return HeightReliefOn() && db.board_height_map && !db.board_height_map->validate();
}

std::uint64_t HeightReliefKey(const mware::mware_basis& db) {
    std::uint64_t key = 0xcbf29ce484222325ull;
    // Mixes in the exact bits of a value and then multiplies, so the result depends on the order
    // of the values as well as on the values themselves.
    const auto take = [&key](double v) {
        std::uint64_t bits = 0;
        std::memcpy(&bits, &v, sizeof bits);
        key = (key ^ bits) * 0x100000001B3ull;
    };
    const bool shown = HeightReliefShown(db);
    take(shown ? 1 : 0);
    // While the relief is hidden the key leaves the map out, so changes to a hidden map do not
    // alter it.
    if (!shown)
        return key;
    const mware::height_map& map = *db.board_height_map;
    const mware::height_map_area& a = map.area();
    for (const double v :
         {a.x, a.y, a.width, a.height, map.spacing(), double(map.columns()), double(map.rows())})
        take(v);
    for (int row = 0; row < map.rows(); ++row)
        for (int column = 0; column < map.columns(); ++column)
            take(map.z(column, row));
    return key;
}

void DrawHeightRelief(Usrvcl::TAPCadBox* box, TCanvas* target, const mware::mware_basis& db,
                      const QRect& area) {
    if (!HeightReliefShown(db) || !target->Image())
        return;
    // The canvas's own painter ends before the pixels are written.
    target->Flush();
    QImage& image = *target->Image();
    const QTransform pixel_to_document = document_to_pixels(box).inverted();
    const std::optional<QRegion> clip = target->ClipRegion();
    if (!clip) {
        PaintRelief(image, area, *db.board_height_map, pixel_to_document);
        return;
    }
    // PaintRelief writes pixels without a painter, so the clip has to be applied here. A QRegion's
    // rectangles do not overlap, which matters because a pixel blended twice would take 0.75 of
    // the relief's colour instead of 0.5.
    for (const QRect& piece : QRegion(area) & *clip)
        PaintRelief(image, piece, *db.board_height_map, pixel_to_document);
}

void DrawHeightReliefMarks(Usrvcl::TAPCadBox* box, TCanvas* target, const mware::mware_basis& db) {
    if (!HeightReliefShown(db) || !target->Image())
        return;
    const mware::height_map& map = *db.board_height_map;
    const QTransform document_to_pixel = document_to_pixels(box);
    const QColor ink = mark_colour(db);
    const QColor paper = ToQColor(PaletteColour(db, db.system_color_index.background));
    // The canvas must finish its own painting first, as an image takes one active QPainter at a
    // time.
    target->Flush();
    QPainter painter(target->Image());
    if (const std::optional<QRegion> clip = target->ClipRegion())
        painter.setClipRegion(*clip);
    painter.setPen(QPen(ink, 1));
    for (int row = 0; row < map.rows(); ++row) {
        for (int column = 0; column < map.columns(); ++column) {
            const mware::height_map_point p = map.point(column, row);
            const QPointF at = document_to_pixel.map(QPointF(p.x, p.y));
            painter.drawLine(at - QPointF(kPointMarkArm, 0), at + QPointF(kPointMarkArm, 0));
            painter.drawLine(at - QPointF(0, kPointMarkArm), at + QPointF(0, kPointMarkArm));
        }
    }
    QFont font = painter.font();
    font.setPixelSize(kLabelPixelSize);
    // Set before the extremes are drawn, because draw_extreme measures its label with the
    // painter's current font.
    painter.setFont(font);
    const bool japanese = platform::GetUserPrimaryLangID() == platform::LANG_JAPANESE;
    // The highest comes last and lies on top where the two labels meet. On a flat map both fall on
    // the point (0, 0).
    for (const ReliefExtreme which : {ReliefExtreme::lowest, ReliefExtreme::highest})
        draw_extreme(painter, document_to_pixel, map, which, ink, paper, japanese);
}

mware::height_map_point ReliefExtremePoint(const mware::height_map& map, ReliefExtreme which) {
    // The search starts from a real point, so the map needs at least one. The strict comparisons
    // below keep the earlier point on a tie.
    mware::height_map_point best = map.point(0, 0);
    for (int row = 0; row < map.rows(); ++row) {
        for (int column = 0; column < map.columns(); ++column) {
            const double z = map.z(column, row), kept = map.z(best.column, best.row);
            if (which == ReliefExtreme::lowest ? z < kept : z > kept)
                best = map.point(column, row);
        }
    }
    return best;
}

std::string ReliefExtremeLabel(ReliefExtreme which, double z, bool japanese) {
    const char* word = "";
    for (const ExtremeText& text : kExtremeTexts)
        if (text.which == which)
            word = japanese ? text.japanese : text.english;
    return std::string(word) + " " + mware::height_text(z) + " mm";
}

} // namespace view
