// qxpath-grbl-sim [--log FILE] [--log-depths on] [--surface SHAPE] [--speed FACTOR]
//                 [--fault MODE] [--fault-after N] [--help] [--version]
//
// The simulated GRBL 1.1 controller: opens a pseudo-terminal, prints its path alone on the
// first line of its output and answers GRBL's protocol on it until it is ended. Every move it
// completes is written to the log, one line each with its end in machine millimetres, and so
// is every byte a host sent beyond the 128-byte receive buffer (a fault of the host).

#include "grbl/sim/grbl_simulator.h"
#include "machine/sim/pseudo_terminal.h"
#include "machine/sim/reply_faults.h"
#include "platform/command_line_help.h"
#include "platform/file_io.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <poll.h>
#include <string>
#include <thread>
#include <unistd.h>

namespace {

volatile std::sig_atomic_t ended = 0;

void on_signal(int) {
    ended = 1;
}

// How often the controller's time advances while no byte comes.
constexpr int kTickMs = 5;

struct TOptions {
    std::string log;
    bool log_depths = false;
    grbl::sim::TProbeSurface surface;
    double speed = 1;
    machine::sim::TFaultPlan fault;
};

const platform::ProgramHelp kSimulatorHelp{
    "qxpath-grbl-sim",
    {"", ""},
    {"The simulated GRBL 1.1 controller of QX Path: answers GRBL's protocol on a "
     "pseudo-terminal, whose path it prints on the first line, until it is ended.",
     "QX Path の模擬 GRBL 1.1 コントローラーです。擬似端末で GRBL のプロトコルに答え、その擬似"
     "端末のパスを最初の行に出力し、終了させられるまで動きます。"},
    {{"--log",
      "FILE",
      {"append every move completed (its end in machine millimetres) and every byte sent beyond "
       "the 128-byte receive buffer to FILE",
       "完了した移動 (終点、機械座標 mm) と 128 バイトの受信バッファーを超えて送られたバイトを "
       "FILE に追記します"}},
     {"--log-depths",
      "on",
      {"add to each cut below the surface its least and greatest depth under it",
       "面より下の切削ごとに、面からの最小と最大の深さを記録に加えます"}},
     {"--surface",
      "SHAPE",
      {"the surface the probe (G38.2) finds: flat:Z, plane:Z0,DX,DY or bowl:Z0,R (flat:0 by "
       "default)",
       "プローブ (G38.2) が見つける面: flat:Z、plane:Z0,DX,DY、bowl:Z0,R (既定は flat:0)"}},
     {"--speed",
      "FACTOR",
      {"run the moves FACTOR times faster than real time (1 by default)",
       "移動を実時間の FACTOR 倍の速さで行います (既定は 1)"}},
     {"--fault",
      "MODE",
      {"misbehave: garbage, silent, close, late[:MS], cut or letter",
       "異常な応答をします: garbage、silent、close、late[:MS]、cut、letter"}},
     {"--fault-after",
      "N",
      {"acknowledge N lines well before the fault begins (0 by default)",
       "異常を始める前に N 行に正しく応答します (既定は 0)"}}},
    {"SIGTERM or SIGINT ends it, as does the end of the program that started it.",
     "SIGTERM、SIGINT、または起動したプログラムの終了で終わります。"}};

int usage() {
    std::fprintf(stderr, "usage: qxpath-grbl-sim [--log FILE] [--log-depths on] [--surface SHAPE] "
                         "[--speed FACTOR] "
                         "[--fault garbage|silent|close|late[:ms]|cut|letter] [--fault-after N] "
                         "(--help tells more)\n");
    return 2;
}

bool parse_options(int argc, char** argv, TOptions& o) {
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (i + 1 >= argc)
            return false;
        const std::string value = argv[++i];
        double n = 0;
        if (arg == "--log")
            o.log = value;
        else if (arg == "--log-depths" && (value == "on" || value == "off"))
            o.log_depths = value == "on";
        else if (arg == "--surface" && machine::sim::ParseProbeSurface(value, o.surface))
            continue;
        else if (arg == "--speed" && grbl::ParseNumber(value, n) && n > 0)
            o.speed = n;
        // The machine's refusal is no GRBL answer.
        else if (arg == "--fault" && machine::sim::ParseFault(value, o.fault) &&
                 o.fault.Fault != machine::sim::TFault::Refuse)
            continue;
        else if (arg == "--fault-after" && grbl::ParseNumber(value, n) && n >= 0 &&
                 n == static_cast<int>(n))
            o.fault.After = static_cast<int>(n);
        else
            return false;
    }
    return true;
}

