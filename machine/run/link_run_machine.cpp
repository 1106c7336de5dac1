#include "machine/run/link_run_machine.h"

#include "machine/machine.h"
#include "machine/machine_geometry.h"
#include "machine/machine_operations.h"
#include "machine/machine_types.h"
#include "machine/result_codes.h"
#include "mware/motion_time.h"

#include <algorithm>

#include <cmath>

namespace machine_run {

machine::TPoint TLinkRunMachine::WorkPoint(double x, double y) {
    const machine::TPoint shift = machine::MachineState().WorkShift.Difference();
    machine::TPoint corrected;
    Mach_ApplyCorrection({x + shift.x, y + shift.y}, corrected);
    return corrected;
}

int TLinkRunMachine::Open() {
    const int opened = Mach_Open();
    if (opened == 0)
        current_ = machine::MachineState().CurrentPos;
    return opened;
}

int TLinkRunMachine::Close() {
    return Mach_Close();
}

int TLinkRunMachine::HeadUp() {
    return Mach_HeadUp(0, 0);
}

int TLinkRunMachine::HeadDown() {
    return Mach_HeadDown(2, 0);
}

int TLinkRunMachine::SetSpeed(double mm_per_minute) {
    return Mach_SetSpeed(static_cast<int>(std::lround(mm_per_minute)));
}

int TLinkRunMachine::MoveTo(double x, double y) {
    return Mach_MoveTo(WorkPoint(x, y), current_);
}

// The link has one move command; the head level makes it a cut.
int TLinkRunMachine::CutTo(double x, double y) {
    return Mach_MoveTo(WorkPoint(x, y), current_);
}

int TLinkRunMachine::SetCutLevel(double height) {
    const machine::TProcSection& proc = machine::MachineState().Proc;
    // The line's Z counts down from the top: a surface higher than expected is a shallower
    // level.
    return Mach_SetCutLevel(Mach_NominalZDepths(proc).Cut - height);
}

int TLinkRunMachine::DrillOnce(double) {
    return Mach_DrillOnce();
}

// The line's Z counts down from the head's top: the surface lies that far below it.
TRunMachine::TRapidLevels TLinkRunMachine::RapidLevels() const {
    const machine::TProcSection& proc = machine::MachineState().Proc;
    const double surface = Mach_SurfaceHeightOfDepth(proc, 0);
    return {surface, surface - Mach_NominalZDepths(proc).LevelOne, false};
}

int TLinkRunMachine::RaiseRapids(double height) {
    return height <= RapidLevels().up ? machine::kOk : machine::kMachineError;
}

int TLinkRunMachine::Spindle(bool on, int speed) {
    return Mach_Spindle(on ? 1 : 0, speed);
}

bool TLinkRunMachine::HasAtc() const {
    return machine::HasToolChanger(machine::MachineState().Proc.Type);
}

int TLinkRunMachine::ChangeTool(int pocket) {
    return Mach_ChangeTool(pocket);
}

int TLinkRunMachine::CheckSoftLimit(double x, double y) {
    const machine::TPoint work = WorkPoint(x, y);
    const machine::TPoint& origin = machine::MachineState().Proc.P1ABS;
    return Mach_CheckSoftLimit({work.x + origin.x, work.y + origin.y});
}

std::optional<mware::TSpindleUnitRange> TLinkRunMachine::SpindleRange() const {
    return Mach_SpindleRange();
}

namespace {

double seconds_of_ms(int ms) {
    return ms / 1000.0;
}

// A line without a known type: the base's head and spindle times with the line's waits on top.
mware::TToolParamSet waits_on_base(const machine::TProcSection& proc, mware::TToolParamSet base) {
    // The base's head times are the Z travel; the machine waits on top of it.
    base.head_down_time += seconds_of_ms(proc.DownWait);
    base.head_up_time += seconds_of_ms(proc.UpWait);
    // The spindle stops before a change and runs up after it, waiting each time.
    base.spindle_wait += 2 * seconds_of_ms(proc.SpinUpWait);
    return base;
}

double limited(double speed, double fastest) {
    return fastest > 0 ? std::min(speed, fastest) : speed;
}

} // namespace

mware::TToolParamSet MachineTiming(const machine::TProcSection& proc, mware::TToolParamSet base,
                                   const std::optional<machine::TMotionLimits>& reported) {
    if (proc.RapidSpeed > 0)
        base.rapid_speed = proc.RapidSpeed;
    const machine::TMachineTypeRow* row = machine::FindMachineType(proc.Type);
    if (!row)
        return waits_on_base(proc, base);
    // The machine's own figures, as its clock counts the commands the run sends (see
    // run_engine.cpp and the Mach_* operations): the head between the top and the cut level
    // at the Z speeds, with the waits at the cut level; a hit waits at the bottom; the spindle
    // waits as it starts and stops; connecting lifts the head (with its wait) and stops the
    // spindle, and the end of the run stops it again.
    const machine::TMotionLimits limits = reported ? *reported : machine::MotionLimitsOf(*row);
    const machine::TZDepths depths = Mach_NominalZDepths(proc);
    mware::THeadMotion head;
    head.level_one = depths.LevelOne;
    head.speed_one = limited(proc.ZSpeed1, limits.MaxZSpeed);
    head.speed_two = limited(proc.ZSpeed2, limits.MaxZSpeed);
    head.acceleration = limits.ZAcceleration;
    base.xy_acceleration = limits.XyAcceleration;
    base.xy_speed_limit = limits.MaxXySpeed;
    base.head_down_time =
        mware::HeadTravelSeconds(0, depths.Cut, head) + seconds_of_ms(proc.DownWait);
    base.head_up_time = mware::HeadTravelSeconds(depths.Cut, 0, head) + seconds_of_ms(proc.UpWait);
    base.hit_wait = seconds_of_ms(proc.DrillWait);
    base.spindle_wait = base.spindle_stop_wait = seconds_of_ms(proc.SpinUpWait);
    base.tool_change_time = row->ToolChanger ? row->ToolChangeSeconds : 0;
    base.run_overhead = seconds_of_ms(proc.UpWait) + 2 * seconds_of_ms(proc.SpinUpWait);
    return base;
}

mware::TToolParamSet CurrentLineTiming() {
    machine::TMachine& current = machine::CurrentMachine();
    return MachineTiming(current.State().Proc, {}, current.Status().ReportedMotionLimits());
}

} // namespace machine_run
