#include "app/host_api.h"

namespace {

TForm1* g_host_window = nullptr;

} // namespace

TForm1* HostMainWindow() {
    return g_host_window;
}

void BindHostMainWindow(TForm1* form) {
    g_host_window = form;
}

void ReleaseHostMainWindow(TForm1* form) {
    if (g_host_window == form)
        g_host_window = nullptr;
}
