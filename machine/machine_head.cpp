/*
 * Holds the board's Z levels in steps and moves the head between them. Heights in mm are counted
 * down from the top, so a larger value lies deeper; they become steps, pass the Z soft limit where
 * one is applied, and go out through send_level, while go_to_level sends the head to a level by
 * its number. The state ties both halves together: ZLevel holds the work levels and HeadState the
 * level the head stands at, from which HeadUp and HeadDown decide whether to move at all.
 * DrillOnce and the surface probe are built from those two moves.
 */
#include "machine/seeds_machine.h"

#include "machine/machine_operations.h"
#include "machine/machine_types.h"

#include "machine/command_reporting.h"
#include "machine/machine_geometry.h"
#include "machine/machine_messages.h"
#include "machine/machine_protocol.h"
#include "machine/operation_helpers.h"
#include "machine/result_codes.h"

#include <algorithm>
#include <cerrno>
#include <limits>

using namespace machine;
using namespace machine::operation;

namespace {

int go_to_level(int level) {
    return Cmd_Execute(CommandText(protocol::kZLevel, level));
}

int send_level(int level, std::int32_t steps) {
    return Cmd_Execute(CommandText(protocol::kSetZLevel, level, steps));
}

// The nominal board surface and cut level for a depth, mm below the top.
double surface_mm(const TProcSection& p) {
    // With ZposInf[0] at 60, BoardT 1.6 and SuteAtu 2 the surface lies 56.4 mm below the top; a
    // CutDepth of 0.2 then puts the cut level at 56.6.
    return p.ZposInf[0] - (p.BoardT + p.SuteAtu);
}

double surface_mm() {
    return surface_mm(state().Proc);
}

double cut_level_mm(double depth) {
    return surface_mm() + depth;
}

double level_one_mm(const TProcSection& p) {
    // ZposInf[1] is a clearance above the surface: 5 over a surface at 56.4 gives 51.4. A
    // clearance larger than the surface depth stops at the top instead of going negative.
    return std::max(0.0, surface_mm(p) - p.ZposInf[1]);
}

// The camera's Z level 1 in steps, held within the Z soft limit.
std::int32_t camera_level() {
    const TProcSection& p = state().Proc;
    const std::int32_t level = Mach_ZMmToSteps(p.ZposInf[0] - (p.CMRHEIGHT + p.BoardT + p.SuteAtu));
    return WithinZSoftLimit(level, state().SoftLimits().ZSLimit / 2);
}

bool camera_level_possible() {
    return HasCameraLevel(state().Proc.Type) && state().Proc.CMRHEIGHT > 0;
}

// Sets level 2 (and level 1 beside it) to z steps within the Z soft limit and sends both;
// returns the height against the nominal cut level in mm.
double set_levels(std::int32_t z, int* result) {
    // Normally both levels become z. With a limit of 10000, z 8000 gives 8000 for both, while z
    // 12000 gives 10000 for level 2 and 5000 for level 1.
    TMachineState& s = state();
    const std::int32_t limit = s.SoftLimits().ZSLimit;
    const std::int32_t two = WithinZSoftLimit(z, limit);
    const std::int32_t one = two == z ? z : limit / 2;
    int sent = without_command_layer();
    if (talks()) {
        sent = send_level(2, two);
        if (sent == kOk)
            sent = send_level(1, one);
    }
    // The stored levels change only after both were accepted, so the height returned after a
    // refusal is that of the levels stored before.
    if (sent == kOk) {
        s.ZLevel[2] = two;
        s.ZLevel[1] = one;
    }
    if (result)
        *result = sent;
    return Mach_ZStepsToMm(s.ZLevel[2]) - cut_level_mm(s.Proc.CutDepth);
}

} // namespace

