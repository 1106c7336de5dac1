#pragma once

// What the suite asks of a machine, one small interface per concern. A kind of machine (the
// seeds' command language today, machine/seeds_machine.h) implements each of them; the
// Mach_ operations (machine/machine_operations.h) are thin calls on the current machine's.
// Positions are millimetres in the CAD axes relative to the work origin unless a line says
// otherwise; every operation returns 0 on success or the negative result code it has already
// reported.

#include "machine/machine_state.h"
#include "machine/machine_types.h"
#include "machine/result_codes.h"
#include "mware/spindle_speed.h"

#include <cstdint>
#include <optional>

namespace machine {

// Connecting to the machine and letting it go.
class TMachineConnection {
public:
    virtual ~TMachineConnection() = default;
    // Connects and brings the machine into its safe state (head up, spindle off) with the
    // line's settings sent and its position read.
    virtual int Open() = 0;
    // Head up, spindle off, link closed.
    virtual int Close() = 0;
};

// The machine's state and position: reading it, the origin returns, waiting for the queue.
class TMachinePosition {
public:
    virtual ~TMachinePosition() = default;
    virtual int ReadPosition() = 0;
    virtual int ReturnOrigin() = 0;
    // 0 all axes, 1 X, 2 Y, 3 Z.
    virtual int ReturnAxisOrigin(int axis) = 0;
    // With the flag value kWaitQueued set: until the machine has carried out what it was sent.
    virtual int WaitPending(int flags) = 0;
    // The machine takes the state's work origin (Proc.P1ABS, absolute mm) as its own, after an
    // origin procedure or a side change moved it. A machine whose moves carry the origin (the
    // seeds' machines: every position they are sent is counted from it) has nothing to send.
    // A machine that keeps its own origin and refuses the new one has told the user why; the
    // state's origin is then the machine's again, the head's absolute position kept.
    virtual int TakeWorkOrigin() { return kOk; }
};

// Moves of the head in XY and between its Z levels, and the speeds they run at.
class TMachineMoves {
public:
    virtual ~TMachineMoves() = default;
    virtual int MoveTo(const TPoint& target, TPoint& current) = 0;
    virtual int MoveToAbs(const TPoint& target, const TPoint& origin, TPoint& current) = 0;
    virtual int HeadUp(int level, int mode) = 0;
    virtual int HeadDown(int level, int mode) = 0;
    virtual int DrillOnce() = 0;
    virtual int SetSpeed(int speed) = 0;
    virtual int SetZSpeed(int which, int speed) = 0;
};

// The spindle, the tools and the machine's other outputs.
class TMachineTools {
public:
    virtual ~TMachineTools() = default;
    // Speeds in thousands of rpm.
    virtual int Spindle(int on, int speed) = 0;
    virtual int SetSpindleSpeed(int speed) = 0;
    virtual int ChangeTool(int pocket) = 0;
    virtual int FeedSolder(double before, double after, int count) = 0;
    virtual int SendPM(int n) = 0;
    virtual int ToolCheckMode(int mode) = 0;
    virtual int Air(int on) = 0;
};

// What the probe of the work's Z zero found: the contact in the machine's Z and the work Z it
// was given there (the plate's thickness), mm.
struct TZeroProbe {
    double ContactMachineZ = 0;
    double WorkZ = 0;
};

// The Z levels over the board and the probe of its surface.
class TMachineSurface {
public:
    virtual ~TMachineSurface() = default;
    virtual int SetCameraLevel(int on) = 0;
    virtual int SetCutDepth(double depth) = 0;
    virtual int SendZLevels() = 0;
    // Both return the height against the nominal cut level in mm; result: the result code.
    virtual double AdjustZ(double delta, int* result) = 0;
    virtual double SetZLevelsSteps(std::int32_t z, int* result) = 0;
    // The board's surface under the head, mm, in the machine's own measure.
    virtual int DetectSurface(double& z) = 0;
    // The board's surface under the head as its height over where the machine line expects
    // it, mm (0 on a board as the line says, positive where it is higher): one measure for
    // every kind of machine, the one a height map holds and SetCutLevel's caller follows.
    // kMachineError when the probe finds nothing under the head.
    virtual int SurfaceHeight(double& height) {
        (void)height;
        return kMachineError;
    }
    // Whether the machine zeroes the work's Z with a probe on a plate laid on the work.
    virtual bool ProbesZeroZ() const { return false; }
    // Probes down onto the plate, makes the contact the work's Z at the plate's thickness and
    // lifts the head to the safe height; the contact and the work Z it was given in result. A
    // machine without the probe refuses it.
    virtual int ProbeZeroZ(TZeroProbe& result) {
        (void)result;
        return kMachineError;
    }
    // The cut level (mm below the top) for the cuts that follow, the head going there at once
    // when it stands at the cut level: how a cut follows a height map. A machine whose head
    // cannot change its level during a cut refuses it.
    virtual int SetCutLevel(double depth) {
        (void)depth;
        return kMachineError;
    }
};

// A move the user makes by hand: to the target, and the machine done with it before the
// dialog shows the new position.
class TMachineJog {
public:
    virtual ~TMachineJog() = default;
    virtual int Jog(const TPoint& target, TPoint& current) = 0;
    // Whether the machine cannot reach the absolute point (the work origin P1ABS plus a
    // position, mm) by hand: then the user has been told why and nothing was sent. The one
    // test of a move by hand, so that the dialog and the machine never disagree. By default the
    // machine limits of the soft-limit settings and the machine type's travel (message 32030).
    virtual bool RefusesTarget(const TPoint& absolute);
    // Whether the machine jogs for as long as the user holds a key or a button: JogStart sets
    // off towards the end of the travel along the direction (a unit vector in the CAD axes),
    // JogStop cancels it, waits for rest and reads the position back. A machine without such a
    // jog refuses both.
    virtual bool JogsContinuously() const { return false; }
    virtual int JogStart(const TPoint& direction) {
        (void)direction;
        return kMachineError;
    }
    virtual int JogStop() { return kMachineError; }
};

// What a dialog may show of the machine without asking it anything.
class TMachineStatus {
public:
    virtual ~TMachineStatus() = default;
    // The link to the machine is open.
    virtual bool Connected() const = 0;
    // The head's position is known for sure (no failure since it was read or moved to).
    virtual bool PositionKnown() const = 0;
    // The speeds and accelerations the machine itself reported, where it reports them; none:
    // its type's row holds them.
    virtual std::optional<TMotionLimits> ReportedMotionLimits() const { return std::nullopt; }
};

} // namespace machine