// Sends the controller's lines, misbehaving as the fault plan says once the lines
// acknowledged reach its start; false when the controller is to go away.
bool send_lines(int master, const std::vector<std::string>& lines, const TOptions& options,
                int& acknowledged) {
    for (const std::string& line : lines) {
        const machine::sim::TFaultPlan& plan = options.fault;
        const bool active = machine::sim::FaultActive(plan, acknowledged);
        if (active && plan.Fault == machine::sim::TFault::Close)
            return false;
        if (active && plan.Fault == machine::sim::TFault::Late)
            std::this_thread::sleep_for(std::chrono::milliseconds(plan.LateMs));
        if (line == "ok" || line.rfind("error:", 0) == 0)
            ++acknowledged;
        // The fault's answer ends in a carriage return; GRBL ends its lines with "\r\n".
        const auto bytes = machine::sim::FaultyAnswer(plan, active ? plan.After : -1, line);
        if (bytes)
            platform::write_all(master, *bytes + "\n");
    }
    return true;
}

void write_log(std::FILE* log, const std::vector<std::string>& lines) {
    if (!log)
        return;
    for (const std::string& line : lines)
        std::fprintf(log, "%s\n", line.c_str());
    std::fflush(log);
}

} // namespace

int main(int argc, char** argv) {
    if (const auto answered = platform::answer_help_or_version(argc, argv, kSimulatorHelp))
        return *answered;
    TOptions options;
    if (!parse_options(argc, argv, options))
        return usage();
    std::FILE* log = nullptr;
    if (!options.log.empty() && !(log = std::fopen(options.log.c_str(), "a"))) {
        std::fprintf(stderr, "qxpath-grbl-sim: cannot write %s: %s\n", options.log.c_str(),
                     std::strerror(errno));
        return 1;
    }
    std::string path;
    int terminal = -1;
    const int master = machine::sim::OpenPseudoTerminal(path, terminal);
    if (master < 0) {
        std::fprintf(stderr, "qxpath-grbl-sim: no pseudo-terminal: %s\n", std::strerror(errno));
        return 1;
    }
    std::signal(SIGTERM, on_signal);
    std::signal(SIGINT, on_signal);
    std::signal(SIGPIPE, SIG_IGN);
    std::printf("%s\n", path.c_str());
    std::fflush(stdout);

    grbl::sim::TGrblSimulator controller(options.surface);
    controller.LogDepths(options.log_depths);
    controller.PowerUp();
    int acknowledged = 0;
    auto last = std::chrono::steady_clock::now();
    // A program that started it and went away without ending it leaves no controller behind.
    const pid_t parent = ::getppid();
    bool open = true;
    while (open && !ended && ::getppid() == parent) {
        pollfd p{master, POLLIN, 0};
        if (::poll(&p, 1, kTickMs) > 0) {
            char buffer[512];
            const ssize_t n = ::read(master, buffer, sizeof buffer);
            if (n > 0)
                controller.Receive(std::string_view(buffer, static_cast<std::size_t>(n)));
        }
        const auto now = std::chrono::steady_clock::now();
        controller.Advance(std::chrono::duration<double>(now - last).count() * options.speed);
        last = now;
        write_log(log, controller.TakeLog());
        open = send_lines(master, controller.TakeOutput(), options, acknowledged);
    }
    ::close(terminal);
    ::close(master);
    if (log)
        std::fclose(log);
    return 0;
}
