#pragma once

// The machine operations that the manual dialogs, the machining run and the calibration
// program call, each a call on the current machine's concern (machine/machine.h). Positions are
// millimetres in the CAD axes relative to the work origin unless a line says otherwise. Each
// operation returns 0 on success or the negative result code that the command layer has already
// reported, and does nothing (0) for machine types that do not talk through the command layer.
// While no machine line is set up (type 0) every operation but Mach_Close fails with kNotSetUp and
// its message. A move never goes out on a stale position: after a failure the position is read from
// the machine again first.

#include "machine/machine_interface.h"
#include "machine/machine_state.h"
#include "mware/spindle_speed.h"

#include <optional>

// Connects: link initialisation, the parameter upload (types 16 and 18), option and tool
// setup, head up, spindle off, rapid XY speed, and the machine's position.
int Mach_Open();
// Disconnects: head up, spindle off, link closed.
int Mach_Close();

// Moves the head in XY from current to target and makes target the current position.
int Mach_MoveTo(const machine::TPoint& target, machine::TPoint& current);
// A move by hand: Mach_MoveTo, then the machine done with it (its kind decides how).
int Mach_Jog(const machine::TPoint& target, machine::TPoint& current);
// Whether the machine cannot reach the absolute point by hand; the refusal told (the current
// machine's one test of a move by hand).
bool Mach_JogRefused(const machine::TPoint& absolute);
// The jog that runs while a key or a button is held, where the machine has one: started along
// the unit direction (CAD axes) towards the end of the travel, stopped with the position read.
bool Mach_JogsContinuously();
int Mach_JogStart(const machine::TPoint& direction);
int Mach_JogStop();
// Moves to target - P1ABS + origin (origin P1 or the zero point); a position below the machine
// origin is refused.
int Mach_MoveToAbs(const machine::TPoint& target, const machine::TPoint& origin,
                   machine::TPoint& current);
// The flags of Mach_WaitPend.
namespace machine {
// Waits until the machine has carried out everything queued.
inline constexpr int kWaitQueued = 2;
// What the dialogs pass after a move: the queue wait with the dialogs' own bit beside it.
inline constexpr int kWaitAfterMove = kWaitQueued | 4;
} // namespace machine
// With machine::kWaitQueued set: waits until the machine has executed everything queued.
int Mach_WaitPend(int flags);
// "RP": the machine's position becomes the current position.
int Mach_ReadPosition();
// Origin return of all axes; the stored position becomes the origin.
int Mach_ReturnOrigin();
// Origin return of one axis (0 all, 1 X, 2 Y, 3 Z), as the calibration program does it.
int Mach_ReturnAxisOrigin(int axis);
// The machine takes the state's work origin (P1ABS) as its own: nothing to send on the seeds'
// machines; a controller that keeps its own work offset is given it. After a refusal (told)
// the state's origin is the machine's again.
int Mach_TakeWorkOrigin();

// Head up to level (0 fully, 1 the intermediate level); mode non-zero: the head is taken as
// standing at the cut level first.
int Mach_HeadUp(int level, int mode);
// Head down to level (1 intermediate, 2 cut level, 3 tool change height); mode 1 takes the
// head as up first, mode 2 as standing at level 1.
int Mach_HeadDown(int level, int mode);
// Z level 1 for the camera's focus (on 1) or back to the stored one (on 0): 0 sent, 1 not
// possible on this machine or without a camera height.
int Mach_SetCameraLevel(int on);
int Mach_SetCutDepth(double depth);
int Mach_SendZLevels();
// The depths below the top (mm) of Z level 1 and of the cut level that the line's settings
// give, as Mach_SendZLevels sends them before the Z soft limit.
namespace machine {
struct TZDepths {
    double LevelOne = 0;
    double Cut = 0;
};
} // namespace machine
machine::TZDepths Mach_NominalZDepths(const machine::TProcSection& proc);
// Moves the cut level by delta mm; returns the height against the nominal cut level in mm
// (the calibration program: in steps through Mach_SetZLevelsSteps). Out: result code.
double Mach_AdjustZ(double delta, int* result = nullptr);
double Mach_SetZLevelsSteps(std::int32_t z, int* result = nullptr);
// One plunge at the current point.
int Mach_DrillOnce();
// Measures the board surface (Z in mm into z).
int Mach_DetectSurface(double& z);
// Measures the board surface as its height over where the line expects it, mm (see
// machine::TMachineSurface::SurfaceHeight).
int Mach_SurfaceHeight(double& height);
// The height over the line's board surface of a surface the seeds' check measured `depth` mm
// below the top.
double Mach_SurfaceHeightOfDepth(const machine::TProcSection& proc, double depth);
// The work's Z zeroed by the probe on the plate, where the machine has that probe.
bool Mach_ProbesZeroZ();
int Mach_ProbeZeroZ(machine::TZeroProbe& result);
// The cut level for the cuts that follow, depth mm below the top within the Z soft limit
// (nothing sent when it is the level already set); the head follows at once when it is down.
// The line's settings stay as they are: the next connection sends their levels again.
int Mach_SetCutLevel(double depth);

// Spindle on at the speed (thousands of rpm) or off; a speed outside the line's range is
// refused with message 32012 before anything is sent.
int Mach_Spindle(int on, int speed);
int Mach_SetSpindleSpeed(int speed);
// The speeds the line's SPDLLIMIT admits, thousands of rpm; none while the line sets no upper
// bound.
std::optional<mware::TSpindleUnitRange> Mach_SpindleRange();
int Mach_SetSpeed(int speed);
int Mach_SetZSpeed(int which, int speed);
int Mach_ChangeTool(int pocket);
int Mach_FeedSolder(double before, double after, int count);
int Mach_SendPM(int n);
int Mach_ToolCheckMode(int mode);
int Mach_Air(int on);
