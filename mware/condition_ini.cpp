#include "mware/condition_ini.h"

#include "platform/file_io.h"
#include "platform/sysutils.h"

namespace mware {

bool read_condition_ini(const std::string& path, std::string& file_name, int& code,
                        const std::function<void(const TMemIniFile&)>& read) {
    if (path.empty()) {
        code = 2;
        return false;
    }
    file_name = path;
    if (!platform::file_exists(path)) {
        code = 1;
        return false;
    }
    try {
        const TMemIniFile ini(path);
        read(ini);
    } catch (const EInOutError&) {
        code = 1;
        return false;
    }
    return true;
}

bool rewrite_condition_ini(const std::string& path, int& code,
                           const std::function<void(TMemIniFile&)>& write) {
    if (path.empty()) {
        code = 2;
        return false;
    }
    try {
        TMemIniFile ini(path);
        ini.Clear();
        write(ini);
        ini.UpdateFile();
    } catch (const EInOutError&) {
        return false;
    }
    return true;
}

} // namespace mware
