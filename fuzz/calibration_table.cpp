// The machine's calibration table as a file of the calibration program: the input is the table
// file, loaded, checked against a machine and corrected at its end as before a write into the
// machine. The corrected table is saved, loaded again and saved again: both files must be the
// same. The table is then written to a machine that accepts every command: what goes out is
// the table's lines, one command each, or nothing at all.

#include "CAM/calibration_table.h"
#include "CAM/calibration_table_exchange.h"
#include "machine/comm_link.h"
#include "machine/result_codes.h"
#include "platform/user_services.h"

#include "fuzz/round_trip.h"

#include <memory>

namespace {

// A machine that answers every command it is sent with "R0" and keeps the bytes.
class AcceptingMachine : public machine::TTransport {
public:
    explicit AcceptingMachine(std::string& sent) : sent_(sent) {}
    int Open() override { return machine::kOk; }
    void Close() override {}
    bool IsOpen() const override { return true; }
    int Write(const char* data, std::size_t size, int) override {
        sent_.append(data, size);
        for (std::size_t i = 0; i < size; ++i)
            if (data[i] == '\r')
                answers_ += "R0\r";
        return machine::kOk;
    }
    int Read(char* buffer, std::size_t max, int, std::size_t& count) override {
        count = std::min(max, answers_.size());
        std::copy_n(answers_.data(), count, buffer);
        answers_.erase(0, count);
        return machine::kOk;
    }
    std::string Name() const override { return "accepting machine"; }

private:
    std::string& sent_;
    std::string answers_;
};

// The commands a write of the lines is: the table emptied, then each line that is not empty,
// trimmed, after "IW ".
std::string table_commands(const tarsis::TTableLines& lines) {
    std::string commands = "IC\rIT\r";
    for (const std::string& line : lines)
        if (!line.empty())
            commands += "IW " + tarsis::TrimTableLine(line) + "\r";
    return commands;
}

void check_write(const tarsis::TTableLines& lines, bool refused_as_unsafe) {
    // A refusal is told to the user: the scripted services take the message.
    platform::ScriptedUserServices user;
    const platform::ScopedUserServices installed(user);
    std::string sent;
    machine::CommState() = machine::TCommState{};
    machine::SetTransport(std::make_unique<AcceptingMachine>(sent));
    const int written = tarsis::WriteMachineTable(lines);
    machine::SetTransport(nullptr);
    if (refused_as_unsafe)
        fuzz::check(written != 0 && sent.empty(),
                    "a table with a control character in a line sends nothing");
    else if (written == 0)
        fuzz::check(sent == table_commands(lines), "what is sent equals the file's lines");
    else
        fuzz::check(sent.empty(), "a table refused by the write sends nothing");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string path = fuzz::input_file(data, size, "table.txt");
    tarsis::TTableLines lines;
    if (!tarsis::LoadTableFile(path, lines))
        return 0;
    for (const std::string& line : lines)
        (void)tarsis::TableKey(tarsis::TrimTableLine(line));
    const bool unsafe =
        tarsis::CheckTableFor(lines, 16, "").Fit == tarsis::TTableFit::ControlCharacter;
    (void)tarsis::CorrectTableEnd(lines);
    // An empty table stays empty: the write refuses it as no table.
    fuzz::check(lines.empty() || tarsis::TableComplete(lines),
                "a corrected table ends with its end marker");
    (void)tarsis::CheckTableFor(lines, 18, "1234");
    check_write(lines, unsafe);
    fuzz::check_round_trip(
        ".txt", [] { return tarsis::TTableLines{}; },
        [](const std::string& p, tarsis::TTableLines& l) { return tarsis::LoadTableFile(p, l); },
        [](const tarsis::TTableLines& l, const std::string& p) {
            return tarsis::SaveTableFile(p, l);
        },
        [](tarsis::TTableLines&) {}, lines);
    return 0;
}
