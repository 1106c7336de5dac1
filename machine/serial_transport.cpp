#include "machine/serial_transport.h"

#include "machine/result_codes.h"
#include "machine/ui_pump.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

namespace machine {

namespace {

speed_t baud_constant(int baud) {
    switch (baud) {
    case 1200:
        return B1200;
    case 2400:
        return B2400;
    case 4800:
        return B4800;
    case 9600:
        return B9600;
    case 19200:
        return B19200;
    case 38400:
        return B38400;
    case 57600:
        return B57600;
    case 115200:
        return B115200;
    case 230400:
        return B230400;
    default:
        return B0;
    }
}

using Clock = std::chrono::steady_clock;

int remaining_ms(Clock::time_point deadline) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
    return std::max<int>(0, static_cast<int>(left.count()));
}

// Waits for the port to become ready for events, in slices that pump the user interface; 1
// ready, 0 time-out, -1 failure (errno set), -2 the other side went away.
int wait_ready(int fd, short events, int timeout_ms) {
    const auto deadline = Clock::now() + std::chrono::milliseconds(timeout_ms);
    for (;;) {
        pollfd p{fd, events, 0};
        const int slice = std::min(kWaitSliceMs, remaining_ms(deadline));
        const int n = ::poll(&p, 1, slice);
        if (n < 0 && errno != EINTR)
            return -1;
        if (n > 0) {
            if (p.revents & events)
                return 1;
            if (p.revents & (POLLHUP | POLLERR | POLLNVAL))
                return -2;
        }
        if (remaining_ms(deadline) == 0)
            return 0;
        PumpWait();
    }
}

} // namespace

bool ValidFraming(const std::string& f) {
    return f.size() == 3 && f[0] >= '5' && f[0] <= '8' &&
           (f[1] == 'N' || f[1] == 'E' || f[1] == 'O') && (f[2] == '1' || f[2] == '2');
}

int TSerialTransport::Open() {
    Close();
    fd_ = ::open(settings_.Port.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd_ < 0) {
        last_error_ = errno;
        return kPortFailed;
    }
    const int configured = Configure();
    if (configured != kOk)
        Close();
    return configured;
}

int TSerialTransport::Configure() {
    termios tio{};
    const speed_t speed = baud_constant(settings_.BaudRate);
    if (::tcgetattr(fd_, &tio) != 0 || speed == B0 || !ValidFraming(settings_.Framing)) {
        last_error_ = speed == B0 || !ValidFraming(settings_.Framing) ? EINVAL : errno;
        return kPortFailed;
    }
    ::cfmakeraw(&tio);
    tio.c_cflag &= ~(CSIZE | PARENB | PARODD | CSTOPB | CRTSCTS);
    static const tcflag_t sizes[] = {CS5, CS6, CS7, CS8};
    tio.c_cflag |= sizes[settings_.Framing[0] - '5'] | CLOCAL | CREAD;
    if (settings_.Framing[1] != 'N')
        tio.c_cflag |= PARENB | (settings_.Framing[1] == 'O' ? PARODD : 0);
    if (settings_.Framing[2] == '2')
        tio.c_cflag |= CSTOPB;
    tio.c_cc[VMIN] = 0;
    tio.c_cc[VTIME] = 0;
    ::cfsetispeed(&tio, speed);
    ::cfsetospeed(&tio, speed);
    if (::tcsetattr(fd_, TCSANOW, &tio) != 0) {
        last_error_ = errno;
        return kPortFailed;
    }
    ::tcflush(fd_, TCIOFLUSH);
    return kOk;
}

int TSerialTransport::Lost() {
    // The device or the other side is gone for good: nothing more goes out on it.
    Close();
    return kLinkLost;
}

void TSerialTransport::Close() {
    if (fd_ >= 0)
        ::close(fd_);
    fd_ = -1;
}

int TSerialTransport::Write(const char* data, std::size_t size, int timeout_ms) {
    if (fd_ < 0)
        return kNotConnected;
    const auto deadline = Clock::now() + std::chrono::milliseconds(timeout_ms);
    while (size > 0) {
        const ssize_t n = ::write(fd_, data, size);
        if (n > 0) {
            data += n;
            size -= static_cast<std::size_t>(n);
            PumpStep();
            continue;
        }
        if (n < 0 && errno != EAGAIN && errno != EINTR) {
            last_error_ = errno;
            return errno == EIO ? Lost() : kWriteFailed;
        }
        const int ready = wait_ready(fd_, POLLOUT, remaining_ms(deadline));
        if (ready == 0)
            return kWriteFailed;
        if (ready < 0) {
            last_error_ = errno;
            return Lost();
        }
    }
    return kOk;
}

int TSerialTransport::Read(char* buffer, std::size_t max, int timeout_ms, std::size_t& count) {
    count = 0;
    if (fd_ < 0)
        return kNotConnected;
    const int ready = wait_ready(fd_, POLLIN, timeout_ms);
    if (ready == 0)
        return kOk;
    if (ready < 0) {
        last_error_ = errno;
        return Lost();
    }
    const ssize_t n = ::read(fd_, buffer, max);
    if (n < 0 && (errno == EAGAIN || errno == EINTR))
        return kOk;
    if (n <= 0) {
        // A pseudo-terminal whose other side closed reads EIO; a port whose device went away
        // reads end of file.
        last_error_ = n < 0 ? errno : EIO;
        return Lost();
    }
    count = static_cast<std::size_t>(n);
    return kOk;
}

} // namespace machine
