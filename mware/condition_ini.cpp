/*
 * Wraps the reading and replacing of a condition file around a callback that handles the contents,
 * so that callers share the path checks and result codes. Reading hands the callback an ini loaded
 * from the path; both ways of writing go through one helper, which runs a closure ending in
 * UpdateFile. EInOutError is turned into a false answer here, while other exceptions pass on to
 * the caller.
 */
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

namespace {

// The path check and the failure of a replacement, which both forms of writing share.
bool rewrite(const std::string& path, int& code, const std::function<void()>& replace) {
    if (path.empty()) {
        code = 2;
        return false;
    }
    try {
        replace();
    } catch (const EInOutError&) {
        return false;
    }
    return true;
}

} // namespace

bool rewrite_condition_ini(const std::string& path, int& code,
                           const std::function<void(TMemIniFile&)>& write) {
    return rewrite(path, code, [&] {
        TMemIniFile ini(path);
        // Drops the keys loaded from the old file; without this, keys that write does not set
        // again would survive.
        ini.Clear();
        write(ini);
        // Comes last, so an exception out of write leaves before the file is replaced.
        ini.UpdateFile();
    });
}

bool rewrite_condition_file(const std::string& path, int& code,
                            const std::function<void(platform::IniFileWriter&)>& write) {
    return rewrite(path, code, [&] {
        platform::IniFileWriter file(path);
        write(file);
        file.UpdateFile();
    });
}

} // namespace mware
