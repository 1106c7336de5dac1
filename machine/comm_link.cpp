#include "machine/comm_link.h"

#include "machine/command_line.h"
#include "machine/machine.h"
#include "machine/machine_protocol.h"
#include "machine/result_codes.h"
#include "machine/ui_pump.h"

#include <chrono>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>

namespace machine {

namespace {

TLinkChannel& link() {
    return CurrentMachine().Channel();
}

// Longer commands do not fit the machine's line buffer.
constexpr std::size_t kMaxCommand = 255;

// Reads what the transport has within timeout_ms into the input buffer.
int fill_input(int timeout_ms) {
    char buffer[128];
    std::size_t count = 0;
    const int result = link().transport->Read(buffer, sizeof buffer, timeout_ms, count);
    link().input.append(buffer, count);
    return result;
}

int write_text(const std::string& text) {
    TTransport* transport = CurrentTransport();
    if (!transport || !transport->IsOpen())
        return kNotConnected;
    if (text.size() >= kMaxCommand)
        return kTooLong;
    if (!IsOneCommandLine(text))
        return kNotOneLine;
    PumpStep();
    return transport->Write(text.data(), text.size(), CommState().Timeouts.WriteMs);
}

int parse_result(const std::string& reply) {
    if (reply.size() < 2 || reply[0] != 'R')
        return kBadReply;
    char* end = nullptr;
    const long code = std::strtol(reply.c_str() + 1, &end, 10);
    if (end == reply.c_str() + 1 || (*end != '\0' && *end != ' ') || code > 0 || code < -999)
        return kBadReply;
    return static_cast<int>(code);
}

// Lets the machine work off its queue once SendCmdMax commands went out since it last did.
int wait_when_queue_full() {
    TCommState& state = CommState();
    if (state.SendCmdMax <= 0 || state.SentSinceWait < state.SendCmdMax)
        return kOk;
    state.SentSinceWait = 0;
    std::string reply;
    const int written = write_text(protocol::kWaitPending);
    if (written != kOk)
        return written;
    const int read = ReadReplyLine(reply, state.Timeouts.WaitPendingMs);
    return read != kOk ? read : parse_result(reply);
}

// 0 when the command may go out: the link is in step, or it is brought back in step first
// (a safe-state command goes out regardless).
int in_step_for(const std::string& command) {
    if (CommState().OwedAnswers == 0)
        return kOk;
    const int in_step = Resynchronise();
    return in_step == kOk || IsSafeStateCommand(command) ? kOk : in_step;
}

} // namespace

TCommState& CommState() {
    return CurrentMachine().Comm();
}

void SetTransport(std::unique_ptr<TTransport> transport) {
    if (link().transport)
        link().transport->Close();
    link().transport = std::move(transport);
    link().input.clear();
    // A new transport owes nothing.
    CommState().OwedAnswers = 0;
}

TTransport* CurrentTransport() {
    return link().transport.get();
}

bool LinkOpen() {
    return CurrentTransport() && CurrentTransport()->IsOpen();
}

void ClearInput() {
    link().input.clear();
    if (!LinkOpen())
        return;
    // Whatever the machine still sends from before is dropped too; a line that never falls
    // silent is left to the command that follows, which then fails on it.
    for (int n = 0; n < 64 && fill_input(0) == kOk && !link().input.empty(); ++n)
        link().input.clear();
}

int CommandGate() {
    const TCommState& state = CommState();
    if (state.ManualOperation)
        return kOk;
    if (state.StopRequest)
        return kStopped;
    return state.CommError ? kNotConnected : kOk;
}

int ReadReplyLine(std::string& line, int timeout_ms) {
    if (!LinkOpen())
        return kNotConnected;
    using Clock = std::chrono::steady_clock;
    const auto deadline = Clock::now() + std::chrono::milliseconds(timeout_ms);
    for (;;) {
        std::string& input = link().input;
        const std::size_t end = input.find(protocol::kEnd);
        if (end != std::string::npos) {
            line = input.substr(0, end);
            input.erase(0, end + 1);
            // A line feed after the carriage return belongs to no answer.
            if (!input.empty() && input[0] == '\n')
                input.erase(0, 1);
            return kOk;
        }
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        if (left.count() <= 0) {
            ++CommState().OwedAnswers;
            return kNoReply;
        }
        const int read = fill_input(static_cast<int>(left.count()));
        if (read != kOk)
            return read;
    }
}

int Resynchronise() {
    TCommState& state = CommState();
    while (state.OwedAnswers > 0) {
        std::string late;
        // A late answer pays its debt; one still missing counts again, so it is not dropped.
        --state.OwedAnswers;
        if (const int read = ReadReplyLine(late, state.Timeouts.ReplyMs); read != kOk)
            return read;
    }
    ClearInput();
    std::string reply;
    const int written = write_text(protocol::kReadPosition);
    if (written != kOk)
        return written;
    const int read = ReadReplyLine(reply, state.Timeouts.ReplyMs);
    if (read != kOk)
        return read;
    // Only the position answer of this request begins with its X.
    return reply.empty() || reply[0] != 'X' ? kBadReply : kOk;
}

bool IsSafeStateCommand(const std::string& command) {
    return command == CommandText(protocol::kZLevel, 0) ||
           command == CommandText(protocol::kSpindleRun, 0);
}

int Exchange(const std::string& command, std::string& reply, int timeout_ms) {
    int ready = in_step_for(command);
    if (ready == kOk)
        ready = wait_when_queue_full();
    if (ready != kOk)
        return ready;
    const int written = write_text(command);
    if (written != kOk)
        return written;
    ++CommState().SentSinceWait;
    return ReadReplyLine(reply, timeout_ms);
}

TMachineClock& LinkClock() {
    return CurrentMachine().Clock();
}

int Execute(const std::string& command, int timeout_ms) {
    std::string reply;
    const int exchanged = Exchange(command, reply, timeout_ms);
    if (exchanged != kOk)
        return exchanged;
    const int result = parse_result(reply);
    if (result == kOk && command == protocol::kWaitPending)
        CommState().SentSinceWait = 0;
    if (result == kOk)
        LinkClock().Take(command);
    return result;
}

int Execute(const std::string& command) {
    return Execute(command, CommState().Timeouts.ReplyMs);
}

int ReadResult(int timeout_ms) {
    std::string reply;
    const int read = ReadReplyLine(reply, timeout_ms);
    return read != kOk ? read : parse_result(reply);
}

namespace {
std::function<void(int)>& port_failure_hook() {
    static std::function<void(int)> hook;
    return hook;
}
} // namespace

void SetPortFailureHook(std::function<void(int error)> hook) {
    port_failure_hook() = std::move(hook);
}

void ReportPortFailure(int error) {
    if (port_failure_hook())
        port_failure_hook()(error);
}

std::string CommandText(const char* format, ...) {
    char buffer[kMaxCommand + 64];
    va_list args;
    va_start(args, format);
    const int n = std::vsnprintf(buffer, sizeof buffer, format, args);
    va_end(args);
    return n < 0 ? std::string() : std::string(buffer, std::min<std::size_t>(n, sizeof buffer - 1));
}

} // namespace machine

int Comm_Send(const std::string& text) {
    using namespace machine;
    int ready = in_step_for(text);
    if (ready == kOk)
        ready = wait_when_queue_full();
    if (ready != kOk)
        return ready;
    const int written = write_text(text);
    if (written == kOk)
        ++CommState().SentSinceWait;
    return written;
}

int Comm_PollChar(char& character, int& count) {
    using namespace machine;
    count = 0;
    if (!LinkOpen())
        return kNotConnected;
    std::string& input = link().input;
    if (input.empty()) {
        const int read = fill_input(0);
        if (read != kOk)
            return read;
    }
    if (input.empty())
        return kOk;
    character = input[0];
    input.erase(0, 1);
    count = 1;
    return kOk;
}
