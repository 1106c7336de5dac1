// The host API's files: a Gerber file into a layer, paths written as a Gerber file, whether a
// file exists and the version texts of the program file.

#include "app/host_api/host_call.h"

#include "app/gerber_layer_load.h"
#include "app/version_strings.h"
#include "mware/engine_gerber_export.h"

#include <array>
#include <filesystem>

namespace {

// The version texts by the kinds 1 to 10 of GetFileProperty.
constexpr std::array<VersionStringIndex, 10> kPropertyKinds = {
    kVersionComments,       kVersionCompanyName,    kVersionFileDescription,
    kVersionFileVersion,    kVersionInternalName,   kVersionLegalCopyright,
    kVersionLegalTrademarks, kVersionOriginalFilename, kVersionProductName,
    kVersionProductVersion};

} // namespace

// Without a main window the answer is the same code as for a failed load, so a caller needs to
// test only one value.
int LoadGerberFromFile(const AnsiString& path, int aperture, double& offset_x, double& offset_y,
                       int board, int& layer, bool stroke) {
    return host::Call(static_cast<int>(kGerberLayerFailed), [&](HostWindow& window) {
        return window.LoadGerberLayer(path, aperture, offset_x, offset_y, board, layer, stroke);
    });
}

void GerberSetAndOut(const std::vector<cutils::TAperture>& apertures,
                     const cutils::TGerber274Param& param, const cutils::macro_table& macros,
                     const AnsiString& path, const AnsiString& layer_name,
                     const std::vector<TGeomStructure1>& paths) {
    // Named variables are needed because the offsets are taken by non-const reference, to which a
    // literal 0 cannot bind.
    double no_offset_x = 0, no_offset_y = 0;
    GerberSetAndOutWithOffset(apertures, param, macros, path, layer_name, paths, no_offset_x,
                              no_offset_y);
}

void GerberSetAndOutWithOffset(const std::vector<cutils::TAperture>& apertures,
                               const cutils::TGerber274Param& param,
                               const cutils::macro_table& macros, const AnsiString& path,
                               const AnsiString& layer_name,
                               const std::vector<TGeomStructure1>& paths, double& offset_x,
                               double& offset_y) {
    // Works from its arguments alone, without a main window, so it does not go through host::Run.
    // It therefore has its own try, which keeps exceptions from reaching the plug-in.
    try {
        mware::TEngineGerberSource source;
        // The source only points at the caller's paths, apertures and macros. That is enough
        // because the file is written before this function returns.
        source.paths = &paths;
        source.apertures = &apertures;
        source.macros = &macros;
        source.param = param;
        source.shift_x = offset_x;
        source.shift_y = offset_y;
        source.layer_name = layer_name;
        std::string error;
        // The error text stays local: the caller gets no result, whether or not the file was
        // written.
        mware::WriteEngineGerber(path, source, error);
    } catch (...) {
    }
}

bool FileExistsEx(const AnsiString& path) {
    std::error_code error;
    // The overload with an error code answers false instead of throwing when the path cannot be
    // examined.
    return !path.empty() && std::filesystem::exists(path, error);
}

// Kinds count from 1 and the table from 0: kind 4 reads entry 3, the file version. Kind 0, kind 11
// and above, and a failed read all give "-". The returned reference is the caller's own out, so it
// lives as long as that variable.
AnsiString& GetFileProperty(unsigned kind, AnsiString& out) {
    try {
        out = kind >= 1 && kind <= kPropertyKinds.size()
                  ? GetFileVersionStrings()[kPropertyKinds[kind - 1]]
                  : "-";
    } catch (...) {
        out = "-";
    }
    return out;
}
