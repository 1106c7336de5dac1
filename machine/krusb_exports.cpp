#include "machine/krusb.h"

#include "machine/comm_link.h"
#include "machine/link_settings.h"
#include "machine/result_codes.h"
#include "machine/usb_transport.h"

#define QX_EXPORT __attribute__((visibility("default")))

using namespace machine;

extern "C" {

QX_EXPORT int Krusb_Open(void) {
    const TLinkSettings& link = LinkSettings();
    SetTransport(MakeUsbTransport(link.UsbVendor, link.UsbProduct));
    return CurrentTransport()->Open();
}

QX_EXPORT int Krusb_Close(void) {
    if (TTransport* transport = CurrentTransport())
        transport->Close();
    return kOk;
}

QX_EXPORT int Krusb_Read(char* buffer, int size, int* count, int timeout_ms) {
    TTransport* transport = CurrentTransport();
    std::size_t got = 0;
    const int result =
        transport && buffer && size > 0
            ? transport->Read(buffer, static_cast<std::size_t>(size), timeout_ms, got)
            : kNotConnected;
    if (count)
        *count = static_cast<int>(got);
    return result;
}

QX_EXPORT int Krusb_Write(const char* data, int size, int timeout_ms) {
    TTransport* transport = CurrentTransport();
    if (!transport || !data || size < 0)
        return kNotConnected;
    return transport->Write(data, static_cast<std::size_t>(size), timeout_ms);
}

} // extern "C"
