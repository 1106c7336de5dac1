#pragma once

// A GRBL 1.1 controller as a machine of the suite (machine/machine.h): the machine interface's
// concerns over the GRBL link (grbl/grbl_link.h) on a serial port. Positions are millimetres
// in GRBL's work coordinates (G54), which are the suite's positions relative to the work
// origin; the work origin itself (P1ABS of the machine state) is GRBL's work offset in machine
// coordinates. The head's levels are work Z heights: the safe height above the work's zero, the
// clearance of level 1 above it and the cut depth below it.
//
// Every failure is told to the user with GRBL's own text (error:N, ALARM:N in the user's
// language) and returns a negative result code (machine/result_codes.h). After an alarm or a
// lost link nothing is sent any more but the safe state (spindle off, head up) where the link
// still lives, until the machine is opened again.

#include "grbl/grbl_link.h"
#include "grbl/grbl_run_step.h"
#include "machine/machine.h"

#include <memory>
#include <optional>
#include <string>

namespace grbl {

// The machine line's settings of a GRBL controller.
struct TGrblLineSettings {
    std::string Port; // the serial port's path (/dev/serial/by-id/..., a pseudo-terminal)
    int Baud = 115200;
    // The head fully up, work Z mm above the work's zero.
    double SafeHeight = 5.0;
    // How far below the current point a surface probe searches, mm, and its feed, mm/min.
    double ProbeDepth = 10.0;
    double ProbeFeed = 60.0;
    // The work Z a height map's probe starts from and rises back to, mm.
    double ProbeLift = 2.0;
    // The thickness of the plate the probe of the work's Z zero touches, mm: the work Z at the
    // contact.
    double ProbePlate = 0.0;
    // The link's waits.
    TLinkTiming Timing;
};

class TGrblMachine;

class TGrblConnection final : public machine::TMachineConnection {
public:
    explicit TGrblConnection(TGrblMachine& machine) : machine_(machine) {}
    // The port, the welcome and "$$"; "$H" where homing is on, else "$X" out of the alarm
    // state; then spindle off, head up, the position read.
    int Open() override;
    // Spindle off, head up, the link closed.
    int Close() override;

private:
    TGrblMachine& machine_;
};

class TGrblPosition final : public machine::TMachinePosition {
public:
    explicit TGrblPosition(TGrblMachine& machine) : machine_(machine) {}
    // The status report's work position becomes the current position.
    int ReadPosition() override;
    // A rapid to the work origin with the head up first.
    int ReturnOrigin() override;
    int ReturnAxisOrigin(int axis) override;
    // With kWaitQueued: until GRBL is Idle with its planner empty.
    int WaitPending(int flags) override;
    // GRBL's G54 work offset in X and Y made the state's work origin: "G10 L2 P1 X.. Y.." with
    // the origin itself, the ok, then the status read back. A refusal (error:N, an alarm, a lost
    // link) or an offset the controller reports otherwise is told in GRBL's words; the state's
    // origin is then the controller's. Z stays as the probe zero set it.
    int TakeWorkOrigin() override;

private:
    TGrblMachine& machine_;
};

class TGrblMoves final : public machine::TMachineMoves {
public:
    explicit TGrblMoves(TGrblMachine& machine) : machine_(machine) {}
    // G0 in work mm; a target outside the travel is refused before anything is sent.
    int MoveTo(const machine::TPoint& target, machine::TPoint& current) override;
    int MoveToAbs(const machine::TPoint& target, const machine::TPoint& origin,
                  machine::TPoint& current) override;
    // Level 0 the safe height, 1 the clearance over the work; down: 1 the clearance, 2 the cut
    // depth, 3 the tool-change height (the safe height).
    int HeadUp(int level, int mode) override;
    int HeadDown(int level, int mode) override;
    // A plunge to the cut depth at the Z feed (G1) and back up to the clearance (G0).
    int DrillOnce() override;
    // The feed of cutting moves and of the head's plunges, mm/min.
    int SetSpeed(int speed) override;
    int SetZSpeed(int which, int speed) override;

private:
    TGrblMachine& machine_;
};

class TGrblTools final : public machine::TMachineTools {
public:
    explicit TGrblTools(TGrblMachine& machine) : machine_(machine) {}
    // M3 S<rpm> or M5; speeds in thousands of rpm.
    int Spindle(int on, int speed) override;
    int SetSpindleSpeed(int speed) override;
    // Without a tool changer: tells the user the tool is changed by hand and fails.
    int ChangeTool(int pocket) override;
    // Not on a GRBL machine: told and failed.
    int FeedSolder(double before, double after, int count) override;
    int SendPM(int n) override;
    int ToolCheckMode(int mode) override;
    // M8 (flood coolant output) or M9.
    int Air(int on) override;

private:
    TGrblMachine& machine_;
};

class TGrblSurface final : public machine::TMachineSurface {
public:
    explicit TGrblSurface(TGrblMachine& machine) : machine_(machine) {}
    // Level 1 becomes the line's camera height (CMRHEIGHT, work Z mm above the work's zero)
    // while on, the clearance again when off; nothing is sent (the head goes there with its
    // next move to level 1). 1 (not possible) on a line without a camera height.
    int SetCameraLevel(int on) override;
    // The cut depth below the work's zero, mm.
    int SetCutDepth(double depth) override;
    int SendZLevels() override;
    // Moves the work's Z zero by delta mm (positive: deeper); the height against the nominal
    // cut level.
    double AdjustZ(double delta, int* result) override;
    double SetZLevelsSteps(std::int32_t z, int* result) override;
    // G38.2 down from the current point by the probing depth; the touched work Z.
    int DetectSurface(double& z) override;
    // From the probe's lift height down: the touched work Z is the height over the work's
    // zero, where the line expects the surface. A probe that touches nothing (GRBL's ALARM:5)
    // is told in GRBL's words and answers kMachineError.
    int SurfaceHeight(double& height) override;
    // The probe input zeroes the work's Z: G38.2 down by the probing depth onto the plate,
    // "G10 L20 P1 Z<plate>" at the contact, the head up to the safe height. A probe that
    // touched nothing (ALARM:5) or touched before it moved (ALARM:4) is told in GRBL's words;
    // the controller is unlocked and the head goes up where it can, and nothing else changes.
    bool ProbesZeroZ() const override { return true; }
    int ProbeZeroZ(machine::TZeroProbe& result) override;

private:
    TGrblMachine& machine_;
    double z_shift_ = 0; // the work's Z zero moved by AdjustZ, mm
    // The last probe ran its whole search without contact (GRBL's ALARM:5).
    bool probe_missed_ = false;
};

class TGrblJog final : public machine::TMachineJog {
public:
    explicit TGrblJog(TGrblMachine& machine) : machine_(machine) {}
    // "$J=G91 ..." by the difference, then Idle; a failed jog is cancelled (0x85).
    int Jog(const machine::TPoint& target, machine::TPoint& current) override;
    // The controller's travel in its own machine space (from -travel to 0 on each axis, where
    // soft limits are on): the test every move of the GRBL machine makes before it is sent.
    bool RefusesTarget(const machine::TPoint& absolute) override;
    // A jog held by the user: "$J=G91 ..." from where the head stands to the end of the
    // travel of "$130-$132" along the direction at the jog feed; stopped by the jog cancel
    // (0x85), the wait for Idle and the position read back. A head already at the end is
    // told and nothing is sent.
    bool JogsContinuously() const override { return true; }
    int JogStart(const machine::TPoint& direction) override;
    int JogStop() override;

private:
    TGrblMachine& machine_;
    bool jogging_ = false; // a held jog was started and not yet cancelled
};

class TGrblStatus final : public machine::TMachineStatus {
public:
    explicit TGrblStatus(const TGrblMachine& machine) : machine_(machine) {}
    bool Connected() const override;
    bool PositionKnown() const override;
    // From the $$ of the last connection (the lower of X's and Y's for the XY axes).
    std::optional<machine::TMotionLimits> ReportedMotionLimits() const override;

private:
    const TGrblMachine& machine_;
};

class TGrblMachine final : public machine::TMachine {
public:
    explicit TGrblMachine(TGrblLineSettings settings,
                          const machine::TMachinePolicy& policy = machine::MainProgramPolicy());
    ~TGrblMachine() override;

