#pragma once

// A stand-in for the machine link in the run's tests: it keeps the head, the position, the
// spindle and the speed as a machine would, writes every operation into its command log,
// accounts the distances travelled and the time they take at the speeds in force, notes a
// rapid move with the head down, and can be told to stop answering (a lost link) after a
// number of operations or to put the soft limits round an area.

#include "machine/run/run_machine.h"
#include "mware/process_time.h"

#include <cmath>
#include <optional>
#include <string>
#include <vector>

namespace run_test {

struct Command {
    std::string op;
    double x = 0, y = 0;
    int value = 0;
};

class RecordingMachine : public machine_run::TRunMachine {
public:
    explicit RecordingMachine(const mware::TToolParamSet& timing, bool atc = true)
        : timing_(timing), atc_(atc) {}

    int Open() override { return record("open") ? (open_ = true, 0) : failure_; }
    int Close() override {
        open_ = false;
        log.push_back({"close"});
        return 0;
    }
    int HeadUp() override {
        if (!record("up"))
            return failure_;
        if (head_down_)
            seconds += timing_.head_up_time;
        head_down_ = false;
        speed_ = timing_.rapid_speed;
        return 0;
    }
    int HeadDown() override {
        if (!record("down"))
            return failure_;
        if (!head_down_)
            seconds += timing_.head_down_time;
        head_down_ = true;
        return 0;
    }
    int SetSpeed(double speed) override {
        if (!record("speed", 0, 0, static_cast<int>(speed)))
            return failure_;
        speed_ = speed;
        return 0;
    }
    int MoveTo(double x, double y) override {
        if (!record("move", x, y))
            return failure_;
        if (head_down_)
            rapid_with_head_down = true;
        const double d = std::hypot(x - x_, y - y_);
        rapid_distance += d;
        seconds += d / (timing_.rapid_speed / 60);
        x_ = x;
        y_ = y;
        return 0;
    }
    int CutTo(double x, double y) override {
        if (!record("cut", x, y))
            return failure_;
        if (!head_down_)
            cut_with_head_up = true;
        const double d = std::hypot(x - x_, y - y_);
        cut_distance += d;
        seconds += d / (speed_ / 60);
        x_ = x;
        y_ = y;
        return 0;
    }
    // The height the cuts follow is kept in x of its "level" entry.
    int SetCutLevel(double height) override {
        if (!record("level", height))
            return failure_;
        level_height = height;
        return 0;
    }
    int DrillOnce(double depth) override {
        if (!record("drill", x_, y_))
            return failure_;
        drill_depths.push_back(depth);
        seconds += drill_seconds;
        return 0;
    }
    TRapidLevels RapidLevels() const override { return rapid_levels; }
    // The level the rapids were raised to is kept in x of its "rapids" entry.
    int RaiseRapids(double height) override {
        if (!record("rapids", height))
            return failure_;
        return rapid_levels.raisable ? 0 : -10;
    }
    int Spindle(bool on, int speed) override {
        if (!record(on ? "spindle on" : "spindle off", 0, 0, speed))
            return failure_;
        if (on && !spindle_)
            seconds += timing_.spindle_wait;
        spindle_ = on;
        return 0;
    }
    bool HasAtc() const override { return atc_; }
    int ChangeTool(int pocket) override {
        if (!record("tool", 0, 0, pocket))
            return failure_;
        seconds += timing_.tool_change_time;
        return 0;
    }
    int CheckSoftLimit(double x, double y) override {
        if (!limited_)
            return 0;
        return (x < x0_ ? 1 : 0) | (x > x1_ ? 2 : 0) | (y > y1_ ? 4 : 0) | (y < y0_ ? 8 : 0);
    }

    std::optional<mware::TSpindleUnitRange> SpindleRange() const override { return spindle_range; }

    void SetSoftLimits(double x0, double y0, double x1, double y1) {
        limited_ = true;
        x0_ = x0;
        y0_ = y0;
        x1_ = x1;
        y1_ = y1;
    }
    // The link is lost after `operations` more operations.
    void LoseLinkAfter(int operations) { answers_left_ = operations; }
    void Reconnect() { answers_left_ = -1; }
    // The code the operations fail with from then on.
    void FailWith(int code) { failure_ = code; }

    bool head_down() const { return head_down_; }
    bool spindle_on() const { return spindle_; }
    bool is_open() const { return open_; }
    std::vector<Command> Ops(const std::string& op) const {
        std::vector<Command> found;
        for (const Command& c : log)
            if (c.op == op)
                found.push_back(c);
        return found;
    }

    std::vector<Command> log;
    // The speeds the machine accepts, thousands of rpm (none: any).
    std::optional<mware::TSpindleUnitRange> spindle_range;
    double seconds = 0;
    double rapid_distance = 0;
    double cut_distance = 0;
    double drill_seconds = 0;
    bool rapid_with_head_down = false;
    bool cut_with_head_up = false;
    // The surface height the last SetCutLevel asked for.
    double level_height = 0;
    // The depth of each drill hit, in order.
    std::vector<double> drill_depths;
    // The head's up level and clearance over the line's surface, and whether it rises; the
    // default clears any map a test probes.
    TRapidLevels rapid_levels{40, 1, false};

private:
    bool record(const std::string& op, double x = 0, double y = 0, int value = 0) {
        if (answers_left_ == 0)
            return false;
        if (answers_left_ > 0)
            --answers_left_;
        log.push_back({op, x, y, value});
        return true;
    }

    mware::TToolParamSet timing_;
    bool atc_;
    bool open_ = false;
    bool head_down_ = false;
    bool spindle_ = false;
    double speed_ = 0;
    double x_ = 0, y_ = 0;
    int answers_left_ = -1;
    // The code of every operation once the link is lost: a move the machine refused.
    int failure_ = -23;
    bool limited_ = false;
    double x0_ = 0, y0_ = 0, x1_ = 0, y1_ = 0;
};

} // namespace run_test
