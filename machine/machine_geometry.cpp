#include "machine/machine_geometry.h"

#include "machine/machine_operations.h"
#include "machine/machine_policy.h"
#include "machine/machine_types.h"
#include "usrcl/math/pi.h"

#include <cmath>
#include <limits>

namespace {

using usrcl::math::kPi;
constexpr double kDegree = kPi / 180.0;

machine::TMachineState& state() {
    return machine::MachineState();
}

std::int32_t steps_of(double mm, double resolution) {
    return static_cast<std::int32_t>(std::lround(mm / resolution));
}

bool fits_in_steps(double mm, double resolution) {
    const double steps = std::round(mm / resolution);
    return steps >= std::numeric_limits<std::int32_t>::min() &&
           steps <= std::numeric_limits<std::int32_t>::max();
}

// The side bits of the point against a box, with a margin of 0.9 step; Tarsis's build
// answers a signed axis code instead, testing X below, Y above, X above, Y below in turn.
int side_bits(const machine::TPoint& p, const machine::TPoint& low, const machine::TPoint& high) {
    const double mx = 0.9 * state().Proc.XResolt, my = 0.9 * state().Proc.YResolt;
    const bool x_low = p.x<low.x - mx, x_high = p.x> high.x + mx;
    const bool y_high = p.y > high.y + my, y_low = p.y < low.y - my;
    if (machine::MachinePolicy().SignedLimitCodes) {
        if (x_low)
            return -1;
        if (y_high)
            return -2;
        if (x_high)
            return 1;
        return y_low ? 2 : 0;
    }
    return (x_low ? 1 : 0) | (x_high ? 2 : 0) | (y_high ? 4 : 0) | (y_low ? 8 : 0);
}

bool box_set(const machine::TPoint& low, const machine::TPoint& high) {
    return low.x != 0 || low.y != 0 || high.x != 0 || high.y != 0;
}

// The point as axes at CorrectCross degrees carry it.
machine::TPoint skewed(const machine::TPoint& p) {
    const machine::TProcSection& proc = state().Proc;
    if (proc.CrossMethod)
        return {CosDeg(90 - proc.CorrectCross) * p.x, SinDeg(90 - proc.CorrectCross) * p.x + p.y};
    return {CosDeg(proc.CorrectCross) * p.y + p.x, SinDeg(proc.CorrectCross) * p.y};
}

bool two_point_origin() {
    return state().Proc.Home != 0;
}

} // namespace

double SinDeg(double degrees) {
    return std::sin(degrees * kDegree);
}

double CosDeg(double degrees) {
    return std::cos(degrees * kDegree);
}

double Atan2Deg(double dy, double dx) {
    if (dx == 0 && dy == 0)
        return 0;
    const double a = std::atan2(dy, dx) / kDegree;
    return a < 0 ? a + 360.0 : a;
}

void RotatePointDeg(const machine::TPoint& centre, const machine::TPoint& point,
                    machine::TPoint& out, double degrees) {
    const double c = CosDeg(degrees), s = SinDeg(degrees);
    const double dx = point.x - centre.x, dy = point.y - centre.y;
    out = {centre.x + c * dx - s * dy, centre.y + s * dx + c * dy};
}

machine::TStepPoint Mach_MmToSteps(const machine::TPoint& mm) {
    return {steps_of(mm.x, state().Proc.XResolt), steps_of(mm.y, state().Proc.YResolt)};
}

bool Mach_FitsInSteps(const machine::TPoint& mm) {
    return fits_in_steps(mm.x, state().Proc.XResolt) && fits_in_steps(mm.y, state().Proc.YResolt);
}

machine::TPoint Mach_StepsToMm(const machine::TStepPoint& steps) {
    return {steps.x * state().Proc.XResolt, steps.y * state().Proc.YResolt};
}

std::int32_t Mach_ZMmToSteps(double mm) {
    return steps_of(mm, state().Proc.ZResolt);
}

double Mach_ZStepsToMm(std::int32_t steps) {
    return steps * state().Proc.ZResolt;
}

machine::TPoint Mach_ToCadAxes(const machine::TPoint& point) {
    return {point.x, -point.y};
}

void Mach_GetCurrentPos(machine::TPoint& out) {
    const machine::TStepPos& s = state().StepPos;
    out = Mach_ToCadAxes(Mach_StepsToMm({s.x, s.y}));
}

void Mach_SetCurrentPos(const machine::TPoint& point) {
    state().CurrentPos = point;
}

void Mach_ApplyCorrection(const machine::TPoint& point, machine::TPoint& out) {
    machine::TPoint turned;
    RotatePointDeg(state().P1, point, turned, state().Proc.CorrectDeg);
    out = skewed(turned);
}

