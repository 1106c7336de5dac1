#include "engine/debug/ire_paths.h"

#include "engine/base/paths.h"
#include "engine/base/status.h"
#include "engine/base/system.h"

#include "platform/folders.h"

#include <cctype>

namespace {

bool has_drive_letter(const char* path) {
    return std::isalpha(static_cast<unsigned char>(path[0])) && path[1] == ':';
}

} // namespace

void ire_temp_folder(std::string* out) {
    *out = platform::temp_folder();
}

int32_t ire_path_for(const char* path, std::string* out) {
    out->clear();
    if (!path)
        return 0;
    std::string name;
    path_name(path, &name);
    if (has_drive_letter(path) || name == path) {
        *out = platform::join_path(platform::temp_folder(), name);
        return 1;
    }
    *out = platform::path_from_windows(path);
    return 0;
}

int32_t ire_make_temp_folder() {
    if (!platform::ensure_shared_data_folder())
        return err_raise(ST_WRITE_OPEN);
    return ST_OK;
}
