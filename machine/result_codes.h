#pragma once

// The result codes of the machine link. 0 is success; 1 a command refused because the user
// asked to stop; negative codes are failures. Each failure has its message, 30949 - code
// (result code -5 is message 30954), which Cmd_CheckResult shows.

namespace machine {

enum ResultCode : int {
    kOk = 0,
    kStopped = 1,
    kNotConnected = -1, // no link open, or refused after an earlier failure
    kWriteFailed = -2,
    kNoReply = -3,          // the machine did not answer in time (switched off?)
    kBadReply = -4,         // an answer that cannot be read
    kTooLong = -5,          // a command of 255 characters or more
    kNoAccess = -6,         // the USB device is there but may not be opened (udev rule)
    kNoDevice = -7,         // no machine found on USB
    kLinkLost = -8,         // the cable was unplugged or the port closed
    kPortFailed = -9,       // the serial port cannot be opened or set up
    kMachineError = -10,    // the machine refused the command
    kSimulatorFailed = -11, // the simulated machine cannot be started
    kOutOfRange = -22,      // a target below the machine origin; nothing sent
    kBeyondTravel = -23,    // the machine refused a move beyond its travel
    kEmergencyStop = -26,   // the machine stopped (emergency stop)
    kNotOneLine = -27,      // a command with a control character inside it; nothing sent
    kStepOverflow = -28,    // a move of more steps than the machine counts; nothing sent
    kMissingValue = -30,    // a position or surface reply lacks a value
    kMemoryNotReady = -50,  // the parameter memory has not been initialised
};

// The message number of a result code; 0 for success.
inline int ResultMessageNumber(int code) {
    if (code == kOk)
        return 0;
    return code == kStopped ? 30948 : 30949 - code;
}

} // namespace machine
