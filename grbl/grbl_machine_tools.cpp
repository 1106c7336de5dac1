// The spindle, the outputs and the surface of a GRBL controller; what it lacks (a tool changer,
// a solder feeder, a tool check, a parameter memory) is told, never faked.

#include "grbl/grbl_machine.h"

#include "grbl/grbl_link_texts.h"
#include "grbl/grbl_machine_words.h"
#include "machine/result_codes.h"

namespace grbl {

namespace {

// GRBL's alarm of a probe that ran its whole search without contact.
constexpr int kProbeMissedAlarm = 5;

int not_available(TGrblMachine& machine) {
    return machine.ReportText(machine::kMachineError, LinkText(TLinkText::NotAvailable));
}

} // namespace

int TGrblTools::Spindle(int on, int speed) {
    if (const int sent = machine_.Command(SpindleLine(on != 0, speed)); sent != machine::kOk)
        return sent;
    machine_.State().SpindleOn = on != 0;
    if (on)
        machine_.State().LastRPM = speed;
    return machine::kOk;
}

int TGrblTools::SetSpindleSpeed(int speed) {
    machine_.State().LastRPM = speed;
    return machine_.State().SpindleOn ? Spindle(1, speed) : machine::kOk;
}

int TGrblTools::ChangeTool(int pocket) {
    return machine_.ReportText(machine::kMachineError,
                               LinkText(TLinkText::ToolByHand, {std::to_string(pocket)}));
}

int TGrblTools::FeedSolder(double, double, int) {
    return not_available(machine_);
}

int TGrblTools::SendPM(int) {
    return not_available(machine_);
}

int TGrblTools::ToolCheckMode(int) {
    return not_available(machine_);
}

// The air blast is wired to the flood coolant output.
int TGrblTools::Air(int on) {
    return machine_.Command(on ? "M8" : "M9");
}

// The camera's height is a work Z height of the line, as the seeds' camera level is a Z level:
// while it is on, level 1 is that height, so the moves to level 1 of the camera dialogs take
// the camera into focus over the work. Without a camera height the camera looks from where
// the head stands.
int TGrblSurface::SetCameraLevel(int on) {
    if (!(machine_.State().Proc.CMRHEIGHT > 0))
        return 1;
    machine_.SetCameraHeightOn(on != 0);
    return machine::kOk;
}

int TGrblSurface::SetCutDepth(double depth) {
    machine_.State().Proc.CutDepth = depth;
    return machine::kOk;
}

// The levels go with every move as work heights: nothing to send.
int TGrblSurface::SendZLevels() {
    return machine::kOk;
}

double TGrblSurface::AdjustZ(double delta, int* result) {
    int code = machine_.WaitIdle();
    if (code == machine::kOk) {
        // The work's zero deeper by delta: the head stands delta higher above it.
        const double z = machine_.Link()->Status().WorkPosition.Z + delta;
        code = machine_.Command("G10 L20 P1 Z" + Millimetres(z));
        if (code == machine::kOk)
            code = machine_.WaitIdle();
    }
    if (code == machine::kOk)
        z_shift_ += delta;
    if (result)
        *result = code;
    return z_shift_;
}

double TGrblSurface::SetZLevelsSteps(std::int32_t, int* result) {
    const int code = not_available(machine_);
    if (result)
        *result = code;
    return z_shift_;
}

int TGrblSurface::DetectSurface(double& z) {
    if (const int rested = machine_.WaitIdle(); rested != machine::kOk)
        return rested;
    TGrblLink& link = *machine_.Link();
    const TAxes start = link.Status().WorkPosition;
    const TAxes target{start.X, start.Y, start.Z - machine_.LineSettings().ProbeDepth};
    if (const int inside = machine_.CheckTravel(target); inside != machine::kOk)
        return inside;
    TAxes touched;
    if (!link.Probe(target, machine_.LineSettings().ProbeFeed, touched)) {
        // Read before the report: the safe state's commands forget the alarm.
        probe_missed_ = link.LastAlarm() == kProbeMissedAlarm;
        return machine_.ReportLinkFailure();
    }
    z = touched.Z - link.Status().WorkOffset.Z;
    // Back to where the probe started, off the work.
    if (const int up = machine_.Command(MoveLine(false, std::nullopt, std::nullopt, start.Z));
        up != machine::kOk)
        return up;
    return machine_.WaitIdle();
}

int TGrblSurface::SurfaceHeight(double& height) {
    const double lift = machine_.LineSettings().ProbeLift;
    if (const int down = machine_.Command(MoveLine(false, std::nullopt, std::nullopt, lift));
        down != machine::kOk)
        return down;
    probe_missed_ = false;
    const int probed = DetectSurface(height);
    return probed != machine::kOk && probe_missed_ ? static_cast<int>(machine::kMachineError)
                                                   : probed;
}

int TGrblSurface::ProbeZeroZ(machine::TZeroProbe& result) {
    if (const int rested = machine_.WaitIdle(); rested != machine::kOk)
        return rested;
    TGrblLink& link = *machine_.Link();
    const TGrblLineSettings& line = machine_.LineSettings();
    const TAxes start = link.Status().WorkPosition;
    const TAxes target{start.X, start.Y, start.Z - line.ProbeDepth};
    if (const int inside = machine_.CheckTravel(target); inside != machine::kOk)
        return inside;
    TAxes touched;
    if (!link.Probe(target, line.ProbeFeed, touched))
        return machine_.ReportProbeFailure();
    // The head stands on the plate: its top is the plate's thickness above the work's zero.
    if (const int zeroed = machine_.Command("G10 L20 P1 Z" + Millimetres(line.ProbePlate));
        zeroed != machine::kOk)
        return zeroed;
    z_shift_ = 0;
    if (const int up = machine_.Command(SafeHeightLine(machine_.SafeZ())); up != machine::kOk)
        return up;
    machine_.State().HeadState = 0;
    if (const int rested = machine_.WaitIdle(); rested != machine::kOk)
        return rested;
    result.ContactMachineZ = touched.Z;
    result.WorkZ = line.ProbePlate;
    return machine::kOk;
}

} // namespace grbl
