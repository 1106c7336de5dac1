#pragma once

// The few steps of the host API that join two or three calls of the main window and its
// database: kept here so that every export stays a forwarder.

#include "app/host_api/host_api.h"

#include <string>
#include <vector>

class HostWindow;

namespace host {

// The object under the view's last pointer position (the database's hit test).
bool ObjectUnderPointer(HostWindow& window, int& board, int& layer, int& object, int& element,
                        int& aperture);
// Draws the selection (or the target list) in the mode, empties it for modes 1, 3 and 5
// (the move and delete commands then disabled); for the selection also the unselected list is
// emptied and its size before answered (0 when it was empty).
int ClearList(HostWindow& window, int mode, bool target);
// The selection's (or the target list's) paths: 1 appended; 0 with the output cleared.
// Without `elements` an entry of one element is converted only in the `all` window.
int ListPaths(HostWindow& window, int n, bool all, std::vector<TGeomStructure1>& out, bool target,
              bool elements);
// Shows the preview list on the view and its bitmap, copies the bitmap onto the view and
// empties the list.
void DrawPreviewList(HostWindow& window);

} // namespace host

namespace host {

// The ratio of the display unit of the unit box (display value = internal value x ratio).
double UnitRatio(HostWindow& window);
// A value in the window's number format; above 1e8 in the general conversion.
std::string FormatValue(HostWindow& window, double value);

} // namespace host

class QImage;

namespace host {

// The selection and then the target list, on the view and then on the bitmap, in the draw
// mode (0 grouping colour, 1 and 4 background, 2 and 3 layer colours, others as 0).
void DrawLists(HostWindow& window, int mode);
// The palette colours the five system colour indices name.
void SystemColours(HostWindow& window, int& grid, int& grouping, int& rubber_band, int& background,
                   int& frame);
// A copy of the picture placed with its top-left corner at (x, y), `size` millimetres over
// `pixels` pixels; false (nothing changed) for no pixels or an empty picture.
bool SetBackgroundPicture(HostWindow& window, const QImage& picture, double x, double y,
                          double size, int pixels);
// The picture emptied; its placement kind stays.
void ClearBackgroundPicture(HostWindow& window);

} // namespace host

namespace host {

// The aperture table of every board with the handle replaced (a board of kind 4 takes one
// circle aperture of number 0 and size 0 instead), the condition table of its kind rebuilt and
// marked changed, the snapshot applied and the aperture box rebuilt. False when no board has
// the handle.
bool ReplaceApertureTable(HostWindow& window, int board,
                          const std::vector<cutils::TAperture>& table);
// The condition table of the number: 1 tool table 1, 2 the drill table, 3 tool table 3.
const std::vector<double>* ConditionTable(HostWindow& window, int table);
// The table of the first board of the snapshot of kind 9, 1 or 3 (drill table, tool table 1,
// tool table 3); null when there is none.
const std::vector<double>* FirstToolTable(HostWindow& window);

// The elements the tool-path display has drawn, on the view and the bitmap, in the colour.
void DrawDrawnElements(HostWindow& window, int colour);

} // namespace host

namespace host {

// One narrow spot of the narrow-path result list (corners and points in display units, objects
// of the current layer, element -1 the whole object): unless the corners are less than 0.001
// apart in x, the view is fitted to the corners widened by a tenth of their x distance, the
// two objects (or the one whole object when both are the same) become the selection, and the
// two nearest points are marked "1" and joined by the measure line.
void ShowNarrowSpot(HostWindow& window, double x1, double y1, double x2, double y2, int object_a,
                    int element_a, int object_b, int element_b, double px1, double py1, double px2,
                    double py2);

} // namespace host
