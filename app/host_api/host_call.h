#pragma once

// The frame of every export: the main window taken (as the host API sees it), the work run,
// and any exception turned into the export's failure value, so that none reaches a plug-in.
// Without a main window the export answers its failure value at once.

#include "app/host_api/host_api.h"
#include "app/host_api/host_window.h"

namespace host {

template <class R, class Work> R Call(R failure, Work&& work) {
    HostWindow* window = HostMainWindow();
    if (window == nullptr)
        return failure;
    try {
        return work(*window);
    } catch (...) {
        return failure;
    }
}

template <class Work> void Run(Work&& work) {
    HostWindow* window = HostMainWindow();
    if (window == nullptr)
        return;
    try {
        work(*window);
    } catch (...) {
    }
}

} // namespace host
