// The USB library over libusb-1.0.

#include "machine/usb_library.h"

#include <libusb-1.0/libusb.h>

namespace machine {

namespace {

TUsbStatus status_of(int code) {
    switch (code) {
    case LIBUSB_SUCCESS:
        return TUsbStatus::Ok;
    case LIBUSB_ERROR_NOT_FOUND:
        return TUsbStatus::NotFound;
    case LIBUSB_ERROR_ACCESS:
        return TUsbStatus::Access;
    case LIBUSB_ERROR_BUSY:
        return TUsbStatus::Busy;
    case LIBUSB_ERROR_NO_DEVICE:
        return TUsbStatus::NoDevice;
    case LIBUSB_ERROR_TIMEOUT:
        return TUsbStatus::Timeout;
    default:
        return TUsbStatus::Failed;
    }
}

class TLibusbLibrary : public TUsbLibrary {
public:
    ~TLibusbLibrary() override {
        CloseDevice();
        if (context_)
            libusb_exit(context_);
    }

    TUsbStatus OpenDevice(std::uint16_t vendor, std::uint16_t product) override {
        if (!context_ && Fail(libusb_init(&context_)) != 0)
            return status_of(last_);
        libusb_device** list = nullptr;
        const ssize_t count = libusb_get_device_list(context_, &list);
        if (count < 0) {
            last_ = static_cast<int>(count);
            return TUsbStatus::Failed;
        }
        last_ = LIBUSB_ERROR_NOT_FOUND;
        for (ssize_t i = 0; i < count && !handle_; ++i) {
            libusb_device_descriptor d{};
            if (libusb_get_device_descriptor(list[i], &d) != 0 || d.idVendor != vendor ||
                d.idProduct != product)
                continue;
            if (Fail(libusb_open(list[i], &handle_)) == 0 && !TakeInterface(list[i]))
                CloseDevice();
        }
        libusb_free_device_list(list, 1);
        return handle_ ? TUsbStatus::Ok : status_of(last_);
    }

    void CloseDevice() override {
        if (!handle_)
            return;
        libusb_release_interface(handle_, interface_);
        libusb_close(handle_);
        handle_ = nullptr;
    }

    TUsbStatus BulkRead(unsigned char* data, int length, int& transferred,
                        unsigned timeout_ms) override {
        transferred = 0;
        return status_of(
            Fail(libusb_bulk_transfer(handle_, in_, data, length, &transferred, timeout_ms)));
    }

    TUsbStatus BulkWrite(const unsigned char* data, int length, int& transferred,
                         unsigned timeout_ms) override {
        transferred = 0;
        return status_of(Fail(libusb_bulk_transfer(handle_, out_, const_cast<unsigned char*>(data),
                                                   length, &transferred, timeout_ms)));
    }

    int LastError() const override { return last_; }
    std::string ErrorText() const override { return libusb_strerror(last_); }

private:
    int Fail(int code) {
        if (code != LIBUSB_SUCCESS && code != LIBUSB_ERROR_TIMEOUT)
            last_ = code;
        return code;
    }

    // Finds the bulk pipes of the first interface and claims it.
    bool TakeInterface(libusb_device* device) {
        libusb_config_descriptor* config = nullptr;
        if (Fail(libusb_get_active_config_descriptor(device, &config)) != 0)
            return false;
        in_ = out_ = 0;
        if (config->bNumInterfaces > 0 && config->interface[0].num_altsetting > 0) {
            const libusb_interface_descriptor& alt = config->interface[0].altsetting[0];
            interface_ = alt.bInterfaceNumber;
            for (int e = 0; e < alt.bNumEndpoints; ++e) {
                const libusb_endpoint_descriptor& ep = alt.endpoint[e];
                if ((ep.bmAttributes & LIBUSB_TRANSFER_TYPE_MASK) != LIBUSB_TRANSFER_TYPE_BULK)
                    continue;
                (ep.bEndpointAddress & LIBUSB_ENDPOINT_IN ? in_ : out_) = ep.bEndpointAddress;
            }
        }
        libusb_free_config_descriptor(config);
        if (in_ == 0 || out_ == 0) {
            last_ = LIBUSB_ERROR_NOT_FOUND;
            return false;
        }
        libusb_set_auto_detach_kernel_driver(handle_, 1);
        return Fail(libusb_claim_interface(handle_, interface_)) == 0;
    }

    libusb_context* context_ = nullptr;
    libusb_device_handle* handle_ = nullptr;
    int interface_ = 0;
    unsigned char in_ = 0, out_ = 0;
    int last_ = 0;
};

} // namespace

std::unique_ptr<TUsbLibrary> MakeLibusbLibrary() {
    return std::make_unique<TLibusbLibrary>();
}

} // namespace machine
