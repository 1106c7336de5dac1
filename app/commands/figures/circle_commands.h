#pragma once

// Full circles with the current aperture as pen: by centre and a typed radius, by centre and a
// point on the circle, and through three points. A circle is stored as an arc from 0 to 2 pi.

#include "app/commands/figures/figure_command_frame.h"

class CircleCommands {
public:
    explicit CircleCommands(FigureCommandFrame& frame) : frame_(frame) {}

    void AddRadiusCircleExecute();
    void AddCenterCircleExecute();
    void Add3ptCircleExecute();

    bool RadiusCircleAttempt();
    bool CenterCircleAttempt();
    bool ThreePointCircleAttempt();
    void AddCircleStep(const Usrvcl::point2& centre, double radius);

private:
    FigureCommandFrame& frame_;
};
