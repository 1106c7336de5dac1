/*
 * Plays the machine's end of a USB link in memory, so that a transport can be tested without
 * hardware. The test keeps the device record and the library works on it by reference, so the test
 * can change the machine's state while a transport owns the library. A write that ends a command
 * moves the next scripted answer into the packet queue, and each read takes one packet from there.
 * Failures leave a code that the error functions report afterwards.
 */
#pragma once

// A USB library in place of libusb-1.0: a machine that is plugged in or not, that this user
// may open or not, answers what it is given to answer and can be unplugged in the middle.

#include "machine/usb_library.h"

#include <cstring>
#include <deque>
#include <string>

namespace machine_testing {

struct FakeUsbDevice {
    bool present = true;
    bool accessible = true;
    bool unplugged = false;
    std::uint16_t vendor = 0x1209;
    std::uint16_t product = 0x0001;
    // The machine's answers, the next one sent after each command written; "|" splits an
    // answer into bulk packets.
    std::deque<std::string> answers;
    std::deque<std::string> packets;
    // Grows over all writes and is not emptied by opening or closing.
    std::string written;
    // Counts every attempt, also those that time out or fail.
    int reads = 0;
};

class FakeUsbLibrary : public machine::TUsbLibrary {
public:
    // The record must outlive the library, which keeps only a reference to it.
    explicit FakeUsbLibrary(FakeUsbDevice& device) : device_(device) {}

    machine::TUsbStatus OpenDevice(std::uint16_t vendor, std::uint16_t product) override {
        if (!device_.present || vendor != device_.vendor || product != device_.product)
            return Fail(machine::TUsbStatus::NotFound, -5);
        if (!device_.accessible)
            return Fail(machine::TUsbStatus::Access, -3);
        return machine::TUsbStatus::Ok;
    }
    void CloseDevice() override {}
    machine::TUsbStatus BulkRead(unsigned char* data, int length, int& transferred,
                                 unsigned) override {
        ++device_.reads;
        transferred = 0;
        // Tested before the queue, so packets still waiting are lost to the reader once the cable
        // is out.
        if (device_.unplugged)
            return Fail(machine::TUsbStatus::NoDevice, -4);
        // Returns at once without waiting out the time given, and leaves the last error code as it
        // was.
        if (device_.packets.empty())
            return machine::TUsbStatus::Timeout;
        const std::string packet = device_.packets.front();
        device_.packets.pop_front();
        transferred = static_cast<int>(std::min<std::size_t>(packet.size(), length));
        std::memcpy(data, packet.data(), transferred);
        return machine::TUsbStatus::Ok;
    }
    machine::TUsbStatus BulkWrite(const unsigned char* data, int length, int& transferred,
                                  unsigned) override {
        transferred = 0;
        if (device_.unplugged)
            return Fail(machine::TUsbStatus::NoDevice, -4);
        device_.written.append(reinterpret_cast<const char*>(data), length);
        transferred = length;
        // One answer is released for each write whose last byte is the carriage return; a command
        // sent in pieces gets its answer only after the last piece.
        if (length > 0 && data[length - 1] == '\r' && !device_.answers.empty()) {
            std::string answer = device_.answers.front();
            device_.answers.pop_front();
            // "R|0\r" becomes the packets "R" and "0\r"; an answer without a bar goes in whole
            // after the loop.
            for (std::size_t bar; (bar = answer.find('|')) != std::string::npos;) {
                device_.packets.push_back(answer.substr(0, bar));
                answer.erase(0, bar + 1);
            }
            device_.packets.push_back(answer);
        }
        return machine::TUsbStatus::Ok;
    }
    int LastError() const override { return last_; }
    std::string ErrorText() const override { return "fake error " + std::to_string(last_); }

private:
    machine::TUsbStatus Fail(machine::TUsbStatus status, int code) {
        last_ = code;
        return status;
    }
    FakeUsbDevice& device_;
    int last_ = 0;
};

} // namespace machine_testing
