#pragma once

// A simulated GRBL 1.1 controller: its 128-byte receive buffer, the real-time bytes, the
// "$" commands and settings, a G-code interpreter of the common words (G0 G1 G2 G3 with I/J,
// G4, G10 L2 P1 and L20 P1, G17, G20 G21, G38.2, G54, G90 G91, G92 G92.1, G94, M0 M2 M3 M4 M5
// M30, F S), a planner of 15 blocks executed in (scaled) time, soft limits ($20, $130-$132:
// machine space from -travel to 0, as after homing), limit switches at the travel's ends ($21,
// hard limits: the head halts where it meets one, ALARM:1), "$H", "$X", jogging ("$J=") and its
// cancel. Pure logic:
// the program around it (grbl_sim_main.cpp) carries the bytes over a pseudo-terminal.

#include "grbl/grbl_axes.h"
#include "machine/sim/probe_surface.h"

#include <deque>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace grbl::sim {

// The surface its probe finds is the one the seeds' simulated machine measures too.
using machine::sim::TProbeSurface;

// The log line of a completed move: its word and its end in machine millimetres
// ("G1 X1.000 Y2.000 Z0.000").
std::string MoveLogLine(std::string_view word, const TAxes& end);

class TGrblSimulator {
public:
    explicit TGrblSimulator(TProbeSurface surface = {});

    // The start-up lines: the welcome (and the lock message when homing is on).
    void PowerUp();
    // Bytes from the host: real-time bytes act at once, the rest fills the receive buffer.
    void Receive(std::string_view bytes);
    // Lets simulated time pass: executes moves, then takes lines out of the buffer.
    void Advance(double seconds);

    // The lines to send, each without its end, oldest first.
    std::vector<std::string> TakeOutput();
    // The moves completed since the last call, one line each ("G1 X1.000 Y2.000 Z0.000", in
    // machine millimetres; a cancelled jog where it stopped), and notes of faults
    // ("# fault: ...").
    std::vector<std::string> TakeLog();
    // With depths logged, a cutting move (G1, G2, G3) that lies below the probe's surface at
    // both its ends gets the least and the greatest depth under the surface along it in its
    // log line ("G1 X1.000 Y2.000 Z-0.050 depth 0.0490 0.0510"): what a levelled cut must keep.
    void LogDepths(bool on) { log_depths_ = on; }
    // Bytes refused because the receive buffer was full.
    long OverflowBytes() const { return overflow_bytes_; }
    const TAxes& MachinePosition() const { return position_; }

private:
    enum class TBlockKind { Line, Arc, Dwell, Probe };
    struct TBlock {
        TBlockKind Kind = TBlockKind::Line;
        TAxes Start, End, Center;
        bool Clockwise = false;
        bool Jog = false;
        double Duration = 0; // seconds
        // With hard limits on ($21=1), the fraction of the move at which the head meets a
        // limit switch at the end of the travel; -1 when it meets none.
        double SwitchAt = -1;
        std::string Name; // "G1", "G2", "$J" ... for the log
    };

    void RealTime(char byte);
    void SoftReset();
    void ProcessLines();
    bool NeedsEmptyPlanner(const std::string& line) const;
    void Execute(const std::string& line);
    int SystemCommand(const std::string& line);
    int GCode(const std::string& line, bool jog);
    int Motion(int mode, const TAxes& target, const TAxes& offsets, bool jog);
    int Probe(const TAxes& target);
    void Alarm(int code);
    // Stops where the head is and empties the planner and the receive buffer.
    void StopAndForget();
    void Finish(const TBlock& block);
    // The head halted by a limit switch: GRBL's hard limit alarm.
    void TripLimitSwitch(const TBlock& block);
    // Where along the move it meets a switch (TBlock::SwitchAt).
    double SwitchFraction(const TBlock& block) const;
    // The length of a move (an arc along its circle in the XY plane).
    static double PathLength(const TBlock& block);
    // Where the first block has brought the head (the planner is not empty).
    TAxes CurrentPosition() const;
    TAxes Interpolate(const TBlock& block, double fraction) const;
    // " depth MIN MAX" for a cut below the surface, else empty.
    std::string DepthText(const TBlock& block) const;
    std::string StatusReport();
    std::string Setting(int number) const;
    // Inside the travel of $130-$132 (machine space from -travel to 0, as after homing).
    bool InsideTravel(const TAxes& p) const;
    // The point moved onto the travel's nearest end where it lies beyond: where a switch sits.
    TAxes IntoTravel(TAxes p) const;
    // Allowed by the soft limits: anywhere while they are off ($20=0).
    bool WithinTravel(const TAxes& p) const;
    double RapidDuration(const TAxes& from, const TAxes& to) const;
    bool Moving() const { return !planner_.empty(); }

    TProbeSurface surface_;
    std::map<int, double> settings_;
    std::string receive_;
    std::deque<TBlock> planner_;
    double block_time_ = 0; // time spent in the first block
    TAxes position_;        // executed, machine coordinates
    TAxes planned_;         // the end of the planned moves
    TAxes offset_;          // G54's work coordinate offset
    TAxes shift_;           // G92's offset on top of it
    bool alarm_ = false;
    bool held_ = false;
    bool paused_ = false; // by M0, until cycle start
    bool inches_ = false;
    bool relative_ = false;
    int motion_mode_ = 0;
    double feed_ = 0;    // mm/min
    double spindle_ = 0; // rpm while on
    bool spindle_on_ = false;
    int reports_ = 0;
    long overflow_bytes_ = 0;
    bool log_depths_ = false;
    bool overflowing_ = false;
    std::vector<std::string> output_;
    std::vector<std::string> log_;
};

} // namespace grbl::sim
