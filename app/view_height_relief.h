#pragma once

// The board's height map shown in the view: a coloured relief of the measured surface under the
// board's patterns, a small mark at each probed point, and the lowest and the highest value
// written at their points. The relief is bilinear between the probed points (as the cuts follow
// it), coloured along one scale from the lowest to the highest value, and laid over the
// background at a share that keeps the layer colours above it readable on a dark or a light
// background. It lies on the document as the figures do, so it follows zoom, pan and a turned
// view. Nothing is drawn (and nothing is worked out) while the document has no map or the View
// menu's "Height map relief" is off.

#include "Usrvcl/TCadPaintBox.h"
#include "mware/height_map.h"
#include "mware/mware_basis.h"
#include "platform/vcl/canvas.h"

#include <QColor>
#include <QImage>
#include <QRect>
#include <QTransform>

#include <cstdint>
#include <string>

namespace view {

// One stop of the relief's colour scale: at a share of the way from the lowest value (0) to the
// highest (1), this colour; between two stops the colour is linear.
struct ReliefColourStop {
    double at;
    std::uint8_t red, green, blue;
};

// The relief's colour of z on the scale from lowest to highest (z outside is clamped to the
// scale's ends). A flat map (lowest == highest) takes the middle of the scale.
QColor ReliefColour(double z, double lowest, double highest);

// How much of the relief's colour a pixel under it takes; the rest is the background's.
inline constexpr double kReliefShare = 0.5;

// Paints the relief of map into image within area (and within clip when given): each pixel
// whose centre maps inside the map's area through pixel_to_document takes the relief colour of
// the surface there, laid over what the pixel holds at kReliefShare. Nothing for a map with an
// unmeasured point.
void PaintRelief(QImage& image, const QRect& area, const mware::height_map& map,
                 const QTransform& pixel_to_document);

// The relief of the database's map in the view's area of target (the band being drawn), if it
// is shown; drawn after the background and before the grid and the layers.
void DrawHeightRelief(Usrvcl::TAPCadBox* box, TCanvas* target, const mware::mware_basis& db,
                      const QRect& area);
// The probed points' marks and the lowest and highest labels over the drawn document, if the
// relief is shown.
void DrawHeightReliefMarks(Usrvcl::TAPCadBox* box, TCanvas* target, const mware::mware_basis& db);

// The View menu's toggle, for the whole program (the settings keep it between runs).
void SetHeightReliefShown(bool shown);
bool HeightReliefOn();

// Whether the database's relief is to be drawn: the toggle on and a map without gaps.
bool HeightReliefShown(const mware::mware_basis& db);
// A digest of what the relief draws (the toggle, and the map when shown), for the kept image.
std::uint64_t HeightReliefKey(const mware::mware_basis& db);

// The two labelled extremes of a map.
enum class ReliefExtreme { lowest, highest };
// The grid point holding the extreme (the first in row order when several hold it).
mware::height_map_point ReliefExtremePoint(const mware::height_map& map, ReliefExtreme which);
// The label at the extreme, e.g. "lowest -0.123 mm", in English or Japanese.
std::string ReliefExtremeLabel(ReliefExtreme which, double z, bool japanese);

} // namespace view
