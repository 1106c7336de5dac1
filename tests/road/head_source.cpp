#include "head_source.h"

#include "road_grbl.h"
#include "road_machine.h"

namespace road {

HeadPoint HeadAtSteps(const StepPoint& steps) {
    return {MachineTrack::XOf(steps), MachineTrack::YOf(steps)};
}

HeadSource HeadOf(const RoadMachine& machine) {
    return [&machine] { return HeadAtSteps(machine.Track().Head()); };
}

HeadSource HeadOf(const RoadGrblController& controller) {
    return [&controller] {
        const std::vector<GrblMove> moves = controller.Moves();
        return moves.empty() ? HeadPoint{} : HeadPoint{moves.back().x, moves.back().y};
    };
}

} // namespace road
