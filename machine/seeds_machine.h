#pragma once

// The machines the suite was built for: they speak the seeds' command language
// (machine/machine_protocol.h) line by line through the command layer, and their type's row of
// the machine type table says what each has. One class per concern of machine_interface.h;
// TSeedsMachine holds one of each.

#include "machine/machine.h"

namespace machine {

class TSeedsConnection final : public TMachineConnection {
public:
    int Open() override;
    int Close() override;
};

class TSeedsPosition final : public TMachinePosition {
public:
    int ReadPosition() override;
    int ReturnOrigin() override;
    int ReturnAxisOrigin(int axis) override;
    int WaitPending(int flags) override;
};

class TSeedsMoves final : public TMachineMoves {
public:
    int MoveTo(const TPoint& target, TPoint& current) override;
    int MoveToAbs(const TPoint& target, const TPoint& origin, TPoint& current) override;
    int HeadUp(int level, int mode) override;
    int HeadDown(int level, int mode) override;
    int DrillOnce() override;
    int SetSpeed(int speed) override;
    int SetZSpeed(int which, int speed) override;
};

class TSeedsTools final : public TMachineTools {
public:
    int Spindle(int on, int speed) override;
    int SetSpindleSpeed(int speed) override;
    int ChangeTool(int pocket) override;
    int FeedSolder(double before, double after, int count) override;
    int SendPM(int n) override;
    int ToolCheckMode(int mode) override;
    int Air(int on) override;
};

class TSeedsSurface final : public TMachineSurface {
public:
    int SetCameraLevel(int on) override;
    int SetCutDepth(double depth) override;
    int SendZLevels() override;
    double AdjustZ(double delta, int* result) override;
    double SetZLevelsSteps(std::int32_t z, int* result) override;
    int DetectSurface(double& z) override;
    // The surface check, its depth below the top turned into the height over the line's
    // board surface; a check the machine refuses (nothing under the head) is kMachineError.
    int SurfaceHeight(double& height) override;
    int SetCutLevel(double depth) override;
};

// A hand move is a move like any other, then the wait for the machine's queue.
class TSeedsJog final : public TMachineJog {
public:
    int Jog(const TPoint& target, TPoint& current) override;
};

class TSeedsStatus final : public TMachineStatus {
public:
    explicit TSeedsStatus(const TMachine& machine) : machine_(machine) {}
    bool Connected() const override;
    bool PositionKnown() const override;

private:
    const TMachine& machine_;
};

class TSeedsMachine final : public TMachine {
public:
    explicit TSeedsMachine(const TMachinePolicy& policy = MainProgramPolicy())
        : TMachine(policy), status_(*this) {}

    TMachineConnection& Connection() override { return connection_; }
    TMachinePosition& Position() override { return position_; }
    TMachineMoves& Moves() override { return moves_; }
    TMachineTools& Tools() override { return tools_; }
    TMachineSurface& Surface() override { return surface_; }
    TMachineJog& Jog() override { return jog_; }
    const TMachineStatus& Status() const override { return status_; }

private:
    TSeedsConnection connection_;
    TSeedsPosition position_;
    TSeedsMoves moves_;
    TSeedsTools tools_;
    TSeedsSurface surface_;
    TSeedsJog jog_;
    TSeedsStatus status_;
};

} // namespace machine
