#include "road_home.h"

#include <filesystem>
#include <stdexcept>
#include <sys/stat.h>

namespace road {

namespace fs = std::filesystem;

std::string Prefix() {
    return QX_ROAD_PREFIX;
}

std::string InstalledProgram(const std::string& name) {
    return Prefix() + "/bin/" + name;
}

bool PrefixInstalled() {
    return fs::exists(InstalledProgram("lumora"));
}

RoadHome::RoadHome() {
    for (const std::string& folder : {Documents(), Runtime(), Home(), Work(), Logs()})
        fs::create_directories(folder);
    // The runtime folder must be the user's alone, or the programs put their sockets elsewhere.
    if (::chmod(Runtime().c_str(), 0700) != 0)
        throw std::runtime_error("cannot make the runtime folder private: " + Runtime());
}

std::string RoadHome::SharedData() const {
    // The folder below the common documents that every program of the suite uses.
    return Documents() + "/Veltris Software/QX Path";
}

} // namespace road
