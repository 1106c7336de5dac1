#include "camcli/cam_controller.h"

#include "gcode/cli/cam_texts.h"

namespace cam_cli {

namespace {

// GRBL's serial speed.
constexpr int kGrblBaudRate = 115200;
// How long a feed hold may take to bring the head to rest before the reset comes anyway
// (status polls at the link's interval).
constexpr int kHoldPolls = 25;

volatile std::sig_atomic_t interrupted = 0;

void on_interrupt(int) {
    interrupted = 1;
}

} // namespace

TController::TController(const std::string& port)
    : port_(port), serial_(machine::TSerialSettings{port, kGrblBaudRate, "8N1"}), link_(serial_) {}

bool TController::Connect(std::ostream& errors) {
    if (link_.Connect())
        return true;
    errors << "qxpath-cam: " << Text(TText::LinkFailed, {port_, link_.LastError()}) << '\n';
    return false;
}

void TController::HoldAndReset() {
    if (link_.Failure() == grbl::TLinkFailure::Lost)
        return;
    link_.FeedHold();
    for (int i = 0; i < kHoldPolls && link_.Poll(); ++i) {
        const grbl::TStatusReport& status = link_.Status();
        if (status.State != grbl::TState::Run &&
            !(status.State == grbl::TState::Hold && status.SubState == 1))
            break;
    }
    link_.Reset();
}

TInterruptWatch::TInterruptWatch() {
    interrupted = 0;
    struct sigaction action {};
    action.sa_handler = on_interrupt;
    sigemptyset(&action.sa_mask);
    action.sa_flags = 0; // no SA_RESTART: a blocked read returns with EINTR
    sigaction(SIGINT, &action, &previous_);
}

TInterruptWatch::~TInterruptWatch() {
    sigaction(SIGINT, &previous_, nullptr);
}

bool TInterruptWatch::Interrupted() const {
    return interrupted != 0;
}

} // namespace cam_cli
