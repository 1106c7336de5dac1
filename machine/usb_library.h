#pragma once

// The calls of the USB library (libusb-1.0) that the USB transport makes, behind an interface
// so that tests put a fake machine in the library's place. One device at a time: the first
// with the vendor:product pair, its first interface with a bulk IN and a bulk OUT endpoint
// (the machine's read and write pipes).

#include <cstdint>
#include <memory>
#include <string>

namespace machine {

enum class TUsbStatus { Ok, NotFound, Access, Busy, NoDevice, Timeout, Failed };

class TUsbLibrary {
public:
    virtual ~TUsbLibrary() = default;
    virtual TUsbStatus OpenDevice(std::uint16_t vendor, std::uint16_t product) = 0;
    virtual void CloseDevice() = 0;
    // Transfers on the bulk IN (read) or OUT (write) pipe, at most timeout_ms.
    virtual TUsbStatus BulkRead(unsigned char* data, int length, int& transferred,
                                unsigned timeout_ms) = 0;
    virtual TUsbStatus BulkWrite(const unsigned char* data, int length, int& transferred,
                                 unsigned timeout_ms) = 0;
    // The library's code and text of the last failure.
    virtual int LastError() const = 0;
    virtual std::string ErrorText() const = 0;
};

// The library over libusb-1.0.
std::unique_ptr<TUsbLibrary> MakeLibusbLibrary();

} // namespace machine