// A mode other than 0 takes the head as standing at level 2, whatever HeadState says. Types
// without a level 1 go to the top instead.
int TSeedsMoves::HeadUp(int level, int mode) {
    if (!talks())
        return without_command_layer();
    TMachineState& s = state();
    const std::int16_t before = s.HeadState;
    const std::int16_t from = mode != 0 ? 2 : before;
    if (!MachineTypeRow(s.Proc.Type).LevelOne && level == 1)
        level = 0;
    // Nothing is sent when the head is already at or above the level asked for: HeadUp(1, 0) from
    // level 1 returns at once. Level 0 is exempt and is sent even when HeadState is 0.
    if (level != 0 && level >= from) {
        s.HeadState = from;
        return 0;
    }
    // The wait applies only when leaving the cut level. HeadState and the rapid speed follow once
    // the move and the wait have succeeded.
    int result = go_to_level(level);
    if (result == kOk && from == 2)
        result = dwell(s.Proc.UpWait);
    if (result != kOk)
        return result;
    s.HeadState = static_cast<std::int16_t>(level);
    return Mach_SetSpeed(s.Proc.RapidSpeed);
}

// Mode 1 takes the head as standing at the top and mode 2 at level 1; other modes trust HeadState.
// A head already at the level or deeper is not moved.
int TSeedsMoves::HeadDown(int level, int mode) {
    if (!talks())
        return without_command_layer();
    TMachineState& s = state();
    const std::int16_t from = mode == 1 ? 0 : mode == 2 ? 1 : s.HeadState;
    if ((!MachineTypeRow(s.Proc.Type).LevelOne && level == 1) || from >= level) {
        s.HeadState = from;
        return 0;
    }
    int result = kOk;
    // Types with a camera level go from the top to the cut level by way of level 1, as two
    // commands.
    if (from == 0 && level == 2 && HasCameraLevel(s.Proc.Type))
        result = go_to_level(1);
    if (result == kOk)
        result = go_to_level(level);
    if (result == kOk && level == 2)
        result = dwell(s.Proc.DownWait);
    if (result != kOk)
        return result;
    s.HeadState = static_cast<std::int16_t>(level);
    return Mach_SetSpeed(level == 2 ? s.Proc.ProcSpeed : s.Proc.RapidSpeed);
}

// Level 1 is lent to the camera. ZLevel[1] is left alone when the camera level is sent, because
// switching off sends that stored value again. The 1 for a machine without a usable camera level
// is not one of the negative result codes.
int TSeedsSurface::SetCameraLevel(int on) {
    if (!camera_level_possible())
        return 1;
    return send_level(1, on ? camera_level() : state().ZLevel[1]);
}

// The depth is counted from the nominal surface, unlike SetCutLevel's, which is counted from the
// top. A level beyond the soft limit is replaced by the limit itself.
int TSeedsSurface::SetCutDepth(double depth) {
    TMachineState& s = state();
    s.Proc.CutDepth = depth;
    const std::int32_t level =
        WithinZSoftLimit(Mach_ZMmToSteps(cut_level_mm(depth)), s.SoftLimits().ZSLimit);
    const int sent = talks() ? send_level(2, level) : without_command_layer();
    if (sent == kOk)
        s.ZLevel[2] = level;
    return sent;
}

int TSeedsSurface::SendZLevels() {
    TMachineState& s = state();
    const TProcSection& p = s.Proc;
    const std::int32_t limit = s.SoftLimits().ZSLimit;
    std::array<std::int32_t, kZLevels> levels{};
    levels[2] = WithinZSoftLimit(Mach_ZMmToSteps(cut_level_mm(p.CutDepth)), limit);
    levels[1] = WithinZSoftLimit(Mach_ZMmToSteps(level_one_mm(p)), limit / 2);
    // The indices are shifted by one: level 3 takes ZposInf[2], as ZposInf[0] and ZposInf[1]
    // already went into levels 1 and 2.
    for (int n = 3; n < kZLevels; ++n)
        levels[n] = Mach_ZMmToSteps(p.ZposInf[n - 1]);
    s.ZLevel = levels;
    if (!talks())
        return without_command_layer();
    // While the camera is in use the machine gets the camera level as level 1, but ZLevel[1] keeps
    // the work level for SetCameraLevel(0).
    const bool camera = (s.CAMERAON || s.CameraRun) && camera_level_possible();
    for (int n = 1; n < kZLevels; ++n) {
        const int sent = send_level(n, n == 1 && camera ? camera_level() : levels[n]);
        if (sent != kOk)
            return sent;
    }
    return 0;
}

