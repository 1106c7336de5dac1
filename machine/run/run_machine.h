#pragma once

// The machine operations a machining run drives, as the machine link offers them: connect and
// disconnect, the head up and down to the cut level, rapid moves with the head up, cutting
// moves at the processing speed, the cut level over a height map, one drill plunge, the
// spindle, the XY speed, an automatic tool change and the soft-limit test. Positions are document
// millimetres; the link converts them to the machine's frame and steps. Every operation answers 0
// on success or a negative machine result code, which the link has already reported to the user.

#include "mware/spindle_speed.h"

#include <optional>

namespace machine_run {

class TRunMachine {
public:
    virtual ~TRunMachine() = default;

    virtual int Open() = 0;
    virtual int Close() = 0;
    // The head fully up (with the rapid speed in force afterwards).
    virtual int HeadUp() = 0;
    // The head down to the cut level (with the processing speed in force afterwards).
    virtual int HeadDown() = 0;
    virtual int SetSpeed(double mm_per_minute) = 0;
    // A rapid move of the head, which must be up.
    virtual int MoveTo(double x, double y) = 0;
    // A straight cutting move at the processing speed.
    virtual int CutTo(double x, double y) = 0;
    // The cut level for the cuts and plunges that follow: the cut depth below a surface that
    // lies `height` mm above where the machine line expects it (0: the line's own cut level),
    // the head going there at once when it is down. How a run follows the board's height map.
    virtual int SetCutLevel(double height) = 0;
    // One plunge at the current point: down to `depth` mm below the surface (the hole tool's
    // depth, over a height map below the surface SetCutLevel gave), the drill wait, up. A
    // machine whose plunge goes to the line's own cut level (the seeds': Mach_DrillOnce, the
    // level its manual dialog sets) goes there whatever the depth.
    virtual int DrillOnce(double depth) = 0;
    // Where the rapids pass and the head slows for its descent, mm over where the line expects
    // the board's surface, and whether the rapids can be raised above the up level.
    struct TRapidLevels {
        double up = 0;
        double clearance = 0;
        bool raisable = false;
    };
    virtual TRapidLevels RapidLevels() const = 0;
    // From now on every rapid, those between drill hits too, passes at least `height` mm over
    // the line's surface (a height map's highest point and the clearance); asked only where
    // RapidLevels says the machine can rise.
    virtual int RaiseRapids(double height) = 0;
    // Spindle on at the speed (thousands of rpm) or off.
    virtual int Spindle(bool on, int speed) = 0;
    // Whether the machine changes tools itself, and the change to a pocket.
    virtual bool HasAtc() const = 0;
    virtual int ChangeTool(int pocket) = 0;
    // 0 inside the soft limits (or with the test switched off), else the sides that are out.
    virtual int CheckSoftLimit(double x, double y) = 0;
    // The spindle speeds the machine accepts (thousands of rpm); none when it takes any.
    virtual std::optional<mware::TSpindleUnitRange> SpindleRange() const { return std::nullopt; }
};

} // namespace machine_run
