#pragma once

// The link to the machine below the command layer: the transport in use, the time-outs, the
// flags that decide whether a command may go out, and sending and reading lines.
//
// A command is refused without being sent (and without a further message) while the user's
// stop request is pending (result 1) or after a failure the command layer reported (result
// -1), unless a manual operation runs: the manual dialogs and the calibration program try
// every command, so that the user can bring the machine back by hand.

#include "machine/machine_clock.h"
#include "machine/transport.h"

#include <functional>
#include <memory>
#include <string>

namespace machine {

struct TLinkTimeouts {
    int ReplyMs = 3000;         // a command's answer
    int WaitPendingMs = 600000; // the machine executing everything queued ("WP")
    int WriteMs = 1000;
};

struct TCommState {
    bool CommError = false;
    bool ManualOperation = false;
    bool StopRequest = false;
    // Commands sent since the machine last reported its queue empty.
    int SentSinceWait = 0;
    // SendCmdMax: after this many commands the next one first waits for the machine (0 never).
    int SendCmdMax = 0;
    // Answers owed by commands whose answer did not come in time: until they are drained and
    // the link proved in step, an answer read could be one of them.
    int OwedAnswers = 0;
    TLinkTimeouts Timeouts;
};

// The link's end of a machine (machine/machine.h): its transport and the bytes read from it
// that no line or polled character took yet.
struct TLinkChannel {
    std::unique_ptr<TTransport> transport;
    std::string input;
};

// The flags of the current machine's link.
TCommState& CommState();

// A manual operation for the life of the object: the gate lets every command go out, so that
// the user can bring the machine back by hand after a refused or failed command, and a failure
// within it is no earlier failure for what follows (the user was shown it and took the machine
// over); the flags come back as they were before it.
class TManualOperationScope {
public:
    TManualOperationScope() : manual_(CommState().ManualOperation), failed_(CommState().CommError) {
        CommState().ManualOperation = true;
    }
    ~TManualOperationScope() {
        CommState().ManualOperation = manual_;
        CommState().CommError = failed_;
    }
    TManualOperationScope(const TManualOperationScope&) = delete;
    TManualOperationScope& operator=(const TManualOperationScope&) = delete;

private:
    bool manual_;
    bool failed_;
};

// The transport the link uses from now on (Cmd_Init opens it); the old one is closed.
void SetTransport(std::unique_ptr<TTransport> transport);
TTransport* CurrentTransport();
bool LinkOpen();

// The bytes read but not yet taken, dropped.
void ClearInput();

// The clock of the commands the current machine has carried out (answered with success):
// what the machine has done of the connection, by the machine type's figures. Cmd_Init starts
// it anew for the line's type.
TMachineClock& LinkClock();

// 0 when a command may go out now, else the refusal (1 stop request, -1 earlier failure).
int CommandGate();

// Reads one answer line (without its carriage return) within timeout_ms. A time-out leaves the
// answer owed (TCommState::OwedAnswers).
int ReadReplyLine(std::string& line, int timeout_ms);

// After a time-out the machine's late answer would be read as the answer to the next command,
// and every reply after it one command behind. Before anything else is sent the link drains
// the owed answers (each within the reply time-out) and asks for the position, whose answer
// no result line can pass for. 0 in step (at once when nothing is owed), else the failure.
int Resynchronise();

// Whether the command brings the machine into its safe state (head fully up, spindle off):
// such a command goes out even when the link is out of step or refuses commands.
bool IsSafeStateCommand(const std::string& command);

// Sends the command and reads its answer line; every failure is returned, none reported.
// The link is first brought back in step (Resynchronise).
int Exchange(const std::string& command, std::string& reply, int timeout_ms);
// Sends the command and takes its "R<code>" answer: 0 or the machine's (negative) code.
int Execute(const std::string& command, int timeout_ms);
int Execute(const std::string& command);
// Reads one "R<code>" answer of a command sent before: 0 or the failure (a reply that is no
// result line is a bad reply).
int ReadResult(int timeout_ms);

// Called with the operating system's error when a serial port cannot be opened; the main
// program describes its interaction state there (unset: nothing).
void SetPortFailureHook(std::function<void(int error)> hook);
void ReportPortFailure(int error);

// printf-style command text.
std::string CommandText(const char* format, ...) __attribute__((format(printf, 1, 2)));

} // namespace machine

// Sends one command text (ending in a carriage return) as it stands. After SendCmdMax sends
// the machine is first asked to work off its queue. 0 or a result code; like every command
// the link sends, a text that is not one command line (machine/command_line.h) is refused
// unsent.
int Comm_Send(const std::string& text);
// At most one character the machine has sent: result 0 with count 1 and the character, or
// count 0 when nothing was waiting.
int Comm_PollChar(char& character, int& count);
