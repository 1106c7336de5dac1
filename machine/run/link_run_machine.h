#pragma once

// The machining run's machine over the machine link: the run's operations as the Mach_*
// operations of the connected machine line. Document millimetres are taken as relative to the
// work origin; the side's work shift and the rotation and skew corrections of the alignment
// turn them into the machine's frame before the link counts them in steps.

#include "machine/machine_state.h"
#include "machine/machine_types.h"
#include "machine/run/run_machine.h"
#include "mware/process_time.h"

namespace machine_run {

class TLinkRunMachine : public TRunMachine {
public:
    int Open() override;
    int Close() override;
    int HeadUp() override;
    int HeadDown() override;
    int SetSpeed(double mm_per_minute) override;
    int MoveTo(double x, double y) override;
    int CutTo(double x, double y) override;
    int SetCutLevel(double height) override;
    // The plunge to the line's cut level (the level the manual dialog sets), as the seeds'
    // machines drill.
    int DrillOnce(double depth) override;
    // The head's top over the line's surface; the head can go no higher.
    TRapidLevels RapidLevels() const override;
    int RaiseRapids(double height) override;
    int Spindle(bool on, int speed) override;
    bool HasAtc() const override;
    int ChangeTool(int pocket) override;
    int CheckSoftLimit(double x, double y) override;
    std::optional<mware::TSpindleUnitRange> SpindleRange() const override;

    // A document point in the machine's frame relative to the work origin.
    static machine::TPoint WorkPoint(double x, double y);

private:
    machine::TPoint current_;
};

// The estimate's machine values as the machine line has them: the base set with the line's
// rapid speed and, for a type of the machine type table, the type's accelerations and fastest
// speeds, the head's travel between its top and the cut level at the line's Z speeds and Z
// levels, the line's waits, the tool changer's cycle (none where the user changes the tools)
// and what connecting and ending take: the figures the machine's clock counts with. A line of
// no known type keeps the base's head and spindle times and adds the waits on top. The base's
// other values and its process types stay as they are. A fresh set each time, so that the
// waits are never counted twice.
// The speeds and accelerations are the type's row's, or those the machine reported when given.
mware::TToolParamSet MachineTiming(const machine::TProcSection& proc,
                                   mware::TToolParamSet base = {},
                                   const std::optional<machine::TMotionLimits>& reported = {});

// MachineTiming of the current machine's line as it is now, with what the machine reported of
// its speeds and accelerations (a GRBL controller's $$): what the estimate and the tool paths'
// times take.
mware::TToolParamSet CurrentLineTiming();

} // namespace machine_run
