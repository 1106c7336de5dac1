#include "camcli/cam_send.h"

#include "camcli/cam_controller.h"
#include "gcode/cli/cam_run.h"
#include "gcode/cli/cam_texts.h"

#include <cctype>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <poll.h>
#include <unistd.h>

namespace cam_cli {

namespace {

// How long one step of the stream may wait for the controller's answers.
constexpr int kStepMs = 50;
// How often a wait for Enter looks for Ctrl-C.
constexpr int kInputPollMs = 100;

bool read_program(const std::string& path, std::vector<std::string>& lines, std::string& reason) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        reason = std::strerror(errno);
        return false;
    }
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    if (in.bad()) {
        reason = std::strerror(errno);
        return false;
    }
    return true;
}

// The progress as one line, shown again only when its whole percent changes; on a terminal
// it is rewritten in place.
class TProgressLine {
public:
    explicit TProgressLine(std::ostream& out) : out_(out), terminal_(::isatty(STDOUT_FILENO)) {}

    void Show(const grbl::TStreamProgress& progress) {
        if (progress.Total == 0)
            return;
        const int percent = static_cast<int>(progress.Acknowledged * 100 / progress.Total);
        if (percent == shown_)
            return;
        shown_ = percent;
        out_ << (terminal_ ? "\r" : "")
             << Text(TText::StreamProgress,
                     {std::to_string(progress.Acknowledged), std::to_string(progress.Total),
                      std::to_string(percent)})
             << (terminal_ ? "" : "\n") << std::flush;
        open_ = terminal_;
    }
    // Ends a line rewritten in place before other text follows.
    void Break() {
        if (open_)
            out_ << '\n';
        open_ = false;
    }

private:
    std::ostream& out_;
    bool terminal_;
    int shown_ = -1;
    bool open_ = false;
};

enum class TEnter { Pressed, Ended, Interrupted };

// Reads up to the end of a line from the descriptor, looking for Ctrl-C meanwhile.
TEnter wait_for_enter(int input, const TInterruptWatch& watch) {
    for (;;) {
        if (watch.Interrupted())
            return TEnter::Interrupted;
        pollfd p{input, POLLIN, 0};
        const int ready = ::poll(&p, 1, kInputPollMs);
        if (ready < 0 && errno != EINTR)
            return TEnter::Ended;
        if (ready <= 0)
            continue;
        char c = 0;
        const ssize_t n = ::read(input, &c, 1);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return TEnter::Ended;
        if (c == '\n')
            return TEnter::Pressed;
    }
}

// One stream from its start to its end.
class TSendRun {
public:
    TSendRun(const TCamOptions& options, int input, std::ostream& out, std::ostream& errors)
        : file_(options.files.front()), input_(input), out_(out), errors_(errors),
          controller_(options.send_port), progress_(out) {}

    int Run() {
        std::vector<std::string> program;
        std::string reason;
        if (!read_program(file_, program, reason)) {
            errors_ << kProgramName << ": " << Text(TText::FileUnreadable, {file_, reason}) << '\n';
            return kExitFailed;
        }
        // The lines as the link sends them, for the line numbers of the pauses; a line that
        // cannot be sent is the link's to refuse.
        grbl::TProgramLine flawed;
        grbl::PrepareProgram(program, lines_, flawed);
        if (!controller_.Connect(errors_))
            return kExitFailed;
        if (!Link().StartStream(program))
            return Failed();
        return Stream();
    }

private:
    grbl::TGrblLink& Link() { return controller_.Link(); }

    int Stream() {
        for (;;) {
            if (watch_.Interrupted())
                return Stopped();
            const grbl::TStreamStep step = Link().Step(kStepMs);
            progress_.Show(Link().Progress());
            if (step == grbl::TStreamStep::Done) {
                progress_.Break();
                out_ << Text(TText::StreamDone, {file_, std::to_string(lines_.size())}) << '\n';
                return kExitWritten;
            }
            if (step == grbl::TStreamStep::Failed)
                return Failed();
            if (PausedAtM0() && !GoOnAfterPause())
                return watch_.Interrupted() ? Stopped() : InputEnded();
        }
    }

    // The controller holds at an M0 it took since the last pause.
    bool PausedAtM0() const {
        const grbl::TGrblLink& link = controller_.Link();
        const std::size_t acknowledged = link.Progress().Acknowledged;
        return link.Status().State == grbl::TState::Hold && acknowledged > resumed_at_ &&
               acknowledged <= lines_.size() && IsProgramPause(lines_[acknowledged - 1].Text);
    }

    bool GoOnAfterPause() {
        const std::size_t acknowledged = Link().Progress().Acknowledged;
        progress_.Break();
        out_ << Text(TText::StreamPaused, {std::to_string(lines_[acknowledged - 1].Number)})
             << std::endl;
        if (wait_for_enter(input_, watch_) != TEnter::Pressed)
            return false;
        resumed_at_ = acknowledged;
        return Link().Resume();
    }

    int Failed() {
        progress_.Break();
        const std::string error = Link().LastError();
        errors_ << kProgramName << ": " << Text(TText::LinkFailed, {controller_.Port(), error})
                << '\n';
        // The lines after a refused one must not run when someone presses cycle start.
        if (Link().Failure() == grbl::TLinkFailure::Refused)
            controller_.HoldAndReset();
        return kExitFailed;
    }

    int Stopped() {
        progress_.Break();
        const std::size_t acknowledged = Link().Progress().Acknowledged;
        const std::size_t line = acknowledged == 0 ? 0 : lines_[acknowledged - 1].Number;
        controller_.HoldAndReset();
        errors_ << kProgramName << ": " << Text(TText::StreamStopped, {std::to_string(line)})
                << '\n';
        return kExitStopped;
    }

    int InputEnded() {
        controller_.HoldAndReset();
        errors_ << kProgramName << ": " << Text(TText::StreamInputEnded) << '\n';
        return kExitStopped;
    }

    std::string file_;
    int input_;
    std::ostream& out_;
    std::ostream& errors_;
    TController controller_;
    TProgressLine progress_;
    TInterruptWatch watch_;
    std::vector<grbl::TProgramLine> lines_;
    std::size_t resumed_at_ = 0;
};

} // namespace

bool IsProgramPause(const std::string& line) {
    for (std::size_t i = 0; i < line.size(); ++i) {
        if (std::toupper(static_cast<unsigned char>(line[i])) != 'M')
            continue;
        std::size_t end = i + 1;
        int value = 0;
        while (end < line.size() && std::isdigit(static_cast<unsigned char>(line[end])))
            value = value * 10 + (line[end++] - '0');
        const bool fraction = end < line.size() && line[end] == '.';
        if (end > i + 1 && value == 0 && !fraction)
            return true;
    }
    return false;
}

int RunSend(const TCamOptions& options, int input, std::ostream& out, std::ostream& errors) {
    return TSendRun(options, input, out, errors).Run();
}

} // namespace cam_cli
