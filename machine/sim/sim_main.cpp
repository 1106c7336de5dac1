// qxpath-machine-sim [--type N] [--log FILE] [--log-depths on] [--surface SHAPE]
//                    [--memory FILE] [--travel X,Y] [--fault MODE] [--fault-after N]
//                    [--fault-at TEXT[:N]] [--fault-count N] [--help] [--version]
//
// The simulated machine: opens a pseudo-terminal, prints its path alone on the first line of
// its output and answers the machine's command language on it until it is ended. Every
// command line received is written to the log with a time stamp before it is answered. Each
// connection (from a program's opening of the terminal to its closing) ends with a line that
// gives its account of the distance travelled and the time taken, and so does a connection
// still open when the machine is ended. The type's row of the machine type table gives the
// travel (--travel overrides it), resolutions, speeds and accelerations. With --memory the
// parameter memory starts with the lines of the file instead of the default table. The board's
// surface (--surface, machine/sim/probe_surface.h) is what the surface check measures; with
// --log-depths on each move of the tool below it is logged with its depth under it.

#include "machine/sim/machine_simulator.h"
#include "machine/sim/probe_surface.h"
#include "machine/sim/pseudo_terminal.h"
#include "machine/sim/reply_faults.h"
#include "platform/command_line_help.h"
#include "platform/file_io.h"

#include <cerrno>
#include <chrono>
#include <climits>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <optional>
#include <poll.h>
#include <string>
#include <sys/time.h>
#include <termios.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

volatile std::sig_atomic_t ended = 0;

void on_signal(int) {
    ended = 1;
}

struct TOptions {
    int type = 2;
    std::string log;
    std::string memory;
    bool log_depths = false;
    machine::sim::TProbeSurface surface;
    std::optional<machine::sim::TTravel> travel;
    machine::sim::TFaultPlan fault;
};

const platform::ProgramHelp kSimulatorHelp{
    "qxpath-machine-sim",
    {"", ""},
    {"The simulated PCB prototyping machine of QX Path: answers the machine's commands on a "
     "pseudo-terminal, whose path it prints on the first line, until it is ended.",
     "QX Path の模擬基板加工機です。擬似端末で加工機のコマンドに答え、その擬似端末のパスを最初の"
     "行に出力し、終了させられるまで動きます。"},
    {{"--type",
      "N",
      {"the machine type, 1 to 18 (2 by default)", "加工機の機種 1 から 18 (既定は 2)"}},
     {"--log",
      "FILE",
      {"append every command line received, with a time stamp, and the account of distance "
       "and time at the end to FILE",
       "受け取ったコマンド行をすべて時刻付きで、終了時に距離と時間の集計を FILE に追記します"}},
     {"--log-depths",
      "on",
      {"add to each move of the tool below the surface its least and greatest depth under it",
       "表面より下での工具の移動ごとに、表面からの最小と最大の深さを追記します"}},
     {"--surface",
      "SHAPE",
      {"the board surface the surface check (NS) finds, in mm up from the top of the head's "
       "travel: flat:Z, plane:Z0,DX,DY or bowl:Z0,R (flat:0 by default)",
       "基板面検出 (NS) が見つける基板の表面 (ヘッドの最上点からの高さ mm): flat:Z、"
       "plane:Z0,DX,DY、bowl:Z0,R (既定は flat:0)"}},
     {"--memory",
      "FILE",
      {"start the parameter memory with the lines of the calibration table FILE",
       "パラメーターメモリーを校正テーブル FILE の行で始めます"}},
     {"--travel",
      "X,Y",
      {"the travel of the table in steps (400000,300000 by default)",
       "テーブルの移動範囲 (ステップ、既定は 400000,300000)"}},
     {"--fault",
      "MODE",
      {"misbehave: cut, letter, garbage, silent, close, refuse or late[:MS]",
       "異常な応答をします: cut、letter、garbage、silent、close、refuse、late[:MS]"}},
     {"--fault-after",
      "N",
      {"answer N commands well before the fault begins (0 by default)",
       "異常を始める前に N 個のコマンドに正しく答えます (既定は 0)"}},
     {"--fault-at",
      "TEXT[:N]",
      {"begin the fault at the N-th command (1 by default) that begins with TEXT",
       "TEXT で始まる N 番目 (既定は 1) のコマンドで異常を始めます"}},
     {"--fault-count",
      "N",
      {"misbehave for N answers, then answer well again (0, every answer, by default)",
       "N 個の応答だけ異常にし、その後は正しく答えます (既定は 0 で、すべての応答)"}}},
    {"SIGTERM or SIGINT ends it, as does the end of the program that started it.",
     "SIGTERM、SIGINT、または起動したプログラムの終了で終わります。"}};

