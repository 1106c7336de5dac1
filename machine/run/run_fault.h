#pragma once

// What ended a run that the machine did not finish, as the user is told it: the link lost, an
// answer that could not be read, a move or command the machine refused, or an answer that did
// not come in time. Each needs another remedy, so the end-of-run text names it.

#include <string>

namespace machine_run {

enum class TRunFault { None, LinkLost, GarbledAnswer, RefusedMove, LateAnswer };

// The fault of a machine result code (machine/result_codes.h); None for success.
TRunFault RunFaultOf(int code);

// "The link to the machine was lost" ...: the beginning of the end-of-run sentence.
std::string RunFaultText(TRunFault fault);

} // namespace machine_run
