// The parameter upload of the connection: the machine's parameter memory read line by line,
// its type checked against the machine line's, and, when the machine's product number is not
// the stored one and the user agrees, taken over into the machine settings.

#include "machine/command_layer.h"

#include "machine/comm_link.h"
#include "machine/machine_messages.h"
#include "machine/machine_policy.h"
#include "machine/machine_protocol.h"
#include "machine/machine_settings_files.h"
#include "machine/result_codes.h"
#include "platform/file_io.h"
#include "platform/system_info.h"
#include "platform/sysutils.h"
#include "platform/user_services.h"

#include <vector>

using namespace machine;

namespace {

constexpr int kMaxMemoryLines = 200;

bool begins(const std::string& line, const char* prefix) {
    return line.rfind(prefix, 0) == 0;
}

// The calibration program cannot work with a machine whose memory holds no table.
int memory_not_ready() {
    Cmd_Term();
    Cmd_Init();
    const bool japanese = platform::GetUserPrimaryLangID() == platform::LANG_JAPANESE;
    platform::user_services().message_box(
        japanese ? "加工機のフラッシュメモリが初期化されていません。初期化してから、Tarsysを再起動"
                   "してください。"
                 : "Machine memory hasn't been initialized, Please do Clear memory, then restart "
                   "Tarsis.",
        "Tarsys", platform::MB_OK | platform::MB_ICONWARNING);
    return kMemoryNotReady;
}

// The memory lines up to "EOF" (not included); false with the failure in result.
bool read_memory(std::vector<std::string>& lines, int& result) {
    for (int n = 0; n < kMaxMemoryLines; ++n) {
        std::string line;
        result = Cmd_IR(line);
        if (result != kOk)
            return false;
        if (line == protocol::kMemoryEnd)
            break;
        lines.push_back(line);
    }
    return true;
}

const std::string* line_of(const std::vector<std::string>& lines, const char* prefix,
                           std::size_t& index) {
    for (index = 0; index < lines.size(); ++index)
        if (begins(lines[index], prefix))
            return &lines[index];
    return nullptr;
}

// Work.ini: the section line, then the type line and every line after it.
bool write_work_file(const std::vector<std::string>& lines, std::size_t from) {
    std::string path;
    if (!Mach_SettingsFilePath(kWorkFileName, path))
        return false;
    std::string text = "[ProcSection]\n";
    for (std::size_t i = from; i < lines.size(); ++i)
        text += lines[i] + "\n";
    try {
        platform::write_file_atomically(path, text);
        return true;
    } catch (const EInOutError& error) {
        platform::user_services().show_message(error.what(), "Error",
                                               platform::MessageStyle::Error);
        return false;
    }
}

} // namespace

int Cmd_ReadMachineParams() {
    TMachineState& s = MachineState();
    if (!UsesCommandLayer(s.Proc.Type))
        return 0;
    const int rewound = Cmd_Execute(protocol::kRewindMemory);
    if (rewound != kOk)
        return rewound;
    std::vector<std::string> lines;
    int result = kOk;
    const bool read = read_memory(lines, result);
    if (MachinePolicy().ChecksMemoryHeader &&
        (lines.size() < 2 || !begins(lines[0], "STGPAR=") || !begins(lines[1], "Type=")))
        return memory_not_ready();
    if (!read)
        return result;
    std::size_t type_line = 0, product_line = 0;
    const std::string* type = line_of(lines, "Type=", type_line);
    if (!type || StrToIntDef(type->substr(5), -1) != s.Proc.Type) {
        ShowNumbered(40700,
                     {static_cast<long long>(type ? StrToIntDef(type->substr(5), -1) : -1),
                      static_cast<long long>(s.Proc.Type)},
                     "Error", platform::MB_OK | platform::MB_ICONERROR);
        return 1;
    }
    const std::string* product = line_of(lines, "PRODUCTNO=", product_line);
    const std::string number = product ? product->substr(10) : std::string();
    if (number == s.Proc.PRODUCTNO)
        return 0;
    if (ShowNumbered(40710, {number, s.Proc.PRODUCTNO}, "Question",
                     platform::MB_YESNO | platform::MB_ICONQUESTION) != platform::IDYES)
        return 0;
    if (!write_work_file(lines, type_line) || !Mach_ImportTable())
        return 1;
    return 0;
}
