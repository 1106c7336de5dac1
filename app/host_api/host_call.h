#pragma once

// The frame of every export: the main window taken, the work run, and any exception turned into
// the export's failure value, so that none reaches a plug-in. Without a main window the export
// answers its failure value at once.

#include "app/host_api/host_api.h"
#include "app/main_window.h"

namespace host {

template <class R, class Work> R Call(R failure, Work&& work) {
    TForm1* form = HostMainWindow();
    if (form == nullptr)
        return failure;
    try {
        return work(*form);
    } catch (...) {
        return failure;
    }
}

template <class Work> void Run(Work&& work) {
    TForm1* form = HostMainWindow();
    if (form == nullptr)
        return;
    try {
        work(*form);
    } catch (...) {
    }
}

} // namespace host
