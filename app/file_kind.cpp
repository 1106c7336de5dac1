#include "app/file_kind.h"

#include <algorithm>
#include <cctype>
#include <regex>

namespace {

std::string lower_extension(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    const std::size_t dot = path.find_last_of('.');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash))
        return {};
    std::string extension = path.substr(dot + 1);
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return extension;
}

bool one_of(const std::string& extension, std::initializer_list<const char*> names) {
    return std::any_of(names.begin(), names.end(),
                       [&](const char* name) { return extension == name; });
}

bool is_gerber(const std::string& e) {
    // The plain names, the layer names of the common CAD systems (top and bottom copper,
    // silk, mask, paste, outline), and the numbered inner, mechanical and plot layers.
    static const std::regex numbered("(g[0-9]+|gm[0-9]+|gp[0-9]+|g[0-9]+l)");
    return one_of(e, {"gbr", "gbx", "grb", "ger", "pho", "phd", "phot", "art", "gdo", "gtl", "gbl",
                      "gto", "gbo", "gts", "gbs", "gtp", "gbp", "gko",  "gml", "gpt", "gpb"}) ||
           std::regex_match(e, numbered);
}

bool is_drill(const std::string& e) {
    return one_of(e, {"drl", "drd", "xln", "exc", "nc", "ncd", "cnc", "xnc"});
}

} // namespace

TFileKind FileKindByExtension(const std::string& path) {
    const std::string extension = lower_extension(path);
    if (extension == "vlt" || extension == "pvlt")
        return kFileKindDocument;
    if (extension == "dxf")
        return kFileKindDxf;
    if (extension == "pcb")
        return kFileKindTracePad;
    if (is_drill(extension))
        return kFileKindDrill;
    if (is_gerber(extension))
        return kFileKindGerber;
    return kFileKindUnknown;
}

std::string LoadActionForKind(TFileKind kind) {
    switch (kind) {
    case kFileKindDxf:
        return "FileLoadDXF";
    case kFileKindGerber:
        return "FileLoadGerber";
    case kFileKindDrill:
        return "FileLoadDrill";
    case kFileKindDocument:
        return "FileLoad";
    case kFileKindTracePad:
        return "FileLoadTracePad";
    case kFileKindUnknown:
        break;
    }
    return {};
}