    machine::TMachineConnection& Connection() override { return connection_; }
    machine::TMachinePosition& Position() override { return position_; }
    machine::TMachineMoves& Moves() override { return moves_; }
    machine::TMachineTools& Tools() override { return tools_; }
    machine::TMachineSurface& Surface() override { return surface_; }
    machine::TMachineJog& Jog() override { return jog_; }
    const machine::TMachineStatus& Status() const override { return status_; }

    // The link while connected, else null.
    TGrblLink* Link() { return link_.get(); }
    const TGrblLink* Link() const { return link_.get(); }
    const TGrblLineSettings& LineSettings() const { return settings_; }
    // The controller's $$ as the last connection read it; none before the first.
    const std::optional<TGrblSettings>& KnownSettings() const { return known_settings_; }

    // What the concerns and the run machine share.
    //
    // Opens the port and connects the link (the welcome, "$$"); 0 or the reported failure.
    int ConnectLink();
    // Closes the port; the link is gone.
    void DropLink();
    // 0 when a command may go out: connected, not halted by an alarm or a lost link, and the
    // machine layer's gate open (which the safe state passes, as it does for every machine);
    // else the refusal (reported where it is news).
    int Ready(bool safe_state = false);
    // Whether the line brings the machine into its safe state: spindle off, head fully up.
    bool IsSafeStateLine(const std::string& line) const;
    // Sends one line and waits for its ok; a failure is reported and returned.
    int Command(const std::string& line, int timeout_ms = 0);
    // Reports the link's last failure (GRBL's text) and returns its result code. Where the
    // link still lives the safe state goes out first (after a reset when reset_first says the
    // controller may hold lines of a stream); an alarm or a lost link halts the machine.
    int ReportLinkFailure(bool reset_first = false);
    // Reports a probe that failed. GRBL's alarms of a probe that touched nothing (ALARM:5) or
    // touched before it moved (ALARM:4) leave the controller's position as it was: after the
    // reset, "$X" and the head up, the machine goes on (the position read again). Any other
    // failure as ReportLinkFailure.
    int ReportProbeFailure();
    // Reports a text of this machine (not the link's) with its result code and returns it.
    int ReportText(int code, const std::string& text);
    // 0 when the work point (mm) lies within the travel of "$130-$132" (only where soft limits
    // are on, "$20=1"), else the refusal, reported with the travel, before anything is sent.
    int CheckTravel(const TAxes& work);
    // The axis (0 X, 1 Y, 2 Z) on which the work point lies outside the travel, none inside it.
    // Between connections the settings and the work offset of the last one hold.
    // `origin`: the work offset the point is counted from where it is not yet the controller's
    // (an origin set by hand before the controller takes it).
    std::optional<int> AxisOutsideTravel(const TAxes& work,
                                         const std::optional<TAxes>& origin = std::nullopt) const;
    // The refusal of a work point outside the travel (the axis, the target and the travel),
    // none inside it.
    std::optional<std::string>
    TravelRefusal(const TAxes& work, const std::optional<TAxes>& origin = std::nullopt) const;
    // 0 when the head may go to the XY target at its height: the gate open and the target
    // inside the travel (else the refusal, reported).
    int MayGoTo(const machine::TPoint& target);
    // The controller's work offset (machine mm) as the last status report had it.
    const TAxes& WorkOffset() const { return known_offset_; }
    // The head's work Z as the last status report had it.
    double HeadZ() const { return link_ ? link_->Status().WorkPosition.Z : 0; }
    // A warning of this machine that changes nothing of the link's state (a target refused
    // before anything was sent).
    void Warn(const std::string& text);
    // Until GRBL is Idle with its planner empty; the status report taken into the state.
    // safe_state: the wait after the safe state, which passes the gate.
    int WaitIdle(bool safe_state = false);
    // Head up (G0 to the safe height) and, outside a manual operation, spindle off, where the
    // link still answers; after an alarm, a feed hold or with reset_first, first a reset and
    // (in alarm) "$X", so that the controller takes them and runs nothing it held.
    void LeaveSafe(bool reset_first = false);
    // The status report's positions into the machine state.
    void TakeStatus();
    // The state's work origin back to the controller's work offset as the last status report
    // had it, the head where it stands (its work position moved by the difference).
    void KeepControllersOrigin();
    bool Halted() const { return halted_; }
    // The work Z heights of the head's levels.
    double SafeZ() const { return settings_.SafeHeight; }
    // Level 1: the clearance over the work, or the camera's height while the camera level is
    // on.
    double ClearanceZ() const;
    void SetCameraHeightOn(bool on) { camera_height_on_ = on; }
    double CutZ() const;
    // The feeds in force, mm/min.
    double Feed() const { return feed_; }
    double ZFeed() const { return z_feed_; }
    void SetFeed(double feed) { feed_ = feed; }
    void SetZFeed(double feed) { z_feed_ = feed; }
    // The lines of a run that a stop left undone, for a run going on from there.
    TRunSteps& LinesToResume() { return lines_to_resume_; }
    const TRunSteps& LinesToResume() const { return lines_to_resume_; }

private:
    TGrblLineSettings settings_;
    std::unique_ptr<machine::TTransport> transport_;
    std::unique_ptr<TGrblLink> link_;
    bool halted_ = false;
    bool camera_height_on_ = false;
    // The settings and the work offset as the last connection had them.
    std::optional<TGrblSettings> known_settings_;
    TAxes known_offset_;
    double feed_ = 300;
    double z_feed_ = 60;
    TRunSteps lines_to_resume_;

    TGrblConnection connection_;
    TGrblPosition position_;
    TGrblMoves moves_;
    TGrblTools tools_;
    TGrblSurface surface_;
    TGrblJog jog_;
    TGrblStatus status_;
};

} // namespace grbl
