/*
 * Moves bytes over the two bulk pipes in short slices, so that the user interface gets a turn
 * between transfers. Open must succeed first; without it Write and Read return at once. Read keeps
 * surplus bytes in input_ for the next call, and Close drops them. When the device has vanished,
 * Failure closes the transport, so later calls report that nothing is connected.
 */
#include "machine/usb_transport.h"

#include "machine/result_codes.h"
#include "machine/ui_pump.h"

#include <algorithm>
#include <chrono>
#include <cstdio>

namespace machine {

namespace {

using Clock = std::chrono::steady_clock;

// Part milliseconds are cut off, so less than 1 ms left counts as 0, and a passed deadline gives 0
// too.
int left_ms(Clock::time_point deadline) {
    return std::max<int>(0, static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                                 deadline - Clock::now())
                                                 .count()));
}

// A bulk read asks for whole packets, so that the device never sends more than the buffer.
constexpr int kReadChunk = 512;

} // namespace

int TUsbTransport::Failure(TUsbStatus status, int code) {
    // The code is fetched before Close makes another call to the library.
    last_error_ = library_->LastError();
    if (status == TUsbStatus::NoDevice) {
        // The cable was pulled: the device is gone for good.
        Close();
        return kLinkLost;
    }
    return code;
}

int TUsbTransport::Open() {
    Close();
    const TUsbStatus status = library_->OpenDevice(vendor_, product_);
    if (status == TUsbStatus::Ok) {
        open_ = true;
        return kOk;
    }
    last_error_ = library_->LastError();
    switch (status) {
    case TUsbStatus::Access:
        return kNoAccess;
    case TUsbStatus::Busy:
        return kPortFailed;
    default:
        return kNoDevice;
    }
}

void TUsbTransport::Close() {
    if (open_)
        library_->CloseDevice();
    open_ = false;
    input_.clear();
}

int TUsbTransport::Write(const char* data, std::size_t size, int timeout_ms) {
    if (!open_)
        return kNotConnected;
    const auto deadline = Clock::now() + std::chrono::milliseconds(timeout_ms);
    while (size > 0) {
        int sent = 0;
        // A slice lasts 1 to 20 ms: with 50 ms left it is 20, with 7 left it is 7. It never
        // reaches 0, which libusb takes as no time limit.
        const TUsbStatus status = library_->BulkWrite(
            reinterpret_cast<const unsigned char*>(data), static_cast<int>(size), sent,
            static_cast<unsigned>(std::max(1, std::min(kWaitSliceMs, left_ms(deadline)))));
        // A slice that times out may still have sent part of the data, so the next one continues
        // after those bytes.
        data += sent;
        size -= static_cast<std::size_t>(sent);
        if (status != TUsbStatus::Ok && status != TUsbStatus::Timeout)
            return Failure(status, kWriteFailed);
        // Tested only while bytes remain: a write that finishes right at the deadline still
        // succeeds.
        if (size > 0 && left_ms(deadline) == 0)
            return kWriteFailed;
        PumpStep();
    }
    return kOk;
}

int TUsbTransport::Read(char* buffer, std::size_t max, int timeout_ms, std::size_t& count) {
    count = 0;
    if (!open_)
        return kNotConnected;
    const auto deadline = Clock::now() + std::chrono::milliseconds(timeout_ms);
    // Bytes left from an earlier read are handed out without asking the device.
    while (input_.empty()) {
        unsigned char chunk[kReadChunk];
        int got = 0;
        const unsigned slice =
            static_cast<unsigned>(std::max(1, std::min(kWaitSliceMs, left_ms(deadline))));
        const TUsbStatus status = library_->BulkRead(chunk, kReadChunk, got, slice);
        input_.append(reinterpret_cast<const char*>(chunk), static_cast<std::size_t>(got));
        if (status != TUsbStatus::Ok && status != TUsbStatus::Timeout)
            return Failure(status, kLinkLost);
        // Running out of time is no error: the caller gets kOk with a count of 0.
        if (!input_.empty() || left_ms(deadline) == 0)
            break;
        PumpWait();
    }
    // If 512 bytes came and max is 100, the other 412 wait in input_.
    count = std::min(max, input_.size());
    std::copy_n(input_.data(), count, buffer);
    input_.erase(0, count);
    return kOk;
}

std::string TUsbTransport::Name() const {
    char name[32];
    std::snprintf(name, sizeof name, "USB %04x:%04x", vendor_, product_);
    return name;
}

std::unique_ptr<TTransport> MakeUsbTransport(std::uint16_t vendor, std::uint16_t product) {
    return std::make_unique<TUsbTransport>(MakeLibusbLibrary(), vendor, product);
}

} // namespace machine
