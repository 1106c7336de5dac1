#pragma once

// The machining run's machine on a GRBL controller: the run's operations become G-code lines
// (written by the G-code emitter, gcode/program_emitter.h) that are streamed by character
// counting, so that GRBL's receive buffer stays full and its planner fed; an operation returns
// as soon as its lines are queued, never after a line and its wait. A failure GRBL reports
// (error:N, ALARM:N) or a lost link is the result of the next operation, reported with GRBL's
// text; the spindle is then stopped and the head lifted where the link still answers.
//
// The spindle stopping (before a tool change, at the run's end) and the head's lift at the end
// wait until GRBL has carried out everything, so that the tool-change form and the manual
// dialog find the machine at rest. Without a tool changer the run engine's tool-change form
// asks the user (HasAtc is false).
//
// A stop (the stop check answering true while lines stream): feed hold, then a soft reset,
// "$X", spindle off and the head up, and every operation after it answers the stop (1), so
// that the run ends at the element it asks for. The lines GRBL may not have carried out are
// kept; the next run on this machine (the run going on from where it stopped) connects anew,
// sends the state again (millimetres, absolute, spindle, feed) and cuts those lines again
// before the rest, so that no element is lost (some are cut twice, at the same depth).
//
// Document points become work points as the seeds' run machine turns them (the side's shift
// and the alignment's corrections of the current machine's state): the GRBL machine is the
// program's current machine (machine::UseMachine) while it runs.

#include "grbl/grbl_machine.h"
#include "grbl/grbl_run_step.h"
#include "machine/run/run_machine.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace gcode {
class TProgramEmitter;
}

namespace grbl {

class TGrblRunMachine final : public machine_run::TRunMachine {
public:
    explicit TGrblRunMachine(TGrblMachine& machine);
    ~TGrblRunMachine() override;

    int Open() override;
    int Close() override;
    int HeadUp() override;
    int HeadDown() override;
    int SetSpeed(double mm_per_minute) override;
    int MoveTo(double x, double y) override;
    int CutTo(double x, double y) override;
    int SetCutLevel(double height) override;
    // G1 down to the depth below the surface (the line's cut depth where none is given), the
    // drill wait, G0 back to the clearance.
    int DrillOnce(double depth) override;
    // The safe height and the line's clearance over the work's zero; a controller's head
    // rises further where its travel allows (CheckSoftLimit tests the raised level).
    TRapidLevels RapidLevels() const override;
    int RaiseRapids(double height) override;
    int Spindle(bool on, int speed) override;
    bool HasAtc() const override { return false; }
    int ChangeTool(int pocket) override;
    int CheckSoftLimit(double x, double y) override;

    // Asked while lines stream: true stops the machine at once (feed hold, reset, head up).
    // The run engine's own stop check then ends the run at its next element.
    void SetStopCheck(std::function<bool()> stop_requested) {
        stop_requested_ = std::move(stop_requested);
    }
    // Whether this run goes on from where the last one on the machine stopped: the lines that
    // stop left are cut first. Without it they are forgotten when the run connects, so that
    // they are never cut where a different run begins.
    void SetGoingOn(bool going_on) { going_on_ = going_on; }
    // Whether a stop left lines that a run going on cuts first.
    bool HasLinesToResume() const { return !machine_.LinesToResume().empty(); }

private:
    using TStep = TRunStep;

    // The step into the stream (or, after a stop, into the lines a resumed run cuts first).
    int Add(TStep step);
    // The head's moves and the spindle as steps.
    int Rapid(std::optional<double> x, std::optional<double> y, std::optional<double> z);
    int Cut(std::optional<double> x, std::optional<double> y, std::optional<double> z, double feed);
    int SpindleStep(int speed);
    // In rapid motion down to the clearance, fed only into the work, down to z.
    int PlungeTo(double z);
    // Streams until the queue ahead of GRBL is short again.
    int Keep();
    // Streams until GRBL has carried out every line and is Idle.
    int Drain();
    // One round of the stream: a stop or a failure handled.
    int Pump(int wait_ms);
    // A failure mid-stream (an alarm, a refusal, a lost or silent link) reported after the
    // reset and the safe state; the lines not surely carried out are kept as a stop keeps them.
    int Fail();
    // The lines acknowledged within GRBL's planner depth and every later one, kept with the
    // machine for a run that goes on: the controller may not have carried them out.
    void KeepUnfinishedLines();
    // What every operation answers once the stream ended: the stop (1) or the failure.
    int Result() const;
    // Feed hold, the lines not carried out kept, reset, unlock, spindle off, head up.
    int StopNow();
    // The lines a stop left, cut again: the spindle, the head to where they began, the lines.
    int CutResumeLines();
    std::string LineOf(const TStep& step);
    // The line's cut level moved by the height map's height under the head.
    double CutZ() const { return machine_.CutZ() + cut_height_; }
    // The clearance over the surface under the head, where the descent slows to the feed.
    double ClearanceZ() const { return machine_.ClearanceZ() + cut_height_; }
    // The rapids' level: the safe height, or higher over a height map that rises near it.
    double UpZ() const {
        return rapid_z_ ? std::max(machine_.SafeZ(), *rapid_z_) : machine_.SafeZ();
    }
    // Where a drill rises to between hits: the clearance, above a height map's highest point.
    double HitClearanceZ() const {
        return rapid_z_ ? std::max(ClearanceZ(), *rapid_z_) : ClearanceZ();
    }

    TGrblMachine& machine_;
    std::ostringstream text_;
    std::unique_ptr<gcode::TProgramEmitter> emitter_;
    std::function<bool()> stop_requested_;
    // The steps streamed on this connection, one per line of the stream, in its order.
    std::vector<TStep> streamed_;
    TAxes head_; // where the streamed moves leave the head, work mm
    int speed_ = 0;
    double feed_ = 0;
    double cut_height_ = 0;         // the surface's height over where the line expects it, mm
    std::optional<double> rapid_z_; // the rapids' level a height map asks for, work mm
    bool pending_ = false;          // lines streamed and not yet known to be carried out
    int failed_ = 0;                // the failure that ended the stream
    bool stopped_ = false;
    bool going_on_ = false;
};

} // namespace grbl
