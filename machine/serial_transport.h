#pragma once

// A serial port (termios): the machine's COM port (/dev/ttyUSB0, /dev/ttyACM0, ...) or the
// simulated machine's pseudo-terminal. Raw mode, no flow control, the baud rate and framing
// of the machine line's settings ("8N1", "7E1", "8E2", ...).

#include "machine/transport.h"

namespace machine {

struct TSerialSettings {
    std::string Port;
    int BaudRate = 38400;
    std::string Framing = "8N1";
};

class TSerialTransport : public TTransport {
public:
    explicit TSerialTransport(TSerialSettings settings) : settings_(std::move(settings)) {}
    ~TSerialTransport() override { Close(); }

    int Open() override;
    void Close() override;
    bool IsOpen() const override { return fd_ >= 0; }
    int Write(const char* data, std::size_t size, int timeout_ms) override;
    int Read(char* buffer, std::size_t max, int timeout_ms, std::size_t& count) override;
    std::string Name() const override { return settings_.Port; }

private:
    int Configure();
    int Lost();

    TSerialSettings settings_;
    int fd_ = -1;
};

// Whether the text is a framing the port can take (data bits 5-8, parity N/E/O, stop bits 1-2).
bool ValidFraming(const std::string& framing);

} // namespace machine
