// The machine's replies as the command layer reads them: the first byte of the input picks the
// exchange (position reads, the parameter memory's lines at connection, the surface probe, a
// command's result line), the rest is everything the machine sends; when it is used up the port
// is gone. Checked: a reply that was not read changes no stored position, a position that was
// read is the reply's own numbers, a result is never a code the machine cannot send, and a
// parameter upload that failed writes no settings file.

#include "machine/comm_link.h"
#include "machine/command_layer.h"
#include "machine/machine_operations.h"
#include "machine/machine_settings_files.h"
#include "machine/machine_state.h"
#include "machine/result_codes.h"
#include "platform/user_services.h"

#include "fuzz/round_trip.h"

#include <cstdlib>
#include <filesystem>
#include <memory>

namespace {

// The machine's side of the link: whatever it sends is there at once; nothing is left once
// the input is used up, and the port is then gone.
class ReplayTransport : public machine::TTransport {
public:
    explicit ReplayTransport(std::string bytes) : bytes_(std::move(bytes)) {}
    int Open() override { return machine::kOk; }
    void Close() override { open_ = false; }
    bool IsOpen() const override { return open_; }
    int Write(const char*, std::size_t, int) override {
        return open_ ? machine::kOk : machine::kLinkLost;
    }
    int Read(char* buffer, std::size_t max, int, std::size_t& count) override {
        count = std::min(max, bytes_.size() - at_);
        std::copy_n(bytes_.data() + at_, count, buffer);
        at_ += count;
        return count > 0 ? machine::kOk : machine::kLinkLost;
    }
    std::string Name() const override { return "replayed machine"; }

private:
    std::string bytes_;
    std::size_t at_ = 0;
    bool open_ = true;
};

// The lines as the link splits them: each ends at a carriage return, a line feed after it
// belongs to no line.
std::vector<std::string> reply_lines(const std::string& bytes) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t end; (end = bytes.find('\r', start)) != std::string::npos;) {
        lines.push_back(bytes.substr(start, end - start));
        start = end + 1 + (end + 1 < bytes.size() && bytes[end + 1] == '\n' ? 1 : 0);
    }
    return lines;
}

// The number after the letter's first place in the line, read wide.
long long value_after(const std::string& line, char letter) {
    const std::size_t at = line.find(letter);
    return at == std::string::npos ? 0 : std::strtoll(line.c_str() + at + 1, nullptr, 10);
}

void read_positions(const std::vector<std::string>& lines) {
    machine::TMachineState& state = machine::MachineState();
    for (const std::string& line : lines) {
        const machine::TStepPos before = state.StepPos;
        if (Cmd_RP() != machine::kOk) {
            fuzz::check(state.StepPos.x == before.x && state.StepPos.y == before.y &&
                            state.StepPos.z == before.z,
                        "an unread position reply keeps the stored position");
            fuzz::check(!state.PositionValid, "an unread position reply leaves it unknown");
            return;
        }
        fuzz::check(state.StepPos.x == value_after(line, 'X') &&
                        state.StepPos.y == value_after(line, 'Y') &&
                        state.StepPos.z == value_after(line, 'Z'),
                    "a position read is the reply's numbers");
    }
}

std::string file_or_none(const std::string& path) {
    return std::filesystem::exists(path) ? fuzz::file_text(path) : std::string("(none)");
}

void upload_parameters(platform::ScriptedUserServices& user) {
    // A differing product number is taken over: the import path runs too.
    user.answer_next(platform::IDYES);
    std::string process;
    (void)Mach_SettingsFilePath("PROC.SYS", process);
    const std::string before = file_or_none(process);
    if (Cmd_ReadMachineParams() != 0)
        fuzz::check(file_or_none(process) == before, "a failed upload writes no settings");
}

void probe_surface() {
    double z = 12.5;
    if (Mach_DetectSurface(z) != machine::kOk)
        fuzz::check(z == 12.5, "a failed probe reports no surface");
}

void execute_commands(std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) {
        const int result = machine::Execute("C\r");
        fuzz::check(result <= 0, "a result is success or a failure");
        if (result == machine::kLinkLost)
            return;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0)
        return 0;
    const std::string folder = fuzz::work_folder() + "/line";
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
    std::filesystem::create_directories(folder, ignored);

    platform::ScriptedUserServices user;
    const platform::ScopedUserServices installed(user);
    machine::MachineState().Reset();
    machine::MachineState().Settings() = mware::TMachineSettings();
    (void)Mach_LoadSettings(2, 1, folder);
    machine::CommState() = machine::TCommState();
    const std::string bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
    machine::SetTransport(std::make_unique<ReplayTransport>(bytes));

    switch (data[0] % 4) {
    case 0:
        read_positions(reply_lines(bytes));
        break;
    case 1:
        upload_parameters(user);
        break;
    case 2:
        probe_surface();
        break;
    default:
        execute_commands(reply_lines(bytes).size() + 1);
        break;
    }
    machine::SetTransport(nullptr);
    return 0;
}
