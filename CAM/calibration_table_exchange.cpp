#include "CAM/calibration_table_exchange.h"

#include "machine/comm_link.h"
#include "machine/command_layer.h"
#include "machine/command_line.h"
#include "machine/result_codes.h"

namespace tarsis {

namespace {

constexpr std::size_t kMaxCommandText = 255;

const std::string kWritePrefix = "IW ";

// The command that writes one table line; empty for a line that is skipped.
std::string write_command(const std::string& line) {
    return line.empty() ? std::string() : kWritePrefix + TrimTableLine(line) + "\r";
}

// Why the line cannot be written: 0, or the result code that refuses the whole table.
int unsendable(const std::string& line) {
    const std::string command = write_command(line);
    if (command.size() >= kMaxCommandText)
        return machine::kTooLong;
    return command.empty() || machine::IsOneCommandLine(command) ? machine::kOk
                                                                 : machine::kNotOneLine;
}

} // namespace

int SendCommandLine(const std::string& text) {
    if (text.size() >= kMaxCommandText)
        return Cmd_CheckResult(machine::kTooLong);
    const int sent = Comm_Send(text);
    if (sent != machine::kOk)
        return Cmd_CheckResult(sent);
    // The command's one result line: taking it keeps the link in step and tells a command the
    // machine refused.
    const int result = machine::ReadResult(machine::CommState().Timeouts.ReplyMs);
    return result != machine::kOk ? Cmd_CheckResult(result) : machine::kOk;
}

int WriteMachineTable(const TTableLines& lines) {
    for (const std::string& line : lines)
        if (const int refused = unsendable(line); refused != machine::kOk)
            return Cmd_CheckResult(refused);
    for (const char* command : {"IC\r", "IT\r"})
        if (const int cleared = SendCommandLine(command); cleared != machine::kOk)
            return cleared;
    for (const std::string& line : lines) {
        const std::string command = write_command(line);
        if (command.empty())
            continue;
        const int written = SendCommandLine(command);
        if (written != machine::kOk)
            return written;
    }
    return machine::kOk;
}

int ReadMachineTable(const std::function<bool(const std::string& line)>& take) {
    const int rewound = SendCommandLine("IT\r");
    if (rewound != machine::kOk)
        return rewound;
    for (int n = 0; n < kMaxTableLines; ++n) {
        std::string line;
        const int read = Cmd_IR(line);
        if (read != machine::kOk)
            return read;
        line = TrimTableLine(line);
        const bool go_on = take(line);
        if (line == kTableEnd || !go_on)
            break;
    }
    return machine::kOk;
}

} // namespace tarsis
