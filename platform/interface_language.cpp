#include "platform/interface_language.h"

#include "platform/system_info.h"

namespace platform {

bool japanese_interface() {
    // Read at each use: tests and the road change the locale between programs' windows.
    return GetUserPrimaryLangID() == LANG_JAPANESE;
}

} // namespace platform
