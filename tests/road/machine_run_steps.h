#pragma once

// The steps of a machining run in Lumora that several machine roads share: Machining > Start
// machining on the current layer, the run's forms answered as a user who lets it go on (the
// tool changes, the end form, the run's manual dialog, the question whether to go on where the
// last run stopped, a message with its only button), and the cuts the machine made read back
// from its log.

#include <gtest/gtest.h>

#include <QString>

#include <cstddef>
#include <functional>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "lumora_road.h"
#include "road_machine.h"
#include "road_program.h"

namespace road {

// What the run's forms showed while the user let the run go on.
struct RunSeen {
    std::vector<std::string> forms; // object names, in order
    QString end_outcome;            // the end form's first line
    QString end_times;              // "Machining time ... (estimate ...)"
    std::vector<QString> messages;  // message boxes' texts
    // The button the user closes the run's manual dialog with.
    const char* manual_button = "OKBtn";
    // Told of each form as it is first seen, before the user answers it.
    std::function<void(const QString& form)> shown = {};
};

// What the run showed, for failure messages.
std::string SeenText(const RunSeen& seen);
// What the machine received, for failure messages.
std::string MachineText(const RoadMachine& machine);

// Answers the forms of a run until the run is over: the tool change and the end form with OK,
// the run's manual dialog with `seen.manual_button`, the question whether to go on from where
// the last run stopped with `go_on`, a message with its only button. `during` is asked again
// while the run runs; it may act (stop the run, switch the machine off).
bool AnswerTheRun(RoadProgram& lumora, RunSeen& seen, bool go_on = true,
                  const std::function<void()>& during = {});

// Machining > Start machining on the current layer, the run answered as AnswerTheRun does.
bool MachineTheLayer(LumoraRoad& road, RunSeen& seen, bool go_on = true,
                     const std::function<void()>& during = {});

// The run's status window.
inline const QString kRunStatusWindow = "Form12";

// Esc pressed in the run's status window, as the window's caption says to stop the run; false
// (nothing added to the failures) while the window is not there to take it.
bool StopTheRunWithEsc(RoadProgram& lumora);

// A cut move as a key, from its ends in the machine's steps.
using Segment = std::tuple<long long, long long, long long, long long>;

// The cut moves the commands from `first` to `last` made, in the order they were made (the
// commands replayed from the start of one machine's life, which starts with the head at its
// origin).
std::vector<Segment> CutSequenceOf(const std::vector<std::string>& commands, std::size_t first = 0,
                                   std::size_t last = static_cast<std::size_t>(-1));
// The same cuts as a set, to compare runs by.
std::multiset<Segment> CutsOf(const std::vector<std::string>& commands, std::size_t first = 0,
                              std::size_t last = static_cast<std::size_t>(-1));

// The name of a machine road's case in a language on a machine line ("EnglishQY"): the
// language's name and the line's `name`.
struct LanguageAndLineName {
    template <typename Param>
    std::string operator()(const ::testing::TestParamInfo<Param>& info) const {
        return std::string(std::get<0>(info.param).name) + std::get<1>(info.param).name;
    }
};

} // namespace road
