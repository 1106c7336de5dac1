#pragma once

// The steps every interactive command of the plug-in repeats: prompts fetched by number, the
// selection cleared in a draw mode, and the stop request that ends a command after a cancelled
// pick.

#include "app/host_api/host_api.h"

namespace auxdev {

// Draw modes of ClearAllSelections.
constexpr int kRedrawKeep = 2;  // redrawn in the layers' colours, kept
constexpr int kRedrawEmpty = 3; // redrawn in the layers' colours, emptied
constexpr int kEmptyQuietly = 5; // emptied without drawing

inline AnsiString Prompt(int message) {
    AnsiString text;
    GetPublicMessage(message, text);
    return text;
}

inline void ClearSelection(int mode) {
    ClearAllSelections(mode);
}

// After a pick that answered false: true (with the request lowered again) when the user asked
// to stop, so that the command ends after the current pass; false when it simply goes on.
inline bool StopRequested() {
    if (!get_stop_request())
        return false;
    set_stop_request(false);
    return true;
}

// The figure of one selection entry as a whole object; false when entry n is not one.
inline bool SelectedPath(int n, cutils::TutilsPath& out) {
    std::vector<TGeomStructure1> picked;
    if (GetSelectedGeoms(n, false, picked) != 1 || picked.empty())
        return false;
    out = picked.back().third;
    return true;
}

} // namespace auxdev