int Mach_CalcRotationFromP2(const machine::TPoint& nominal, const machine::TPoint& measured) {
    machine::TProcSection& proc = state().Proc;
    const double old_deg = proc.CorrectDeg, old_cross = proc.CorrectCross;
    proc.CorrectDeg = 0;
    proc.CorrectCross = 90;
    auto fail = [&] {
        proc.CorrectDeg = old_deg;
        proc.CorrectCross = old_cross;
        return 0;
    };
    if (std::fabs(nominal.x) < 1e-6 || std::fabs(nominal.y) < 1e-6)
        return fail();
    const double nominal2 = nominal.x * nominal.x + nominal.y * nominal.y;
    const double measured2 = measured.x * measured.x + measured.y * measured.y;
    if (std::fabs(std::sqrt(nominal2) - std::sqrt(measured2)) >= 1e-6) {
        const double c = (nominal2 - measured2) / (2 * nominal.x * nominal.y);
        if (std::fabs(c) > 1)
            return fail();
        proc.CorrectCross = 180 - std::acos(c) / kDegree;
    }
    const machine::TPoint nominal_skewed = skewed(nominal);
    proc.CorrectDeg =
        Atan2Deg(measured.y, measured.x) - Atan2Deg(nominal_skewed.y, nominal_skewed.x);
    return 1;
}

int Mach_CheckMachineLimit(const machine::TPoint& absolute) {
    const mware::TSoftLimits& limits = state().SoftLimits();
    if (!limits.SLimitFlag || !box_set(limits.MSLimit0, limits.MSLimit1))
        return 0;
    return side_bits(absolute, limits.MSLimit0, limits.MSLimit1);
}

int Mach_CheckTravel(const machine::TPoint& absolute) {
    const machine::TMachineTypeRow* row = machine::FindMachineType(state().Proc.Type);
    if (!row)
        return 0;
    // From the origin the axes reach right and towards the user: CAD x up, CAD y down.
    return side_bits(absolute, {0, -row->TravelY}, {row->TravelX, 0});
}

int Mach_CheckSoftLimit(const machine::TPoint& absolute) {
    const mware::TSoftLimits& limits = state().SoftLimits();
    if (!limits.SLimitFlag)
        return 0;
    return side_bits(absolute, limits.SLimit0, limits.SLimit1);
}

void Mach_CalcWorkOffset(int side) {
    machine::TMachineState& s = state();
    const machine::TProcSection& proc = s.Proc;
    const machine::TPoint& origin = proc.P1ABS;
    auto relative = [&](const machine::TPoint& p) {
        return machine::TPoint{p.x - origin.x, p.y - origin.y};
    };
    s.P0 = relative(proc.P0ABS);
    s.P1 = {0, 0};
    s.P3 = relative(s.Settings().Run.P3);
    s.P4 = relative(proc.P4ABS);
    // On the bottom side of a board aligned by two holes, CAD x runs from the other hole.
    s.WorkShift.From = {0, 0};
    s.WorkShift.To =
        side == 1 && two_point_origin() ? machine::TPoint{proc.P2.x, 0} : machine::TPoint{0, 0};
}

namespace {

// The board turned over: the origin at the other reference hole for the two-point methods, the
// rotation mirrored. Twice is none.
void turn_board(machine::TProcSection& proc, int side) {
    if (two_point_origin()) {
        proc.P1ABS = {proc.P1ABS.x + proc.P2.x, proc.P1ABS.y + proc.P2.y};
        proc.P2 = {-proc.P2.x, -proc.P2.y};
    }
    proc.CorrectDeg = -proc.CorrectDeg;
    proc.CurTB = side;
}

} // namespace

int Mach_ChangeSide(int side) {
    machine::TProcSection& proc = state().Proc;
    const int before = proc.CurTB;
    if (side != before) {
        turn_board(proc, side);
        // An origin that moved to the other hole reaches a machine that keeps its own; one it
        // refuses (told, the origin the machine's again) leaves the board as it lay.
        if (const int taken = two_point_origin() ? Mach_TakeWorkOrigin() : 0; taken != 0) {
            const machine::TPoint kept = proc.P1ABS;
            turn_board(proc, before);
            proc.P1ABS = kept;
            Mach_CalcWorkOffset(before);
            return taken;
        }
    }
    Mach_CalcWorkOffset(side);
    return 0;
}

void Mach_OtherSidePoints(int side, machine::TPoint& p1, machine::TPoint& p2) {
    const machine::TProcSection& proc = state().Proc;
    p1 = proc.P1ABS;
    p2 = {proc.P1ABS.x + proc.P2.x, proc.P1ABS.y + proc.P2.y};
    if (side != proc.CurTB && two_point_origin())
        std::swap(p1, p2);
}