machine::TZDepths Mach_NominalZDepths(const TProcSection& proc) {
    return {level_one_mm(proc), surface_mm(proc) + proc.CutDepth};
}

double Mach_SurfaceHeightOfDepth(const TProcSection& proc, double depth) {
    return surface_mm(proc) - depth;
}

// The level is set, then the head is sent to it: a changed level takes effect with the next
// "P" on these machines, whatever the head does meanwhile.
int TSeedsSurface::SetCutLevel(double depth) {
    if (!talks())
        return without_command_layer();
    TMachineState& s = state();
    const std::int32_t level = WithinZSoftLimit(Mach_ZMmToSteps(depth), s.SoftLimits().ZSLimit);
    // An unchanged step count sends nothing, which spares the machine commands when a height map
    // varies by less than a step.
    if (level == s.ZLevel[2])
        return kOk;
    int result = send_level(2, level);
    if (result == kOk)
        s.ZLevel[2] = level;
    if (result == kOk && s.HeadState == 2)
        result = go_to_level(2);
    return result;
}

double TSeedsSurface::AdjustZ(double delta, int* result) {
    const TMachineState& s = state();
    // The change counts from the stored level 2 and stops at the top: 10 mm with a delta of -12
    // gives 0.
    const double two = std::max(0.0, Mach_ZStepsToMm(s.ZLevel[2]) + delta);
    return set_levels(Mach_ZMmToSteps(two), result);
}

double TSeedsSurface::SetZLevelsSteps(std::int32_t z, int* result) {
    return set_levels(z, result);
}

// From above, the head waits DownWait inside Mach_HeadDown and DrillWait on top of it. The lift to
// the top follows only when both steps succeeded.
int TSeedsMoves::DrillOnce() {
    if (!talks())
        return without_command_layer();
    int result = Mach_HeadDown(2, 0);
    if (result == kOk)
        result = dwell(state().Proc.DrillWait);
    return result == kOk ? Mach_HeadUp(0, 0) : result;
}

// Probes from level 1 and lifts the head before z is written, so z keeps its old value on any
// failure.
int TSeedsSurface::DetectSurface(double& z) {
    if (!talks())
        return without_command_layer();
    int result = Mach_HeadDown(1, 0);
    std::int32_t steps = 0;
    if (result == kOk) {
        result = Gated([&] {
            std::string reply;
            const int exchanged =
                Exchange(protocol::kSurface, reply, CommState().Timeouts.WaitPendingMs);
            if (exchanged != kOk)
                return exchanged;
            // A usable reply is 'Z' followed by a number, so "Z5120" gives 5120 steps. 'R' with
            // something after it is the machine's error, and a lone letter is a bad reply.
            if (reply.size() < 2 || reply[0] != 'Z')
                return static_cast<int>(reply.size() > 1 && reply[0] == 'R' ? kMachineError
                                                                            : kBadReply);
            char* end = nullptr;
            errno = 0;
            // Read wider than a step count so that the range can be tested before narrowing; end
            // still at the start means no digits followed the 'Z'.
            const long long read = std::strtoll(reply.c_str() + 1, &end, 10);
            if (end == reply.c_str() + 1)
                return static_cast<int>(kMissingValue);
            // The first value counts; one that no step count can be would wrap into a wrong Z.
            if (errno == ERANGE || read < std::numeric_limits<std::int32_t>::min() ||
                read > std::numeric_limits<std::int32_t>::max())
                return static_cast<int>(kBadReply);
            steps = static_cast<std::int32_t>(read);
            return static_cast<int>(kOk);
        });
    }
    if (result == kOk)
        result = Mach_HeadUp(0, 0);
    if (result == kOk)
        z = Mach_ZStepsToMm(steps);
    return result;
}

int TSeedsSurface::SurfaceHeight(double& height) {
    double depth = 0;
    const int result = DetectSurface(depth);
    if (result == kOk)
        height = Mach_SurfaceHeightOfDepth(state().Proc, depth);
    return result;
}
