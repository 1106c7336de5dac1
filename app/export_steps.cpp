#include "app/export_steps.h"

#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "app/main_window.h"
#include "platform/user_services.h"

bool BuildExportBlocks(const std::function<void()>& build) {
    try {
        build();
        return true;
    } catch (const std::runtime_error& error) {
        platform::user_services().message_box(error.what(), "Error",
                                              platform::MB_OK | platform::MB_ICONERROR);
        return false;
    }
}

bool TForm1::WriteExportFile(TSaveDialog& dialog, const ExportTarget& target,
                             const std::function<void(std::ostream&)>& write) {
    dialog.InitialDir = DirectoryOr(target.directory_key, "");
    dialog.Filter = target.filter;
    dialog.FileName = *target.last_name;
    if (!dialog.Execute() || dialog.FileName.empty())
        return false;
    const std::string chosen = dialog.FileName;
    StoreDirectory(target.directory_key, chosen);
    const std::string path =
        std::filesystem::path(chosen).has_extension() ? chosen : chosen + target.extension;
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    write(out);
    *target.last_name = chosen;
    out.close();
    if (!out)
        ShowTableMessage(1010);
    return true;
}
