#pragma once

// The open-to-closed-loop switch of the tool-path computation: CHANGE_OPENLOOP_TO_CLOSELOOP of
// section Study as the last machining command or machine mode read it (1 until one has).

#include "mware/program_ini.h"

namespace mware {

inline int& ChangeOpenloopToCloseloop() {
    static int value = 1;
    return value;
}

// The switch read again from the program settings; 1 while the key is missing.
inline void ReadChangeOpenloopToCloseloop() {
    int value = 1;
    GetIniValueInteger("Study", "CHANGE_OPENLOOP_TO_CLOSELOOP", value);
    ChangeOpenloopToCloseloop() = value;
}

} // namespace mware
