// The entry of auxdev: the host calls it with a command number (and a parameter from the
// command's definition, which the plug-in does not need) on the user-interface thread.
#include <cstdint>

#include "plugins/auxdev/commands.h"
#include "plugins/auxdev/machining_order_preview.h"

TForm10* Form10 = nullptr;

extern "C" __attribute__((visibility("default"))) void AuxialDllFunctions(std::int32_t command,
                                                                          std::int32_t) {
    switch (command) {
    case 0:
    case 1:
        auxdev::TangentFromPointCommand();
        break;
    case 2:
        auxdev::OuterTangentsCommand();
        break;
    case 3:
        auxdev::ExplodeCommand();
        break;
    case 4:
        auxdev::ChainSelectionCommand();
        break;
    case 6:
        auxdev::MachiningOrderPreviewCommand();
        break;
    case 7:
        auxdev::UnfillCommand();
        break;
    default:
        break; // 5 and every other number: nothing
    }
}
