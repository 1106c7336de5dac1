/*
 * Holds the registered main window without owning it; null until one is set.
 */
#include "app/host_api.h"

namespace {

TForm1* host_window = nullptr;

} // namespace

void SetHostMainWindow(TForm1* form) {
    host_window = form;
}

TForm1* HostMainWindow() {
    return host_window;
}
