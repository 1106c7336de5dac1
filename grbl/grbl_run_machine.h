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
// "$X" and the head up. The lines GRBL had not yet carried out are kept; the next run on this
// machine (the run going on from where it stopped) first sends the state again (millimetres,
// absolute, spindle, feed) and cuts those lines before the rest, so that no element is lost.

#include "grbl/grbl_machine.h"
#include "machine/run/run_machine.h"

#include <deque>
#include <functional>
#include <memory>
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
    int DrillOnce() override;
    int Spindle(bool on, int speed) override;
    bool HasAtc() const override { return false; }
    int ChangeTool(int pocket) override;
    int CheckSoftLimit(double x, double y) override;

    // Asked while lines stream: true stops the machine at once (feed hold, reset, head up).
    // The run engine's own stop check ends the run at its next element.
    void SetStopCheck(std::function<bool()> stop_requested) {
        stop_requested_ = std::move(stop_requested);
    }
    // Whether a stop left lines that the next run cuts first.
    bool HasLinesToResume() const { return !resume_.empty(); }

private:
    // A motion line as streamed, with the head's work position before it.
    struct TSentLine {
        std::string Text;
        TAxes Before;
        bool Spindle = false;
        double Feed = 0;
    };

    // Takes the emitter's new lines into the stream and pumps it until the queue is short.
    int Queue();
    // Streams until GRBL has carried out every line and is Idle.
    int Drain();
    // Sends what fits and reads the answers for up to wait_ms; a failure or a stop handled.
    int Pump(int wait_ms);
    int Fail();
    int StopNow();
    // The state a fresh or resumed stream starts from, and the lines a stop left.
    void SendPreamble();
    void ReplayResume();
    void ResetEmitter();

    TGrblMachine& machine_;
    std::ostringstream text_;
    std::unique_ptr<gcode::TProgramEmitter> emitter_;
    std::function<bool()> stop_requested_;
    // Lines queued and not yet taken by GRBL's buffer, and the motion lines streamed and not
    // yet known to be carried out (a stop keeps them to cut again).
    std::deque<TSentLine> unsent_;
    std::deque<TSentLine> in_machine_;
    std::vector<TSentLine> resume_;
    TAxes head_;
    bool spindle_on_ = false;
    int spindle_rpm_ = 0;
    double feed_ = 0;
    bool halted_ = false;
    bool stopped_ = false;
};

} // namespace grbl
