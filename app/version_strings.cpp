#include "app/version_strings.h"

#include "platform/system_info.h"

VersionStrings GetFileVersionStrings() {
    VersionStrings strings;
    strings.fill("-");
    const std::string version = platform::suite_version();
    strings[kVersionComments] = "QX Path CAD/CAM";
    strings[kVersionInternalName] = "lumora";
    strings[kVersionProductName] = "Veltris Lumora";
    strings[kVersionCompanyName] = "Veltris Software";
    strings[kVersionProductVersion] = version;
    strings[kVersionFileDescription] = "Lumora, the CAD/CAM program of QX Path";
    strings[kVersionFileVersion] = version;
    strings[kVersionOriginalFilename] = "lumora";
    return strings;
}

std::string AboutVersionLine(const VersionStrings& strings) {
    return "Version " + strings[kVersionFileVersion] + " " + strings[kVersionComments];
}
