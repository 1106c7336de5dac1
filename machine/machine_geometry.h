#pragma once

// The machine layer's arithmetic: millimetres and steps, the CAD and machine axes, angles in
// degrees, the rotation and axis-skew corrections of the work and the limit tests.

#include "machine/machine_state.h"

// Maths in degrees. Atan2Deg gives 0 .. 360, 0 when both are 0.
double SinDeg(double degrees);
double CosDeg(double degrees);
double Atan2Deg(double dy, double dx);
void RotatePointDeg(const machine::TPoint& centre, const machine::TPoint& point,
                    machine::TPoint& out, double degrees);

// XY in mm to steps by the X and Y resolutions (half away from zero) and back; Z by the Z
// resolution. No axis change: callers pass points in the axes they want counted.
machine::TStepPoint Mach_MmToSteps(const machine::TPoint& mm);
// Whether the point's step counts fit the machine's 32-bit counters (Mach_MmToSteps would
// wrap them otherwise).
bool Mach_FitsInSteps(const machine::TPoint& mm);
machine::TPoint Mach_StepsToMm(const machine::TStepPoint& steps);
std::int32_t Mach_ZMmToSteps(double mm);
double Mach_ZStepsToMm(std::int32_t steps);
// A copy with Y negated (CAD axes to machine axes and back).
machine::TPoint Mach_ToCadAxes(const machine::TPoint& point);

// The stored step position in mm, Y negated (an absolute CAD point).
void Mach_GetCurrentPos(machine::TPoint& out);
// Stores a CAD point (relative to the work origin) as the head position.
void Mach_SetCurrentPos(const machine::TPoint& point);

// Turns the point by CorrectDeg about P1, then applies the axis skew CorrectCross.
void Mach_ApplyCorrection(const machine::TPoint& point, machine::TPoint& out);
// The rotation and skew that take the nominal P2 to the measured one (both relative to P1):
// 1, or 0 with the corrections as they were when no skew explains the measurement.
int Mach_CalcRotationFromP2(const machine::TPoint& nominal, const machine::TPoint& measured);

// Side bits of an absolute point against the machine's travel range and the soft limits
// (see machine/limit_bits.h for the codes of each build); 0 inside or while the tests are off.
int Mach_CheckMachineLimit(const machine::TPoint& absolute);
// The same side bits against the travel of the machine type (machine/machine_types.h), which
// holds whatever the soft limits say: 0 inside, and for a type without a row.
int Mach_CheckTravel(const machine::TPoint& absolute);
int Mach_CheckSoftLimit(const machine::TPoint& absolute);

// The CAD-to-machine offset and the absolute positions derived from the relative ones, for
// the side (0 top, 1 bottom) and the origin method.
void Mach_CalcWorkOffset(int side);
// Turns the board over to the side: the work origin moves to the other reference point for
// the two-point origin methods (and the machine takes it, Mach_TakeWorkOrigin), the rotation
// correction changes sign, CurTB records it. 0, or the machine's refusal (told) with the board
// on the side it was.
int Mach_ChangeSide(int side);
// P1 and P2 as absolute machine positions on the side, for tests before the board is turned.
void Mach_OtherSidePoints(int side, machine::TPoint& p1, machine::TPoint& p2);
