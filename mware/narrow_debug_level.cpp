#include "mware/narrow_debug_level.h"

#include "mware/program_ini.h"

#include <atomic>

namespace mware {

namespace {

std::atomic<int> level{0};

} // namespace

int narrow_debug_level() {
    return level.load();
}

void set_narrow_debug_level(int value) {
    level.store(value);
}

void LoadNarrowDebugLevel() {
    int value = level.load();
    GetIniValueInteger("Study", "NARROWPATH_DEBUG", value);
    level.store(value);
}

} // namespace mware