int usage() {
    std::fprintf(stderr, "usage: qxpath-machine-sim [--type N] [--log FILE] [--log-depths on] "
                         "[--surface SHAPE] [--memory FILE] [--travel X,Y] "
                         "[--fault cut|letter|garbage|silent|close|refuse|late[:ms]] "
                         "[--fault-after N] [--fault-at TEXT[:N]] [--fault-count N] "
                         "(--help tells more)\n");
    return 2;
}

bool parse_int(const char* text, long& value) {
    char* end = nullptr;
    errno = 0;
    value = std::strtol(text, &end, 10);
    return end != text && *end == '\0' && errno == 0;
}

bool parse_options(int argc, char** argv, TOptions& o) {
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (i + 1 >= argc)
            return false;
        const char* value = argv[++i];
        long n = 0;
        if (arg == "--type" && parse_int(value, n) && n > 0 && n <= 18)
            o.type = static_cast<int>(n);
        else if (arg == "--log")
            o.log = value;
        else if (arg == "--memory")
            o.memory = value;
        else if (arg == "--log-depths" &&
                 (std::strcmp(value, "on") == 0 || std::strcmp(value, "off") == 0))
            o.log_depths = std::strcmp(value, "on") == 0;
        else if (arg == "--surface" && machine::sim::ParseProbeSurface(value, o.surface))
            continue;
        else if (arg == "--fault" && machine::sim::ParseFault(value, o.fault))
            continue;
        else if (arg == "--fault-after" && parse_int(value, n) && n >= 0 && n <= INT_MAX)
            o.fault.After = static_cast<int>(n);
        else if (arg == "--fault-at" && machine::sim::ParseFaultStart(value, o.fault))
            continue;
        else if (arg == "--fault-count" && parse_int(value, n) && n >= 0 && n <= INT_MAX)
            o.fault.Count = static_cast<int>(n);
        else if (arg == "--travel") {
            long x = 0, y = 0;
            if (std::sscanf(value, "%ld,%ld", &x, &y) != 2 || x <= 0 || y <= 0)
                return false;
            o.travel =
                machine::sim::TTravel{static_cast<std::int32_t>(x), static_cast<std::int32_t>(y)};
        } else
            return false;
    }
    return true;
}

void log_line(std::FILE* log, const std::string& command) {
    if (!log)
        return;
    timeval now{};
    ::gettimeofday(&now, nullptr);
    std::tm local{};
    ::localtime_r(&now.tv_sec, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%H:%M:%S", &local);
    std::fprintf(log, "%s.%03ld %s\n", stamp, static_cast<long>(now.tv_usec / 1000),
                 command.c_str());
    std::fflush(log);
}

// How often the machine looks again while no program has its terminal open.
constexpr std::chrono::milliseconds kHungUpPause{20};

} // namespace

