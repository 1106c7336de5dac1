// The GRBL machine's shared ground: the link's life, the command gate, reporting failures with
// GRBL's text, the travel test, the wait for rest and the safe state.

#include "grbl/grbl_machine.h"

#include "grbl/grbl_link_texts.h"
#include "grbl/grbl_machine_words.h"
#include "machine/comm_link.h"
#include "machine/machine_trace.h"
#include "machine/result_codes.h"
#include "machine/serial_transport.h"
#include "platform/user_services.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <thread>

namespace grbl {

namespace {

// The result code of each way the link fails.
const struct {
    TLinkFailure failure;
    int code;
} kFailureCodes[] = {
    {TLinkFailure::Lost, machine::kLinkLost},
    {TLinkFailure::Silent, machine::kNoReply},
    {TLinkFailure::NoWelcome, machine::kBadReply},
    {TLinkFailure::Garbled, machine::kBadReply},
    {TLinkFailure::Refused, machine::kMachineError},
    {TLinkFailure::Alarm, machine::kEmergencyStop},
    {TLinkFailure::TooLong, machine::kTooLong},
    {TLinkFailure::Unsendable, machine::kNotOneLine},
};

int code_of(TLinkFailure failure) {
    for (const auto& entry : kFailureCodes)
        if (entry.failure == failure)
            return entry.code;
    return machine::kMachineError;
}

// After these the controller takes nothing but the safe state until it is connected again.
bool halts(TLinkFailure failure) {
    return failure == TLinkFailure::Lost || failure == TLinkFailure::Alarm ||
           failure == TLinkFailure::Silent;
}

const char* const kAxisNames[] = {"X", "Y", "Z"};

// GRBL's alarms of a failed probe: the probe touching before the cycle, and no contact within
// the distance.
constexpr int kProbeNotReadyAlarm = 4;
constexpr int kProbeMissAlarm = 5;

} // namespace

TGrblMachine::TGrblMachine(TGrblLineSettings settings, const machine::TMachinePolicy& policy)
    : machine::TMachine(policy), settings_(std::move(settings)), connection_(*this),
      position_(*this), moves_(*this), tools_(*this), surface_(*this), jog_(*this), status_(*this) {
}

TGrblMachine::~TGrblMachine() = default;

int TGrblMachine::ConnectLink() {
    DropLink();
    transport_ = std::make_unique<machine::TSerialTransport>(
        machine::TSerialSettings{settings_.Port, settings_.Baud, "8N1"});
    if (transport_->Open() != machine::kOk) {
        const std::string text =
            LinkText(TLinkText::CannotOpen, {settings_.Port, transport_->ErrorText()});
        transport_.reset();
        return ReportText(machine::kPortFailed, text);
    }
    link_ = std::make_unique<TGrblLink>(*transport_, settings_.Timing);
    halted_ = false;
    if (!link_->Connect()) {
        const int code = ReportLinkFailure();
        DropLink();
        return code;
    }
    TakeStatus();
    return machine::kOk;
}

void TGrblMachine::DropLink() {
    link_.reset();
    if (transport_)
        transport_->Close();
    transport_.reset();
    State().PositionValid = false;
}

int TGrblMachine::Ready(bool safe_state) {
    if (!link_)
        return ReportText(machine::kNotConnected, LinkText(TLinkText::NotConnected));
    if (halted_)
        return machine::kNotConnected; // told when it halted
    return safe_state ? static_cast<int>(machine::kOk) : machine::CommandGate();
}

bool TGrblMachine::IsSafeStateLine(const std::string& line) const {
    return line == SpindleLine(false, 0) || line == SafeHeightLine(settings_.SafeHeight);
}

int TGrblMachine::Command(const std::string& line, int timeout_ms) {
    if (const int gate = Ready(IsSafeStateLine(line)); gate != 0)
        return gate;
    return link_->Command(line, timeout_ms) ? machine::kOk : ReportLinkFailure();
}

int TGrblMachine::ReportText(int code, const std::string& text) {
    Comm().CommError = true;
    State().PositionValid = false;
    machine::Trace("Comm Error(" + std::to_string(code) + ") " + text);
    platform::user_services().message_box(text, "QX Path",
                                          platform::MB_OK | platform::MB_ICONERROR);
    return code;
}

int TGrblMachine::ReportLinkFailure(bool reset_first) {
    if (!link_)
        return ReportText(machine::kNotConnected, LinkText(TLinkText::NotConnected));
    const TLinkFailure failure = link_->Failure();
    const std::string text = link_->LastError();
    // The message waits for the user: the tool must not wait in the work meanwhile.
    LeaveSafe(reset_first);
    if (halts(failure))
        halted_ = true;
    return ReportText(code_of(failure), text);
}

int TGrblMachine::ReportProbeFailure() {
    const std::optional<int> alarm = link_ ? link_->LastAlarm() : std::nullopt;
    const bool probe_alarm = alarm && (*alarm == kProbeNotReadyAlarm || *alarm == kProbeMissAlarm);
    if (!link_ || link_->Failure() != TLinkFailure::Alarm || !probe_alarm)
        return ReportLinkFailure();
    const std::string text = link_->LastError();
    LeaveSafe();
    // The unlock or the lift may have lost the link: then nothing more goes out.
    if (halts(link_->Failure()))
        halted_ = true;
    const int code = ReportText(machine::kMachineError, text);
    // The head at rest where the lift took it, its position known again.
    if (!halted_)
        WaitIdle(true);
    return code;
}

std::optional<int> TGrblMachine::AxisOutsideTravel(const TAxes& work,
                                                   const std::optional<TAxes>& origin) const {
    if (!known_settings_ || !known_settings_->SoftLimits)
        return std::nullopt;
    const TAxes target = work + origin.value_or(known_offset_);
    for (int i = 0; i < 3; ++i) {
        const double at = Axis(target, i);
        if (at > kTravelTolerance || at < -Axis(known_settings_->Travel, i) - kTravelTolerance)
            return i;
    }
    return std::nullopt;
}

std::optional<std::string> TGrblMachine::TravelRefusal(const TAxes& work,
                                                       const std::optional<TAxes>& origin) const {
    const std::optional<int> axis = AxisOutsideTravel(work, origin);
    if (!axis)
        return std::nullopt;
    const int i = *axis;
    return LinkText(TLinkText::OutsideTravel,
                    {kAxisNames[i], Millimetres(Axis(work, i)),
                     Millimetres(Axis(work + origin.value_or(known_offset_), i)),
                     Millimetres(Axis(known_settings_->Travel, i))});
}

int TGrblMachine::CheckTravel(const TAxes& work) {
    const std::optional<std::string> refusal = TravelRefusal(work);
    return refusal ? ReportText(machine::kOutOfRange, *refusal) : static_cast<int>(machine::kOk);
}

int TGrblMachine::MayGoTo(const machine::TPoint& target) {
    if (const int gate = Ready(); gate != 0)
        return gate;
    return CheckTravel({target.x, target.y, HeadZ()});
}

void TGrblMachine::Warn(const std::string& text) {
    platform::user_services().message_box(text, "QX Path",
                                          platform::MB_OK | platform::MB_ICONWARNING);
}

int TGrblMachine::WaitIdle(bool safe_state) {
    if (const int gate = Ready(safe_state); gate != 0)
        return gate;
    // GRBL reports Idle only once its planner has run empty and the head stands.
    const int polls = settings_.Timing.Homing / std::max(settings_.Timing.PollInterval, 1);
    for (int poll = 0; poll <= polls; ++poll) {
        if (!link_->Poll())
            return ReportLinkFailure();
        const TState state = link_->Status().State;
        if (state == TState::Idle) {
            TakeStatus();
            return machine::kOk;
        }
        if (state == TState::Alarm)
            return ReportText(machine::kEmergencyStop, LinkText(TLinkText::Halted));
        std::this_thread::sleep_for(std::chrono::milliseconds(kRestPollMs));
    }
    return ReportText(machine::kNoReply, LinkText(TLinkText::Silent, {settings_.Port}));
}

void TGrblMachine::LeaveSafe(bool reset_first) {
    if (!link_ || link_->Failure() == TLinkFailure::Lost)
        return;
    const TState state = link_->Status().State;
    // A controller in alarm takes no G-code, and one holding its feed would run the lines it
    // holds once it goes on: a reset (which stops the spindle too) empties it, "$X" unlocks it.
    if (reset_first || link_->Failure() == TLinkFailure::Alarm || state == TState::Alarm ||
        state == TState::Hold) {
        if (!link_->Reset() || !link_->Poll())
            return;
        if (link_->Status().State == TState::Alarm && !link_->Unlock())
            return;
    }
    // Outside a manual operation the user has not taken the machine over: the spindle stops.
    if (!Comm().ManualOperation && link_->Command(SpindleLine(false, 0)))
        State().SpindleOn = false;
    if (link_->Command(SafeHeightLine(settings_.SafeHeight)))
        State().HeadState = 0;
}

void TGrblMachine::TakeStatus() {
    if (!link_)
        return;
    const TStatusReport& status = link_->Status();
    known_settings_ = link_->Settings();
    known_offset_ = status.WorkOffset;
    machine::TMachineState& s = State();
    s.CurrentPos = {status.WorkPosition.X, status.WorkPosition.Y};
    s.Proc.P1ABS = {status.WorkOffset.X, status.WorkOffset.Y};
    s.StepPos = {static_cast<std::int32_t>(std::lround(status.MachinePosition.X / s.Proc.XResolt)),
                 static_cast<std::int32_t>(std::lround(status.MachinePosition.Y / s.Proc.YResolt)),
                 static_cast<std::int32_t>(std::lround(status.MachinePosition.Z / s.Proc.ZResolt))};
    s.PositionValid = true;
}

void TGrblMachine::KeepControllersOrigin() {
    machine::TMachineState& s = State();
    const machine::TPoint origin{known_offset_.X, known_offset_.Y};
    s.CurrentPos = {s.CurrentPos.x + s.Proc.P1ABS.x - origin.x,
                    s.CurrentPos.y + s.Proc.P1ABS.y - origin.y};
    s.Proc.P1ABS = origin;
}

double TGrblMachine::ClearanceZ() const {
    return camera_height_on_ ? State().Proc.CMRHEIGHT : State().Proc.ZposInf[1];
}

double TGrblMachine::CutZ() const {
    return -State().Proc.CutDepth;
}

bool TGrblStatus::Connected() const {
    return machine_.Link() != nullptr && !machine_.Halted();
}

bool TGrblStatus::PositionKnown() const {
    return Connected() && machine_.State().PositionValid;
}

std::optional<machine::TMotionLimits> TGrblStatus::ReportedMotionLimits() const {
    const std::optional<TGrblSettings>& settings = machine_.KnownSettings();
    if (!settings)
        return std::nullopt;
    return machine::TMotionLimits{std::min(settings->MaxRate.X, settings->MaxRate.Y),
                                  settings->MaxRate.Z,
                                  std::min(settings->Acceleration.X, settings->Acceleration.Y),
                                  settings->Acceleration.Z};
}

} // namespace grbl
