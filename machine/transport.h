#pragma once

// A byte pipe to the machine: the USB transport over its two bulk pipes, or a serial port
// (a COM port of the machine, or the simulated machine's pseudo-terminal). Every operation
// returns 0 or a negative result code (machine/result_codes.h) and never blocks longer than
// its time-out; long waits are cut into slices that pump the user interface.

#include <cstddef>
#include <string>

namespace machine {

class TTransport {
public:
    virtual ~TTransport() = default;

    virtual int Open() = 0;
    virtual void Close() = 0;
    virtual bool IsOpen() const = 0;
    // Writes all bytes within timeout_ms.
    virtual int Write(const char* data, std::size_t size, int timeout_ms) = 0;
    // Waits at most timeout_ms for bytes (0: only looks) and reads what is there, up to max.
    virtual int Read(char* buffer, std::size_t max, int timeout_ms, std::size_t& count) = 0;
    // The device or port, for messages and the trace.
    virtual std::string Name() const = 0;
    // The operating system's error of the last failure (errno or the USB library's code).
    int LastError() const { return last_error_; }
    // Its text; the operating system's by default.
    virtual std::string ErrorText() const;

protected:
    int last_error_ = 0;
};

// The slice in which transports wait before they pump the user interface again.
inline constexpr int kWaitSliceMs = 20;

} // namespace machine
