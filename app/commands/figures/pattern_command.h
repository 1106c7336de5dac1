#pragma once

// Pattern drawing: copper tracks on the two artwork layers of the system board as chains of
// segments with the track aperture as pen, and vias. A double click ends the track on the
// current side, places the via's land combination (pads and drill) at its point and goes on on
// the other side; the right button abandons the track (on an empty track it opens the settings
// again). The track aperture and the via's land combination are kept in the settings.

#include "app/commands/figures/figure_command_frame.h"

class PatternCommand {
public:
    explicit PatternCommand(FigureCommandFrame& frame) : frame_(frame) {}

    void AddPatternExecute();
    // The settings dialog (false on Cancel; the numbers are kept in the settings).
    bool AskPatternSettings(int& artwork, int& land);
    // The track loop until Esc.
    void DrawPatternTracks(int& artwork, int& land);
    // The side whose layer is current (0 top, 1 bottom).
    void SelectPatternSide(int side);
    // The rubber band and mark "0" from a track's last point.
    void ContinueTrackAt(const Usrvcl::point2& p);

private:
    FigureCommandFrame& frame_;
    int patternSide_ = 0;
};
