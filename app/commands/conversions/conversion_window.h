#pragma once

// What the conversion commands need of the main window beyond the command context, the picks
// and the editing services: the settings file they keep their conditions in, the message table
// with the numbers shown while it is not loaded, the area picks of the hatching, the clearance
// pre-check of the isolation contours, the pen of new figures, the decimals of the display and
// the window's flags a conversion holds while it runs.

#include <string>
#include <utility>
#include <vector>

namespace mware {
class TClearanceSearchAhead;
}

class ConversionWindow {
public:
    virtual ~ConversionWindow() = default;
    // The program's settings file ("Lumora.ini" or the Rectiform one) in the data folder.
    virtual std::string SettingsFilePath() const = 0;
    // A message of the table in a box with the buttons of `style`, and the button pressed;
    // before the table is loaded the box shows "Message <number>".
    virtual int ShowMessage(int number, unsigned style) = 0;
    // The text of a message of the table; its number before the table is loaded.
    virtual std::string MessageText(int number) const = 0;
    // The figures bounding the hatched areas picked under the prompt: 0 finished, 3 cancelled,
    // 4 a selection taken whole (the pick ends with it).
    virtual int PickHatchAreaSeries(const std::string& prompt) = 0;
    // The clearance pre-check of the copper layers (board, layer) between the limit and the
    // tool diameter (mm); false when the user stops the conversion. `ahead` (may be null): the
    // same search, begun by the caller, to finish instead.
    virtual bool ClearanceCheckBefore(const std::vector<std::pair<long, long>>& layers,
                                      double clearance_limit, double tool_diameter,
                                      mware::TClearanceSearchAhead* ahead) = 0;
    // After the isolation contours: the gaps of the copper layers narrower than the tool and
    // wider than the limit (mm) counted and told, with the choice to see them; their number.
    // `ahead` (may be null): the same search, begun before the contours, to finish instead.
    virtual int ReportUnenteredGaps(const std::vector<std::pair<long, long>>& layers,
                                    double clearance_limit, double tool_diameter,
                                    mware::TClearanceSearchAhead* ahead) = 0;
    // The aperture index of the pen of new figures; -1 without one.
    virtual int FigurePenIndex() const = 0;
    // The decimals lengths are shown with.
    virtual int DecimalPlaces() const = 0;
    // Set while the board outline's engine entries run: the result loads stay quiet.
    virtual bool& ConversionRunning() = 0;
    // Set while a command takes points for the current layer, which keeps the layer choice off
    // the drill boards.
    virtual bool& PointEntryActive() = 0;
};
