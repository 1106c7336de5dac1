#pragma once

// The measuring commands of the Information menu, each picking in the view until Esc: one
// object in the measuring window (a right click turns it to the angle of two lines and back),
// the distance of two points and the distance and clearance of two objects in the distance
// window beside the pointer.

#include <functional>

#include "app/commands/information_command.h"

class TDistanceView;
class TForm20;

class MeasuringCommands : public InformationCommand {
public:
    using InformationCommand::InformationCommand;

    void ViewElementExecute();
    void Dist2PointsExecute();
    void InfoDistanceExecute();

private:
    // The state of the measuring command between its picks.
    struct MeasuringState {
        bool done = false;
        bool single = true; // one element; false: the angle of two lines
        bool not_shown_yet = true;
    };
    void MeasureOneElement(TForm20& window, MeasuringState& state,
                           const std::function<void()>& show);
    void MeasureLineAngle(TForm20& window, MeasuringState& state,
                          const std::function<void()>& show);
    // The distance window beside the pointer, raised or shown; true when it was shown now.
    bool ShowDistanceWindow(TDistanceView& window);
    // The cancel flag read and cleared.
    bool TakeCancel();
    // "Error found!!" for a measurement the database refused; the cancel flag cleared.
    void ShowQueryError();
};
