#pragma once

// The machine on USB: its two bulk pipes through the USB library. A missing device, a device
// this user may not open (no udev rule yet: the driver installer drvsetup installs it) and a
// cable pulled during the work each end in their own result code; transfers have time-outs
// and wait in slices that pump the user interface.

#include "machine/transport.h"
#include "machine/usb_library.h"

#include <cstdint>
#include <memory>
#include <string>

namespace machine {

class TUsbTransport : public TTransport {
public:
    TUsbTransport(std::unique_ptr<TUsbLibrary> library, std::uint16_t vendor, std::uint16_t product)
        : library_(std::move(library)), vendor_(vendor), product_(product) {}
    ~TUsbTransport() override { Close(); }

    int Open() override;
    void Close() override;
    bool IsOpen() const override { return open_; }
    int Write(const char* data, std::size_t size, int timeout_ms) override;
    int Read(char* buffer, std::size_t max, int timeout_ms, std::size_t& count) override;
    std::string Name() const override;
    std::string ErrorText() const override { return library_->ErrorText(); }

private:
    int Failure(TUsbStatus status, int code);

    std::unique_ptr<TUsbLibrary> library_;
    std::uint16_t vendor_;
    std::uint16_t product_;
    bool open_ = false;
    // What a bulk read brought beyond what the caller took.
    std::string input_;
};

std::unique_ptr<TTransport> MakeUsbTransport(std::uint16_t vendor, std::uint16_t product);

} // namespace machine
