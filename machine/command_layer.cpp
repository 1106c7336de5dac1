#include "machine/command_layer.h"

#include "machine/command_reporting.h"
#include "machine/machine_protocol.h"
#include "machine/machine_trace.h"
#include "machine/result_codes.h"
#include "usrcl/math/pi.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <utility>

using namespace machine;

namespace {

// Parses "<letter><integer>" at text; advances text past it. kMissingValue when the letter or
// the number is not there, kBadReply for a number no step count can be (it would wrap into a
// wrong position).
int take_value(const char*& text, char letter, std::int32_t& value) {
    while (*text == ' ')
        ++text;
    if (*text != letter)
        return kMissingValue;
    char* end = nullptr;
    errno = 0;
    const long long v = std::strtoll(text + 1, &end, 10);
    if (end == text + 1)
        return kMissingValue;
    if (errno == ERANGE || v < std::numeric_limits<std::int32_t>::min() ||
        v > std::numeric_limits<std::int32_t>::max())
        return kBadReply;
    value = static_cast<std::int32_t>(v);
    text = end;
    return kOk;
}

// A reply that is a result line instead of the asked value: its code, or kBadReply.
int result_instead(const std::string& reply) {
    if (reply.size() >= 2 && reply[0] == 'R') {
        // strtol, not atoi: a number beyond long is clamped instead of undefined.
        const long code = std::strtol(reply.c_str() + 1, nullptr, 10);
        return code < 0 && code >= -999 ? static_cast<int>(code) : kBadReply;
    }
    return kBadReply;
}

// The answer to "RP": x, y, z in steps. A reply of the right kind that lacks a value is
// kMissingValue.
int read_position(TStepPos& out) {
    std::string reply;
    const int exchanged = Exchange(protocol::kReadPosition, reply, CommState().Timeouts.ReplyMs);
    if (exchanged != kOk)
        return exchanged;
    if (reply.empty() || reply[0] != 'X')
        return result_instead(reply);
    const char* text = reply.c_str();
    TStepPos p;
    const std::pair<char, std::int32_t*> fields[] = {{'X', &p.x}, {'Y', &p.y}, {'Z', &p.z}};
    for (const auto& [letter, value] : fields)
        if (const int taken = take_value(text, letter, *value); taken != kOk)
            return taken;
    while (*text == ' ')
        ++text;
    if (*text != '\0')
        return kBadReply;
    out = p;
    return kOk;
}

bool skewed_axes() {
    return std::fabs(MachineState().Proc.OriginCross - 90.0) >= 1e-6;
}

// A move of (dx, dy) along true axes in the counts of axes at OriginCross degrees; false when
// a count does not fit the machine's 32-bit counter.
bool machine_counts(int dx, int dy, TStepPoint& counts) {
    if (!skewed_axes()) {
        counts = {dx, dy};
        return true;
    }
    const double a = MachineState().Proc.OriginCross * usrcl::math::kPi / 180.0;
    const double b = std::round(dy / std::sin(a));
    const double c = std::round(dx - b * std::cos(a));
    constexpr double low = std::numeric_limits<std::int32_t>::min();
    constexpr double high = std::numeric_limits<std::int32_t>::max();
    if (!(b >= low && b <= high && c >= low && c <= high))
        return false;
    counts = {static_cast<std::int32_t>(c), static_cast<std::int32_t>(b)};
    return true;
}

// Machine counts back to true axes.
TStepPos true_position(const TStepPos& counts) {
    if (!skewed_axes())
        return counts;
    const double a = MachineState().Proc.OriginCross * usrcl::math::kPi / 180.0;
    return {static_cast<std::int32_t>(std::lround(counts.x + counts.y * std::cos(a))),
            static_cast<std::int32_t>(std::lround(counts.y * std::sin(a))), counts.z};
}

} // namespace

int Cmd_Execute(const std::string& command) {
    // The head up and the spindle off go out even after a failure or a stop request, so that
    // a fault never leaves the tool in the work with the spindle running; a failure of theirs
    // after the one that closed the gate is not reported again.
    if (IsSafeStateCommand(command) && CommandGate() != kOk)
        return Execute(command);
    return Gated([&] { return Execute(command); });
}

int Cmd_Init() {
    TTransport* transport = CurrentTransport();
    if (!transport)
        return Reported(kNotConnected);
    const bool fresh = !transport->IsOpen();
    const int opened = fresh ? transport->Open() : kOk;
    if (opened != kOk) {
        Trace("Connection to " + transport->Name() + " failed");
        if (opened == kPortFailed)
            ReportPortFailure(transport->LastError());
        return Reported(opened);
    }
    TCommState& comm = CommState();
    comm.CommError = false;
    comm.SentSinceWait = 0;
    LinkClock() = TMachineClock(MachineState().Proc.Type);
    // A link opened anew owes nothing; one that stayed open first drains what it owes.
    if (fresh)
        comm.OwedAnswers = 0;
    ClearInput();
    const int cleared = Execute(protocol::kClear);
    if (cleared != kOk)
        return Reported(cleared);
    MachineState().PositionValid = false;
    Trace("Connected to " + transport->Name());
    return kOk;
}

int Cmd_Term() {
    if (TTransport* transport = CurrentTransport(); transport && transport->IsOpen()) {
        transport->Close();
        Trace("Disconnected from " + transport->Name());
    }
    MachineState().PositionValid = false;
    return kOk;
}

int Cmd_IR(std::string& line) {
    const int gate = CommandGate();
    if (gate != kOk)
        return gate;
    std::string reply;
    int result = Exchange(protocol::kReadMemory, reply, CommState().Timeouts.ReplyMs);
    if (result == kOk && (reply.size() < 2 || reply.compare(0, 2, "R0") != 0 ||
                          (reply.size() > 2 && reply[2] != ' ')))
        result = result_instead(reply);
    // The parameter upload passes on the mapped result, as the calibration program's reads do.
    if (result != kOk)
        return Cmd_CheckResult(result);
    const std::size_t text = reply.find_first_not_of(' ', 2);
    line = text == std::string::npos ? std::string() : reply.substr(text);
    return kOk;
}

int Cmd_RP() {
    return Gated([] {
        TStepPos counts;
        const int read = read_position(counts);
        if (read != kOk)
            return read;
        TMachineState& state = MachineState();
        state.StepPos = true_position(counts);
        state.PositionValid = true;
        return static_cast<int>(kOk);
    });
}

int Cmd_RPRecord(TStepPos& position) {
    return Gated([&] {
        TStepPos counts;
        const int read = read_position(counts);
        if (read == kOk)
            position = true_position(counts);
        return read;
    });
}

int Cmd_M(int dx, int dy) {
    return Gated([&] {
        TStepPoint counts;
        if (!machine_counts(dx, dy, counts))
            return static_cast<int>(kStepOverflow);
        const int moved = Execute(CommandText(protocol::kMove, counts.x, counts.y));
        if (moved == kOk) {
            TStepPos& p = MachineState().StepPos;
            p.x += dx;
            p.y += dy;
        }
        return moved;
    });
}

int Cmd_MAReadBack(int x, int y) {
    const int moved = Cmd_Execute(CommandText(protocol::kMoveAbs, x, y));
    if (moved != kOk)
        return moved;
    const int waited =
        Gated([] { return Execute(protocol::kWaitPending, CommState().Timeouts.WaitPendingMs); });
    return waited != kOk ? waited : Cmd_RP();
}
