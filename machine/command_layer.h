#pragma once

// The command layer: the machine commands as operations with their answers, and the mapping
// of result codes to the messages the user sees. Every operation returns 0 or a result code
// (machine/result_codes.h); the Cmd_ operations report their own failures through
// Cmd_CheckResult, so callers only pass the code on.

#include "machine/machine_state.h"

#include <string>

// Shows the message of the code and sets the communication-error state: 0 for 0, 1 for 1,
// -1 otherwise. The main program's build also sends the head to its Z origin after the
// travel and emergency-stop codes; the calibration program's build shows the message before
// it writes the "Comm Error(%d)" trace line.
int Cmd_CheckResult(int code);

// Opens the link, drops what waits in it, sends "C" and waits for the answer.
int Cmd_Init();
// Closes the link.
int Cmd_Term();

// Reads the next line of the machine's parameter memory, leading blanks dropped. A failure is
// reported and answered with Cmd_CheckResult's mapping (-1, or 1 for a stop).
int Cmd_IR(std::string& line);
// The machine's position in steps becomes the stored step position.
int Cmd_RP();
// The same into the record, the stored position untouched.
int Cmd_RPRecord(machine::TStepPos& position);
// Relative move by (dx, dy) steps, corrected for the machine's axis angle OriginCross.
int Cmd_M(int dx, int dy);
// Absolute move to (x, y) steps without correction; waits for it and reads the position back.
int Cmd_MAReadBack(int x, int y);
// Sends a command that the machine answers with "R<code>" and checks the result.
int Cmd_Execute(const std::string& command);
// The parameter upload of the connection (types 16 and 18).
int Cmd_ReadMachineParams();
// The ATC pocket positions, the pocket offset, the Z levels and the Z speeds.
int Cmd_SendToolSetup();
