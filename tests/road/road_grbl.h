#pragma once

// The GRBL controller of a road: the installed qxpath-grbl-sim started by the test as its own
// process on a pseudo-terminal, which the user names as the line's port in Lumora's line
// settings, and the moves it completed read back from its log (one line each: the move's word
// and its end in machine millimetres, "G1 X1.000 Y2.000 Z-0.100"). The controller can be
// switched off (killed) and on again; the port a line names is a link of the road's home
// that follows it to each new terminal, as a serial device's name by its id follows the
// controller plugged in again.

#include <QProcess>

#include <memory>
#include <string>
#include <vector>

#include "road_home.h"

namespace road {

// One completed move of the controller.
struct GrblMove {
    std::string word; // G0, G1, G2, G3, $J (a jog), G38.2 (a probe's touch)
    double x = 0, y = 0, z = 0;
    // Started with --log-depths on: a cut with both ends under the surface logs its least and
    // greatest depth under it.
    bool has_depth = false;
    double least = 0, greatest = 0;
};

class LumoraRoad;

// Machining > Machine line settings... opened, 115200 baud offered for the GRBL line.
void OpenTheLineSettings(LumoraRoad& road);
// The controller's port typed into the open dialog's box, OK, the dialog gone.
void TypeTheGrblPort(LumoraRoad& road, const std::string& pty);

class RoadGrblController {
public:
    // Starts the simulated controller, logging into the road's logs.
    RoadGrblController(RoadHome& home, std::vector<std::string> options = {});
    ~RoadGrblController();
    RoadGrblController(const RoadGrblController&) = delete;
    RoadGrblController& operator=(const RoadGrblController&) = delete;

    // The controller runs and its terminal is known; a failure is added when not.
    bool Started() const { return !pty_.empty(); }
    const std::string& Pty() const { return pty_; }
    // The link to the terminal that a line names as its port.
    const std::string& Port() const { return port_; }

    // The controller goes away at once, as when it is switched off.
    void Kill();
    // Switched on again with the same options on a new terminal, logging on into the same log;
    // false with a failure when it does not come back.
    bool Restart();

    // Every move it completed so far, in order.
    std::vector<GrblMove> Moves() const;
    // Its log, for failure messages.
    std::string LogText() const;

private:
    bool Launch();

    std::vector<std::string> options_;
    std::string port_;
    std::string log_;
    std::string errors_;
    std::unique_ptr<QProcess> process_;
    std::string pty_;
};

} // namespace road
