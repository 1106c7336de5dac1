#pragma once

// The simulated machine: answers the machine's command language (machine/machine_protocol.h)
// as a machine of the given type would, with the travel, resolutions, speeds and
// accelerations of the type's row of the machine type table (machine/machine_types.h). It
// keeps the head position in steps, the Z levels and the level the head stands at, the
// spindle, the ATC pocket in the spindle, the pocket positions and the lines of its parameter
// memory; a move beyond its travel is refused with the travel code and leaves the head where it
// was. Every command it carries out goes to its clock (machine/machine_clock.h), which
// accounts the distance cut and travelled and the time taken as the process-time estimate
// counts it. The board's surface is a probe surface (machine/sim/probe_surface.h) over the
// machine's millimetres: the surface check measures it under the head, and with depths logged
// each move of the head below it tells how deep the tool went.

#include "machine/machine_clock.h"
#include "machine/sim/probe_surface.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace machine::sim {

using TAccount = TMachineAccount;

// Steps from the origin.
struct TTravel {
    std::int32_t X = 0;
    std::int32_t Y = 0;
};

// The travel of the type's row in its steps (a type without a row: 400 x 300 mm in
// micrometres).
TTravel TypeTravel(int type);

class TMachineSimulator {
public:
    explicit TMachineSimulator(int type) : TMachineSimulator(type, TypeTravel(type)) {}
    TMachineSimulator(int type, TTravel travel);

    // The answer to one command line (without its carriage return), also without one.
    std::string Answer(const std::string& command);

    // The parameter memory (the calibration table) "IR" reads line by line, "IT" rewinds;
    // "EOF" follows the last line when the memory holds none. "IC" empties it and "IW <line>"
    // appends a line.
    void SetMemory(std::vector<std::string> lines) { memory_ = std::move(lines); }
    const std::vector<std::string>& Memory() const { return memory_; }
    // The surface "NS" measures under the head, in steps below the top, rounded to the step;
    // where there is none (beyond a bowl's rim) the check is refused. Flat at the top unless
    // set.
    void SetSurface(const TProbeSurface& surface) { surface_ = surface; }
    // With depths logged, a move of the head while the tool is below the surface at both its
    // ends gets DepthText: " depth MIN MAX", the least and the greatest depth (mm) of the tool
    // under the surface along the move, what a levelled cut must keep. The head stands at the
    // level the last "P" (or "T", "O") put it at: a level set again while the head is down
    // takes effect at the next "P".
    void LogDepths(bool on) { log_depths_ = on; }
    // The depth text of the last command carried out; empty but for a logged cut.
    const std::string& DepthText() const { return depth_text_; }

    std::int32_t X() const { return x_; }
    std::int32_t Y() const { return y_; }
    int Level() const { return level_; }
    bool SpindleOn() const { return spindle_on_; }
    int Pocket() const { return pocket_; }
    const TAccount& Account() const { return clock_.Account(); }
    // The account from zero again, for the next connection.
    void ResetAccount() { clock_.ResetAccount(); }

private:
    std::string Move(std::int64_t x, std::int64_t y);
    std::string MeasureSurface() const;
    // The depth of the tool under the surface at a point in steps.
    double DepthAt(double x, double y) const;
    std::string CutDepthText(std::int32_t from_x, std::int32_t from_y) const;
    void GoToLevel(int level);
    // The commands of the calibration program's work (machine_simulator_calibration.cpp): the
    // table writes "IC" and "IW <line>" and the tool chuck's "TB" and "TA"; false for others.
    bool AnswerCalibration(const std::string& command, std::string& answer);
    std::string Carry(const std::string& command);

    int type_;
    TTravel travel_;
    std::int32_t x_ = 0, y_ = 0;
    std::array<std::int32_t, 6> levels_{};
    int level_ = 0;
    bool spindle_on_ = false;
    int spindle_speed_ = 0;
    TMachineClock clock_;
    int pocket_ = 0;
    std::array<std::array<std::int32_t, 2>, 31> pockets_{};
    // Where the head stands, steps below the top.
    std::int32_t head_z_ = 0;
    TProbeSurface surface_;
    bool log_depths_ = false;
    std::string depth_text_;
    std::vector<std::string> memory_;
    std::size_t memory_line_ = 0;
};

// The lines of a memory file, one a line, the line ends dropped; false when it cannot be read.
bool ReadMemoryFile(const std::string& path, std::vector<std::string>& lines);

// The memory a machine of the type holds when nothing else is given: the table header lines
// and a few process settings.
std::vector<std::string> DefaultMemory(int type);

using machine::AccountLine;

} // namespace machine::sim
