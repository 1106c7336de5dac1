// The Mach_ operations as calls on the current machine's concerns.

#include "machine/machine_operations.h"

#include "machine/machine.h"

using machine::CurrentMachine;
using machine::TPoint;

// The current machine is looked up on every call and no reference to it is kept here, so callers
// need not hold one either.
int Mach_Open() {
    return CurrentMachine().Connection().Open();
}

int Mach_Close() {
    return CurrentMachine().Connection().Close();
}

// The seeds' MoveToAbs and Jog come back through this call, so their moves share its overflow
// tests and position update.
int Mach_MoveTo(const TPoint& target, TPoint& current) {
    return CurrentMachine().Moves().MoveTo(target, current);
}

int Mach_Jog(const TPoint& target, TPoint& current) {
    return CurrentMachine().Jog().Jog(target, current);
}

// True means refused, and by default the warning box has then already been shown, so the caller
// need not add its own.
bool Mach_JogRefused(const TPoint& absolute) {
    return CurrentMachine().Jog().RefusesTarget(absolute);
}

bool Mach_JogsContinuously() {
    return CurrentMachine().Jog().JogsContinuously();
}

// The direction is passed on as it is; making it a unit vector is the caller's task. Machines that
// do not jog continuously answer kMachineError by default, so ask Mach_JogsContinuously first.
int Mach_JogStart(const TPoint& direction) {
    return CurrentMachine().Jog().JogStart(direction);
}

int Mach_JogStop() {
    return CurrentMachine().Jog().JogStop();
}

int Mach_MoveToAbs(const TPoint& target, const TPoint& origin, TPoint& current) {
    return CurrentMachine().Moves().MoveToAbs(target, origin, current);
}

int Mach_WaitPend(int flags) {
    return CurrentMachine().Position().WaitPending(flags);
}

int Mach_ReadPosition() {
    return CurrentMachine().Position().ReadPosition();
}

int Mach_ReturnOrigin() {
    return CurrentMachine().Position().ReturnOrigin();
}

int Mach_ReturnAxisOrigin(int axis) {
    return CurrentMachine().Position().ReturnAxisOrigin(axis);
}

// A machine without an origin of its own answers kOk, so callers need not tell the kinds of
// machine apart.
int Mach_TakeWorkOrigin() {
    return CurrentMachine().Position().TakeWorkOrigin();
}

int Mach_HeadUp(int level, int mode) {
    return CurrentMachine().Moves().HeadUp(level, mode);
}

int Mach_HeadDown(int level, int mode) {
    return CurrentMachine().Moves().HeadDown(level, mode);
}

int Mach_SetCameraLevel(int on) {
    return CurrentMachine().Surface().SetCameraLevel(on);
}

int Mach_SetCutDepth(double depth) {
    return CurrentMachine().Surface().SetCutDepth(depth);
}

int Mach_SendZLevels() {
    return CurrentMachine().Surface().SendZLevels();
}

// The return value is a height, not a result code; success shows only through result. The seeds'
// machines accept a null pointer there.
double Mach_AdjustZ(double delta, int* result) {
    return CurrentMachine().Surface().AdjustZ(delta, result);
}

double Mach_SetZLevelsSteps(std::int32_t z, int* result) {
    return CurrentMachine().Surface().SetZLevelsSteps(z, result);
}

int Mach_DrillOnce() {
    return CurrentMachine().Moves().DrillOnce();
}

// The depth from the top as the machine measures it; Mach_SurfaceHeight gives the deviation from
// the nominal surface instead.
int Mach_DetectSurface(double& z) {
    return CurrentMachine().Surface().DetectSurface(z);
}

int Mach_SurfaceHeight(double& height) {
    return CurrentMachine().Surface().SurfaceHeight(height);
}

bool Mach_ProbesZeroZ() {
    return CurrentMachine().Surface().ProbesZeroZ();
}

// Refused with kMachineError by default, result then being left as it was; Mach_ProbesZeroZ tells
// beforehand.
int Mach_ProbeZeroZ(machine::TZeroProbe& result) {
    return CurrentMachine().Surface().ProbeZeroZ(result);
}

// Unlike Mach_SetCutDepth, this leaves Proc.CutDepth alone on the seeds' machines, so the nominal
// cut level stays the reference.
int Mach_SetCutLevel(double depth) {
    return CurrentMachine().Surface().SetCutLevel(depth);
}

int Mach_Spindle(int on, int speed) {
    return CurrentMachine().Tools().Spindle(on, speed);
}

int Mach_SetSpindleSpeed(int speed) {
    return CurrentMachine().Tools().SetSpindleSpeed(speed);
}

int Mach_SetSpeed(int speed) {
    return CurrentMachine().Moves().SetSpeed(speed);
}

int Mach_SetZSpeed(int which, int speed) {
    return CurrentMachine().Moves().SetZSpeed(which, speed);
}

int Mach_ChangeTool(int pocket) {
    return CurrentMachine().Tools().ChangeTool(pocket);
}

int Mach_FeedSolder(double before, double after, int count) {
    return CurrentMachine().Tools().FeedSolder(before, after, count);
}

int Mach_SendPM(int n) {
    return CurrentMachine().Tools().SendPM(n);
}

int Mach_ToolCheckMode(int mode) {
    return CurrentMachine().Tools().ToolCheckMode(mode);
}

int Mach_Air(int on) {
    return CurrentMachine().Tools().Air(on);
}
