#include "machine/run/link_run_machine.h"

#include "machine/machine_geometry.h"
#include "machine/machine_operations.h"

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

int TLinkRunMachine::DrillOnce() {
    return Mach_DrillOnce();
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

mware::TToolParamSet MachineTiming(const machine::TProcSection& proc, mware::TToolParamSet base) {
    if (proc.RapidSpeed > 0)
        base.rapid_speed = proc.RapidSpeed;
    // The base's head times are the Z travel; the machine waits on top of it.
    base.head_down_time += proc.DownWait / 1000.0;
    base.head_up_time += proc.UpWait / 1000.0;
    // The spindle stops before a change and runs up after it, waiting each time.
    base.spindle_wait += 2 * proc.SpinUpWait / 1000.0;
    return base;
}

} // namespace machine_run
