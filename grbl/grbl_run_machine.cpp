#include "grbl/grbl_run_machine.h"

#include "gcode/number_text.h"
#include "gcode/program_emitter.h"
#include "grbl/grbl_machine_words.h"
#include "machine/result_codes.h"
#include "machine/run/link_run_machine.h"

#include <algorithm>
#include <chrono>
#include <thread>

namespace grbl {

namespace {

// Lines queued ahead of what GRBL's buffer holds: the engine may run ahead this far before it
// waits for the controller, which keeps the buffer full without holding a whole board.
constexpr std::size_t kQueueAhead = 32;
// One round of the stream, ms.
constexpr int kStepMs = 20;
// How long a feed hold may take to bring the head to rest, in status polls.
constexpr int kHoldPolls = 500;

double seconds_of_ms(int ms) {
    return ms / 1000.0;
}

} // namespace

TGrblRunMachine::TGrblRunMachine(TGrblMachine& machine) : machine_(machine) {}

TGrblRunMachine::~TGrblRunMachine() = default;

std::string TGrblRunMachine::LineOf(const TStep& step) {
    switch (step.Kind) {
    case TStep::TKind::Rapid:
        emitter_->Rapid(step.X, step.Y, step.Z);
        break;
    case TStep::TKind::Cut:
        emitter_->Cut(step.X, step.Y, step.Z, step.Feed);
        break;
    case TStep::TKind::Spindle:
        emitter_->Line(SpindleLine(step.Speed > 0, step.Speed));
        break;
    case TStep::TKind::Dwell:
        emitter_->Line("G4 P" + gcode::NumberText(step.Seconds));
        break;
    }
    std::string line = text_.str();
    text_.str("");
    while (!line.empty() && line.back() == '\n')
        line.pop_back();
    return line;
}

int TGrblRunMachine::Add(TStep step) {
    // After a stop the run ends at the element it asks for: it goes on from there.
    if (stopped_)
        return machine::kStopped;
    if (failed_ != 0)
        return failed_;
    step.Before = head_;
    step.SpeedBefore = speed_;
    head_ = {step.X.value_or(head_.X), step.Y.value_or(head_.Y), step.Z.value_or(head_.Z)};
    if (step.Kind == TStep::TKind::Spindle)
        speed_ = step.Speed;
    const std::string line = LineOf(step);
    if (line.empty())
        return machine::kOk; // a move to where the head already is
    if (const int gate = machine_.Ready(); gate != 0)
        return failed_ = gate;
    if (!machine_.Link()->AppendStream({line}))
        return Fail();
    streamed_.push_back(step);
    pending_ = true;
    return Keep();
}

int TGrblRunMachine::Rapid(std::optional<double> x, std::optional<double> y,
                           std::optional<double> z) {
    TStep step;
    step.Kind = TStep::TKind::Rapid;
    step.X = x;
    step.Y = y;
    step.Z = z;
    return Add(step);
}

int TGrblRunMachine::Cut(std::optional<double> x, std::optional<double> y, std::optional<double> z,
                         double feed) {
    TStep step;
    step.Kind = TStep::TKind::Cut;
    step.X = x;
    step.Y = y;
    step.Z = z;
    step.Feed = feed;
    return Add(step);
}

int TGrblRunMachine::SpindleStep(int speed) {
    TStep step;
    step.Kind = TStep::TKind::Spindle;
    step.Speed = speed;
    if (const int code = Add(step); code != machine::kOk)
        return code;
    const int wait = machine_.State().Proc.SpinUpWait;
    if (wait <= 0)
        return machine::kOk;
    TStep dwell;
    dwell.Kind = TStep::TKind::Dwell;
    dwell.Seconds = seconds_of_ms(wait);
    return Add(dwell);
}

int TGrblRunMachine::Keep() {
    const TStreamer& streamer = machine_.Link()->Streamer();
    while (failed_ == 0 && !stopped_ && streamer.Total() - streamer.Sent() > kQueueAhead)
        if (const int code = Pump(kStepMs); code != machine::kOk)
            return code;
    return Result();
}

int TGrblRunMachine::Drain() {
    while (failed_ == 0 && !stopped_ && pending_)
        if (const int code = Pump(kStepMs); code != machine::kOk)
            return code;
    return Result();
}

int TGrblRunMachine::Result() const {
    return stopped_ ? static_cast<int>(machine::kStopped) : failed_;
}

int TGrblRunMachine::Pump(int wait_ms) {
    if (stop_requested_ && stop_requested_())
        return StopNow();
    switch (machine_.Link()->Step(wait_ms)) {
    case TStreamStep::Failed:
        return Fail();
    case TStreamStep::Done:
        // Every line carried out: none of them needs cutting again.
        streamed_.clear();
        pending_ = false;
        machine_.TakeStatus();
        break;
    case TStreamStep::Streaming:
        break;
    }
    return machine::kOk;
}

int TGrblRunMachine::Fail() {
    // A link lost or a controller stopped mid-stream: what it took last is not known to be
    // cut, and a run going on must cut it again rather than lose it.
    KeepUnfinishedLines();
    pending_ = false;
    // The controller may hold lines after the failed one: a reset empties it first.
    failed_ = machine_.ReportLinkFailure(true);
    return failed_;
}

void TGrblRunMachine::KeepUnfinishedLines() {
    // A line acknowledged may still wait in the planner: those and every later one are cut
    // again when the run goes on.
    const TGrblLink* link = machine_.Link();
    const std::size_t done = link ? link->Streamer().Acknowledged() : 0;
    const std::size_t first = done > kPlannerBlocks + 1 ? done - (kPlannerBlocks + 1) : 0;
    machine_.LinesToResume().assign(
        streamed_.begin() + static_cast<long>(std::min(first, streamed_.size())), streamed_.end());
    streamed_.clear();
}

int TGrblRunMachine::StopNow() {
    TGrblLink& link = *machine_.Link();
    if (!link.FeedHold())
        return Fail();
    for (int poll = 0; poll < kHoldPolls; ++poll) {
        if (!link.Poll())
            return Fail();
        // Hold:1 is the head still braking; Hold:0 (or a plain Hold) it stands.
        const TStatusReport& status = link.Status();
        if (status.State == TState::Idle || (status.State == TState::Hold && status.SubState != 1))
            break;
        std::this_thread::sleep_for(std::chrono::milliseconds(kRestPollMs));
    }
    KeepUnfinishedLines();
    pending_ = false;
    stopped_ = true;
    machine_.LeaveSafe(true);
    const int rested = machine_.WaitIdle();
    return rested != machine::kOk ? rested : static_cast<int>(machine::kStopped);
}

int TGrblRunMachine::CutResumeLines() {
    TRunSteps steps;
    steps.swap(machine_.LinesToResume());
    const bool cuts = std::any_of(steps.begin(), steps.end(),
                                  [](const TStep& s) { return s.Kind == TStep::TKind::Cut; });
    if (!cuts)
        return machine::kOk;
    const TStep& first = steps.front();
    int speed = first.SpeedBefore;
    for (const TStep& step : steps)
        speed = speed > 0 ? speed : step.SpeedBefore;
    int code = SpindleStep(speed);
    const TAxes& from = first.Before;
    if (code == machine::kOk)
        code = Rapid(std::nullopt, std::nullopt, UpZ());
    if (code == machine::kOk)
        code = Rapid(from.X, from.Y, std::nullopt);
    if (code == machine::kOk && from.Z < machine_.ClearanceZ()) {
        code = Rapid(std::nullopt, std::nullopt, machine_.ClearanceZ());
        if (code == machine::kOk)
            code = Cut(std::nullopt, std::nullopt, from.Z, machine_.ZFeed());
    } else if (code == machine::kOk) {
        code = Rapid(std::nullopt, std::nullopt, from.Z);
    }
    for (std::size_t i = 0; code == machine::kOk && i < steps.size(); ++i)
        code = Add(steps[i]);
    if (code == machine::kOk)
        code = Rapid(std::nullopt, std::nullopt, UpZ());
    if (code == machine::kOk)
        code = SpindleStep(0);
    return code == machine::kOk ? Drain() : code;
}

int TGrblRunMachine::Open() {
    if (const int opened = machine_.Connection().Open(); opened != machine::kOk)
        return opened;
    // A fresh emitter: the first lines give the modal state again (motion, axes, feed).
    text_.str("");
    emitter_ = std::make_unique<gcode::TProgramEmitter>(
        text_, gcode::DialectTraits(gcode::TDialect::Grbl));
    streamed_.clear();
    pending_ = false;
    failed_ = 0;
    stopped_ = false;
    speed_ = 0;
    feed_ = machine_.State().Proc.ProcSpeed;
    head_ = machine_.Link()->Status().WorkPosition;
    // Told once: a later run on this run machine goes on only when it is told again.
    const bool going_on = going_on_;
    going_on_ = false;
    if (!going_on)
        machine_.LinesToResume().clear();
    return machine_.LinesToResume().empty() ? machine::kOk : CutResumeLines();
}

int TGrblRunMachine::Close() {
    const int drained = Drain();
    const int closed = machine_.Connection().Close();
    emitter_.reset();
    // The rapids' level belongs to the run's height map; the next run says its own.
    rapid_z_.reset();
    return drained != machine::kOk ? drained : closed;
}

// At a path's end the head stops anyway: there the run waits until GRBL has cut the path, so
// that a stop finds the lines of one path at most in flight and the run engine sees it.
int TGrblRunMachine::HeadUp() {
    const int code = Rapid(std::nullopt, std::nullopt, UpZ());
    return code == machine::kOk ? Drain() : code;
}

int TGrblRunMachine::HeadDown() {
    return PlungeTo(CutZ());
}

// In rapid motion down to the clearance, fed only into the work.
int TGrblRunMachine::PlungeTo(double z) {
    if (head_.Z > ClearanceZ())
        if (const int code = Rapid(std::nullopt, std::nullopt, ClearanceZ()); code != machine::kOk)
            return code;
    return Cut(std::nullopt, std::nullopt, z, machine_.ZFeed());
}

int TGrblRunMachine::SetSpeed(double mm_per_minute) {
    if (mm_per_minute > 0)
        feed_ = mm_per_minute;
    return Result();
}

int TGrblRunMachine::MoveTo(double x, double y) {
    const machine::TPoint work = machine_run::TLinkRunMachine::WorkPoint(x, y);
    return Rapid(work.x, work.y, std::nullopt);
}

int TGrblRunMachine::CutTo(double x, double y) {
    const machine::TPoint work = machine_run::TLinkRunMachine::WorkPoint(x, y);
    return Cut(work.x, work.y, std::nullopt, feed_);
}

// The work Z follows the surface: a changed level reaches a head in the work at once, fed.
int TGrblRunMachine::SetCutLevel(double height) {
    if (height == cut_height_)
        return Result();
    const bool in_work = head_.Z < ClearanceZ();
    cut_height_ = height;
    if (!in_work)
        return Result();
    return Cut(std::nullopt, std::nullopt, CutZ(), machine_.ZFeed());
}

int TGrblRunMachine::DrillOnce(double depth) {
    const double bottom = depth > 0 ? cut_height_ - depth : CutZ();
    if (const int down = PlungeTo(bottom); down != machine::kOk)
        return down;
    if (const int wait = machine_.State().Proc.DrillWait; wait > 0) {
        TStep dwell;
        dwell.Kind = TStep::TKind::Dwell;
        dwell.Seconds = seconds_of_ms(wait);
        if (const int code = Add(dwell); code != machine::kOk)
            return code;
    }
    return Rapid(std::nullopt, std::nullopt, HitClearanceZ());
}

machine_run::TRunMachine::TRapidLevels TGrblRunMachine::RapidLevels() const {
    return {UpZ(), machine_.ClearanceZ(), true};
}

int TGrblRunMachine::RaiseRapids(double height) {
    rapid_z_ = height;
    return machine::kOk;
}

// Off waits until GRBL has carried everything out: a tool change or the run's end follows.
int TGrblRunMachine::Spindle(bool on, int speed) {
    if (on)
        return SpindleStep(speed);
    const int code = SpindleStep(0);
    return code == machine::kOk ? Drain() : code;
}

int TGrblRunMachine::ChangeTool(int pocket) {
    if (const int drained = Drain(); drained != machine::kOk)
        return drained;
    return machine_.Tools().ChangeTool(pocket);
}

int TGrblRunMachine::CheckSoftLimit(double x, double y) {
    const machine::TPoint work = machine_run::TLinkRunMachine::WorkPoint(x, y);
    int sides = 0;
    for (const double z : {UpZ(), CutZ()})
        if (const std::optional<int> axis = machine_.AxisOutsideTravel({work.x, work.y, z}))
            sides |= 1 << *axis;
    return sides;
}

} // namespace grbl
