/*
 * Lifts the head, moves it over a point and asks the machine for the surface height there; each
 * step runs only when the one before returned 0.
 */
#include "machine/run/link_surface_probe.h"

#include "machine/machine_operations.h"
#include "machine/result_codes.h"
#include "machine/run/link_run_machine.h"
#include "machine/run/run_fault.h"

namespace machine_run {

int TLinkSurfaceProbe::Open() {
    const int opened = Mach_Open();
    if (opened == 0)
        current_ = machine::MachineState().CurrentPos;
    return opened;
}

int TLinkSurfaceProbe::Close() {
    Mach_HeadUp(0, 0);
    return Mach_Close();
}

mware::probe_result TLinkSurfaceProbe::ProbeAt(double x, double y, int& code) {
    mware::probe_result result;
    code = Mach_HeadUp(0, 0);
    if (code == 0)
        code = Mach_MoveTo(TLinkRunMachine::WorkPoint(x, y), current_);
    if (code == 0) {
        code = Mach_SurfaceHeight(result.z);
        // The machine refuses the check where it finds nothing under the head.
        if (code == machine::kMachineError) {
            // Only kMachineError from the height check counts as no surface; the same code from
            // the lift or the move is a failure. The code is cleared so that the caller sees an
            // answer.
            result.kind = mware::probe_result_kind::no_surface;
            code = 0;
            return result;
        }
    }
    if (code != 0) {
        result.kind = mware::probe_result_kind::failed;
        result.reason = RunFaultText(RunFaultOf(code));
    }
    return result;
}

} // namespace machine_run
