#pragma once

// The open-to-closed-loop switch of the tool-path computation: CHANGE_OPENLOOP_TO_CLOSELOOP of
// section Study as the last machining command read it (1 until one has).

namespace mware {

inline int& ChangeOpenloopToCloseloop() {
    static int value = 1;
    return value;
}

} // namespace mware
