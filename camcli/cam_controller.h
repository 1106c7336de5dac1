#pragma once

// What streaming and probing share: the GRBL controller on a port (GRBL's 115200 baud, 8N1),
// connected with its failure told in the user's language, Ctrl-C caught so that the machine is
// stopped in order instead of the program dying with lines still in the controller's buffer,
// and the stop itself: a feed hold, so that the head decelerates on its path, then a soft reset,
// so that the controller forgets what it holds.

#include "grbl/grbl_link.h"
#include "machine/serial_transport.h"

#include <csignal>
#include <ostream>
#include <string>

namespace cam_cli {

// Exit status of a stream or probing the user stopped.
inline constexpr int kExitStopped = 3;

class TController {
public:
    explicit TController(const std::string& port);

    // Connects; false with the link's message on errors.
    bool Connect(std::ostream& errors);
    grbl::TGrblLink& Link() { return link_; }
    const grbl::TGrblLink& Link() const { return link_; }
    const std::string& Port() const { return port_; }
    // The feed hold, a wait for the head to come to rest, then the soft reset.
    void HoldAndReset();

private:
    std::string port_;
    machine::TSerialTransport serial_;
    grbl::TGrblLink link_;
};

// While it lives, SIGINT (Ctrl-C) sets a flag instead of ending the program; a read or wait it
// interrupts returns, so the caller sees the flag at once.
class TInterruptWatch {
public:
    TInterruptWatch();
    ~TInterruptWatch();
    TInterruptWatch(const TInterruptWatch&) = delete;
    TInterruptWatch& operator=(const TInterruptWatch&) = delete;

    bool Interrupted() const;

private:
    struct sigaction previous_ {};
};

} // namespace cam_cli
