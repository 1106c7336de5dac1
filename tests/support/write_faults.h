#pragma once

// Makes one step of every file replacement (platform::write_file_atomically) fail while it
// lives, for tests of what a failed save leaves behind.

#include "platform/file_io.h"

#include <cerrno>

namespace testing_support {

inline constexpr platform::write_step kWriteSteps[] = {
    platform::write_step::create, platform::write_step::write, platform::write_step::sync,
    platform::write_step::close, platform::write_step::rename};

inline const char* write_step_name(platform::write_step step) {
    switch (step) {
    case platform::write_step::create:
        return "create";
    case platform::write_step::write:
        return "write";
    case platform::write_step::sync:
        return "sync";
    case platform::write_step::close:
        return "close";
    case platform::write_step::rename:
        return "rename";
    }
    return "?";
}

class WriteFaultAt {
public:
    explicit WriteFaultAt(platform::write_step step) {
        failing() = step;
        platform::set_write_fault_hook(
            [](platform::write_step at) { return at == failing() ? EIO : 0; });
    }
    ~WriteFaultAt() { platform::set_write_fault_hook(nullptr); }
    WriteFaultAt(const WriteFaultAt&) = delete;
    WriteFaultAt& operator=(const WriteFaultAt&) = delete;

private:
    static platform::write_step& failing() {
        static platform::write_step step = platform::write_step::create;
        return step;
    }
};

} // namespace testing_support
