#include "grbl/grbl_machine.h"

#include "machine/result_codes.h"

namespace grbl {

TGrblMachine::TGrblMachine(TGrblLineSettings settings, const machine::TMachinePolicy& policy)
    : machine::TMachine(policy), settings_(std::move(settings)), connection_(*this),
      position_(*this), moves_(*this), tools_(*this), surface_(*this), jog_(*this),
      status_(*this) {}

TGrblMachine::~TGrblMachine() = default;

bool TGrblStatus::Connected() const {
    return machine_.Link() != nullptr;
}

bool TGrblStatus::PositionKnown() const {
    return false;
}

int TGrblConnection::Open() {
    return machine::kNotConnected;
}

int TGrblConnection::Close() {
    return machine::kNotConnected;
}

int TGrblPosition::ReadPosition() {
    return machine::kNotConnected;
}

int TGrblPosition::ReturnOrigin() {
    return machine::kNotConnected;
}

int TGrblPosition::ReturnAxisOrigin(int /*axis*/) {
    return machine::kNotConnected;
}

int TGrblPosition::WaitPending(int /*flags*/) {
    return machine::kNotConnected;
}

int TGrblMoves::MoveTo(const machine::TPoint& /*target*/, machine::TPoint& /*current*/) {
    return machine::kNotConnected;
}

int TGrblMoves::MoveToAbs(const machine::TPoint& /*target*/, const machine::TPoint& /*origin*/,
                  machine::TPoint& /*current*/) {
    return machine::kNotConnected;
}

int TGrblMoves::HeadUp(int /*level*/, int /*mode*/) {
    return machine::kNotConnected;
}

int TGrblMoves::HeadDown(int /*level*/, int /*mode*/) {
    return machine::kNotConnected;
}

int TGrblMoves::DrillOnce() {
    return machine::kNotConnected;
}

int TGrblMoves::SetSpeed(int /*speed*/) {
    return machine::kNotConnected;
}

int TGrblMoves::SetZSpeed(int /*which*/, int /*speed*/) {
    return machine::kNotConnected;
}

int TGrblTools::Spindle(int /*on*/, int /*speed*/) {
    return machine::kNotConnected;
}

int TGrblTools::SetSpindleSpeed(int /*speed*/) {
    return machine::kNotConnected;
}

int TGrblTools::ChangeTool(int /*pocket*/) {
    return machine::kNotConnected;
}

int TGrblTools::FeedSolder(double /*before*/, double /*after*/, int /*count*/) {
    return machine::kNotConnected;
}

int TGrblTools::SendPM(int /*n*/) {
    return machine::kNotConnected;
}

int TGrblTools::ToolCheckMode(int /*mode*/) {
    return machine::kNotConnected;
}

int TGrblTools::Air(int /*on*/) {
    return machine::kNotConnected;
}

int TGrblSurface::SetCameraLevel(int /*on*/) {
    return machine::kNotConnected;
}

int TGrblSurface::SetCutDepth(double /*depth*/) {
    return machine::kNotConnected;
}

int TGrblSurface::SendZLevels() {
    return machine::kNotConnected;
}

double TGrblSurface::AdjustZ(double /*delta*/, int* result) {
    if (result)
        *result = machine::kNotConnected;
    return 0;
}

double TGrblSurface::SetZLevelsSteps(std::int32_t /*z*/, int* result) {
    if (result)
        *result = machine::kNotConnected;
    return 0;
}

int TGrblSurface::DetectSurface(double& /*z*/) {
    return machine::kNotConnected;
}

int TGrblJog::Jog(const machine::TPoint& /*target*/, machine::TPoint& /*current*/) {
    return machine::kNotConnected;
}

} // namespace grbl
