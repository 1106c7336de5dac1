// The work origin the user set by hand, given to the GRBL controller: GRBL counts every work
// position from its G54 offset, so the origin of the state reaches the work only as that offset.

#include "grbl/grbl_machine.h"

#include "grbl/grbl_link_texts.h"
#include "grbl/grbl_machine_words.h"
#include "machine/result_codes.h"

#include <cmath>

namespace grbl {

namespace {

// How far the offset the controller reports back may lie from the origin it was given, mm: the
// line's thousandths and the report's thousandths each round by half of one.
constexpr double kOffsetTolerance = 0.0015;

// "G10 L2 P1 X.. Y..": G54's offset in X and Y set to the machine point itself. L2 gives the
// controller the origin as the state has it, whatever the controller takes the head's position
// to be; Z is left to the probe zero.
std::string offset_line(const machine::TPoint& origin) {
    return "G10 L2 P1 X" + Millimetres(origin.x) + " Y" + Millimetres(origin.y);
}

bool near(double a, double b) {
    return std::fabs(a - b) <= kOffsetTolerance;
}

} // namespace

int TGrblPosition::TakeWorkOrigin() {
    machine::TMachineState& s = machine_.State();
    // Told now even where the halt was told before: the user has just set an origin.
    if (machine_.Link() && machine_.Halted()) {
        machine_.KeepControllersOrigin();
        return machine_.ReportText(machine::kNotConnected, LinkText(TLinkText::Halted));
    }
    const machine::TPoint asked = s.Proc.P1ABS;
    if (const int sent = machine_.Command(offset_line(asked)); sent != machine::kOk) {
        machine_.KeepControllersOrigin();
        return sent;
    }
    // The controller took it: the report read back is its offset from now on.
    if (const int rested = machine_.WaitIdle(); rested != machine::kOk)
        return rested;
    const TAxes& offset = machine_.Link()->Status().WorkOffset;
    if (near(offset.X, asked.x) && near(offset.Y, asked.y))
        return machine::kOk;
    return machine_.ReportText(
        machine::kMachineError,
        LinkText(TLinkText::OffsetElsewhere, {Millimetres(asked.x), Millimetres(asked.y),
                                              Millimetres(offset.X), Millimetres(offset.Y)}));
}

} // namespace grbl