int main(int argc, char** argv) {
    if (const auto answered = platform::answer_help_or_version(argc, argv, kSimulatorHelp))
        return *answered;
    TOptions options;
    if (!parse_options(argc, argv, options))
        return usage();
    std::FILE* log = nullptr;
    if (!options.log.empty() && !(log = std::fopen(options.log.c_str(), "a"))) {
        std::fprintf(stderr, "qxpath-machine-sim: cannot write %s: %s\n", options.log.c_str(),
                     std::strerror(errno));
        return 1;
    }
    // The terminal side is not kept open: once every program has closed it, the machine sees
    // the hang-up, which ends the connection; a program that opens it again starts the next.
    std::string path;
    int terminal = -1;
    const int master = machine::sim::OpenPseudoTerminal(path, terminal);
    if (terminal >= 0)
        ::close(terminal);
    if (master < 0) {
        std::fprintf(stderr, "qxpath-machine-sim: no pseudo-terminal: %s\n", std::strerror(errno));
        return 1;
    }
    std::signal(SIGTERM, on_signal);
    std::signal(SIGINT, on_signal);
    std::signal(SIGPIPE, SIG_IGN);
    std::printf("%s\n", path.c_str());
    std::fflush(stdout);

    machine::sim::TMachineSimulator simulator =
        options.travel ? machine::sim::TMachineSimulator(options.type, *options.travel)
                       : machine::sim::TMachineSimulator(options.type);
    if (!options.memory.empty()) {
        std::vector<std::string> lines;
        if (!machine::sim::ReadMemoryFile(options.memory, lines)) {
            std::fprintf(stderr, "qxpath-machine-sim: cannot read %s: %s\n", options.memory.c_str(),
                         std::strerror(errno));
            return 1;
        }
        simulator.SetMemory(std::move(lines));
    }
    simulator.SetSurface(options.surface);
    simulator.LogDepths(options.log_depths);
    std::string pending;
    int index = 0;
    // Commands came since the last account: a connection is open.
    bool connected = false;
    const auto end_connection = [&] {
        if (!connected)
            return;
        log_line(log, machine::sim::AccountLine(simulator.Account()));
        simulator.ResetAccount();
        pending.clear();
        connected = false;
    };
    // A program that started it and went away without ending it leaves no machine behind.
    const pid_t parent = ::getppid();
    while (!ended && ::getppid() == parent) {
        pollfd p{master, POLLIN, 0};
        if (::poll(&p, 1, 200) <= 0)
            continue;
        char buffer[512];
        const bool readable = (p.revents & POLLIN) != 0;
        const ssize_t n = readable ? ::read(master, buffer, sizeof buffer) : -1;
        if (n < 0 && (readable ? errno == EIO : (p.revents & (POLLHUP | POLLERR)) != 0)) {
            // No program has the terminal open (any more).
            end_connection();
            std::this_thread::sleep_for(kHungUpPause);
            continue;
        }
        if (n <= 0)
            continue;
        connected = true;
        pending.append(buffer, static_cast<std::size_t>(n));
        for (std::size_t end; (end = pending.find('\r')) != std::string::npos;) {
            std::string command = pending.substr(0, end);
            pending.erase(0, end + 1);
            if (!command.empty() && command[0] == '\n')
                command.erase(0, 1);
            machine::sim::TFaultPlan& plan = options.fault;
            machine::sim::NoteCommand(plan, index, command);
            const bool faulty = machine::sim::FaultActive(plan, index);
            if (faulty && plan.Fault == machine::sim::TFault::Close) {
                log_line(log, command);
                return 0;
            }
            if (faulty && plan.Fault == machine::sim::TFault::Late)
                std::this_thread::sleep_for(std::chrono::milliseconds(plan.LateMs));
            // A refused command is not carried out.
            const bool refused = faulty && plan.Fault == machine::sim::TFault::Refuse;
            const std::string answer = refused ? std::string() : simulator.Answer(command);
            // Logged once carried out, so that a cut's line tells how deep it went.
            log_line(log, refused ? command : command + simulator.DepthText());
            const auto bytes = machine::sim::FaultyAnswer(plan, index++, answer);
            if (bytes)
                platform::write_all(master, *bytes);
        }
    }
    ::close(master);
    end_connection();
    if (log)
        std::fclose(log);
    return 0;
}
