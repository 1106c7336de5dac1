// The entry of auxtest: the host calls it with a command number (and a parameter from the
// command's definition, which the plug-in does not need) on the user-interface thread.
#include <cstdint>

#include "plugins/auxtest/segment_tree_dialog.h"
#include "plugins/auxtest/short_segment_check.h"

TForm45* Form45 = nullptr;

extern "C" __attribute__((visibility("default"))) void AuxialDllFunctions(std::int32_t command,
                                                                          std::int32_t) {
    // 0 and 1 run the check; 2 is an empty command, and every other number does nothing.
    if (command == 0 || command == 1)
        auxtest::ShortSegmentCheck();
}
