// The head moved by hand on a GRBL controller: a jog by a step, and a jog held by the user that
// runs towards the end of the travel until it is cancelled. Every target is tested against the
// controller's travel before anything is sent.

#include "grbl/grbl_machine.h"

#include "grbl/grbl_link_texts.h"
#include "grbl/grbl_machine_words.h"
#include "machine/result_codes.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace grbl {

namespace {

// With less room than this to the end of the travel a held jog has nowhere to go, mm.
constexpr double kLeastJogRoom = 0.01;
// A held jog stops this short of the travel's end, mm: the status report's positions are
// rounded to a micrometre, and a jog whose end the controller finds beyond its travel it
// refuses whole.
constexpr double kJogEndMargin = 0.005;
// A direction's component below this is no direction along that axis.
constexpr double kNoComponent = 1e-9;

const char* const kAxisNames[] = {"X", "Y", "Z"};

// The jog feed of the line's manual operation, mm/min.
double jog_feed(const TGrblMachine& machine) {
    return machine.State().Proc.RapidSpeed;
}

// How far the head may go from the machine point along the unit direction before it leaves
// the travel (machine space from -travel to 0), and the axis whose end it meets first.
double room_along(const TAxes& at, const TAxes& travel, const TAxes& direction, int& axis) {
    double room = std::numeric_limits<double>::infinity();
    axis = 0;
    for (int i = 0; i < 3; ++i) {
        const double d = Axis(direction, i);
        if (std::fabs(d) < kNoComponent)
            continue;
        const double end = d > 0 ? 0.0 : -Axis(travel, i);
        const double along = (end - Axis(at, i)) / d;
        if (along < room) {
            room = along;
            axis = i;
        }
    }
    return std::max(room, 0.0);
}

} // namespace

int TGrblJog::Jog(const machine::TPoint& target, machine::TPoint& current) {
    if (const int refused = machine_.MayGoTo(target); refused != machine::kOk)
        return refused;
    const machine::TPoint& from = machine_.State().CurrentPos;
    TGrblLink& link = *machine_.Link();
    if (!link.Jog({target.x - from.x, target.y - from.y, 0}, jog_feed(machine_))) {
        // A jog the controller took in part must not run on behind the message.
        link.JogCancel();
        return machine_.ReportLinkFailure();
    }
    const int rested = machine_.WaitIdle();
    current = machine_.State().CurrentPos;
    return rested;
}

bool TGrblJog::RefusesTarget(const machine::TPoint& absolute) {
    // The absolute point is a machine point: counted from the state's origin, which an origin
    // procedure may have set before the controller takes it.
    const machine::TPoint& origin = machine_.State().Proc.P1ABS;
    const std::optional<std::string> refusal =
        machine_.TravelRefusal({absolute.x - origin.x, absolute.y - origin.y, machine_.HeadZ()},
                               TAxes{origin.x, origin.y, machine_.WorkOffset().Z});
    if (refusal)
        machine_.Warn(*refusal);
    return refusal.has_value();
}

int TGrblJog::JogStart(const machine::TPoint& direction) {
    if (const int gate = machine_.Ready(); gate != 0)
        return gate;
    TGrblLink& link = *machine_.Link();
    // Where the head stands now: the room to the end of the travel is measured from there.
    if (!link.Poll())
        return machine_.ReportLinkFailure();
    const TAxes along{direction.x, direction.y, 0};
    const TAxes at = link.Status().MachinePosition;
    const TAxes& travel = link.Settings().Travel;
    int axis = 0;
    const double room = room_along(at, travel, along, axis) - kJogEndMargin;
    if (room < kLeastJogRoom) {
        machine_.Warn(LinkText(TLinkText::TravelEnd, {kAxisNames[axis], Millimetres(Axis(at, axis)),
                                                      Millimetres(Axis(travel, axis))}));
        return machine::kOutOfRange;
    }
    if (!link.Jog({along.X * room, along.Y * room, 0}, jog_feed(machine_))) {
        link.JogCancel();
        return machine_.ReportLinkFailure();
    }
    jogging_ = true;
    return machine::kOk;
}

int TGrblJog::JogStop() {
    if (!jogging_)
        return machine::kOk;
    jogging_ = false;
    // After an alarm or a lost link nothing more goes out (told when it happened).
    if (const int gate = machine_.Ready(true); gate != 0)
        return gate;
    if (!machine_.Link()->JogCancel())
        return machine_.ReportLinkFailure();
    return machine_.WaitIdle(true);
}

} // namespace grbl
