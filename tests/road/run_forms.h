#pragma once

// The forms of a machining run in Lumora answered as a user who lets the run go on: the tool
// change and the end form with OK, the run's manual dialog with its button, the question
// whether to go on from where the last run stopped, a message with its only button; and what
// the user saw on the way.

#include <QString>

#include <functional>
#include <string>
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

// Answers the forms of a run until the run is over, the question whether to go on with
// `go_on`. `during` is asked again while the run runs; it may act (stop the run, switch the
// machine off).
bool AnswerTheRun(RoadProgram& lumora, RunSeen& seen, bool go_on = true,
                  const std::function<void()>& during = {});

// Machining > Start machining on the current layer, the run answered as AnswerTheRun does.
bool MachineTheLayer(LumoraRoad& road, RunSeen& seen, bool go_on = true,
                     const std::function<void()>& during = {});

// What the run showed and what the machine received, for failure messages.
std::string SeenText(const RunSeen& seen);
std::string MachineText(const RoadMachine& machine);

} // namespace road
