#include "camera_link/hole_finding.h"

#include "camera_link/snapshot_client.h"

#include "machine/machine_messages.h"
#include "machine/machine_operations.h"
#include "platform/user_services.h"

#include <algorithm>
#include <cmath>

namespace camera_link {
namespace {

constexpr int kFactorOutOfRange = 35300;
constexpr int kNoHole = 35301;
constexpr double kLeastLearningChange = 0.05; // mm
constexpr double kLowestFactor = 0.6, kHighestFactor = 1.5;

void show(int number) {
    machine::ShowNumbered(number, {}, "QX Path", platform::MB_OK);
}

// One run of the loop: the factor it started with goes back on every failure.
class HolePasses {
public:
    HolePasses(const HoleFindingOptions& options, const HoleFindingHooks& hooks)
        : options_(options), hooks_(hooks), saved_(CameraMoveFactor), k_(CameraMoveFactor) {}

    int Run() {
        for (int pass = 1; pass <= options_.MaxPasses; ++pass) {
            const int result = Pass(pass);
            if (result != kGoOn)
                return result;
        }
        return Fail(kNoHole);
    }

private:
    static constexpr int kGoOn = 1;

    int Fail(int message) {
        if (message)
            show(message);
        CameraMoveFactor = saved_;
        return -1;
    }

    int Pass(int pass) {
        RequestSnapshot();
        snapshot_pause(snapshot_settings().SNAP_SHOT_PROCESS_WAIT);
        SnapshotResult answer;
        if (!ReadSnapshotResult(answer)) // it has shown 35302
            return Fail(0);
        const double scale = answer.Scale();
        const bool use_target = options_.KeepTargetDiameter && pass > 1;
        const std::optional<ellipse1_t> hole =
            PickEllipse(use_target, answer.ellipses, target_diameter_, scale);
        if (!hole)
            return Fail(kNoHole);
        const machine::TPoint previous = offset_;
        offset_ = {hole->x * scale, hole->y * scale};

        const machine::TMachineState& s = machine::MachineState();
        const double tolerance = std::max(s.Proc.XResolt, scale);
        if (std::fabs(offset_.x * k_) <= tolerance && std::fabs(offset_.y * k_) <= tolerance) {
            if (hooks_.Centred)
                hooks_.Centred(hole->minDiameter * scale * k_, hole->maxDiameter * scale * k_, k_);
            return 0;
        }
        if (pass == 1)
            target_diameter_ = (hole->maxDiameter + hole->minDiameter) / 2 * scale;
        if (pass == 2 && !Learn(previous))
            return Fail(kFactorOutOfRange);
        return Move();
    }

    // The factor from the axis on which the hole moved most between the first two passes:
    // how far the head was sent against how far the hole went.
    bool Learn(const machine::TPoint& previous) {
        const double change_x = std::fabs(offset_.x - previous.x);
        const double change_y = std::fabs(offset_.y - previous.y);
        const bool on_x = change_x >= change_y;
        const double measured = on_x ? change_x : change_y;
        const double expected = std::fabs((on_x ? previous.x : previous.y) * k_);
        if (measured < kLeastLearningChange)
            return true;
        k_ = expected / measured;
        CameraMoveFactor = k_;
        return k_ >= kLowestFactor && k_ <= kHighestFactor;
    }

    int Move() {
        machine::TMachineState& s = machine::MachineState();
        // The picture's y runs downwards, the CAD y upwards.
        const machine::TPoint target{s.CurrentPos.x + offset_.x * k_,
                                     s.CurrentPos.y - offset_.y * k_};
        if (options_.TestLimits && hooks_.RefusedByLimit &&
            hooks_.RefusedByLimit({s.Proc.P1ABS.x + target.x, s.Proc.P1ABS.y + target.y}))
            return Fail(kNoHole);
        if (Mach_MoveTo(target, s.CurrentPos) == 0)
            Mach_WaitPend(machine::kWaitAfterMove);
        snapshot_pause(snapshot_settings().AUTO_SNAP_SHOT_WAIT_MS);
        if (options_.TestLimits && hooks_.ShowPosition)
            hooks_.ShowPosition();
        return kGoOn;
    }

    const HoleFindingOptions& options_;
    const HoleFindingHooks& hooks_;
    const double saved_;
    double k_;
    double target_diameter_ = 0;
    machine::TPoint offset_;
};

} // namespace

int FindHole(const HoleFindingOptions& options, const HoleFindingHooks& hooks) {
    return HolePasses(options, hooks).Run();
}

} // namespace camera_link
