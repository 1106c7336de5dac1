#pragma once

// What the user reads of how a machining run ended, in the program's language: the engine's
// own (English) text, or the same facts in Japanese: the tool, path and element where the run
// stopped or was refused. Empty for a run that was done.

#include "machine/run/run_engine.h"

#include <string>

std::string RunOutcomeText(const machine_run::TRunResult& result, const machine_run::TRunJob& job,
                           bool japanese);
