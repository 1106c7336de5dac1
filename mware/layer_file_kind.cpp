#include "mware/layer_file_kind.h"

#include "platform/file_io.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <set>
#include <sstream>
#include <string_view>
#include <vector>

namespace mware {

namespace {

using Kind = TLayerFileKind;

// The attribute's name in every form a writer puts it in: "%TF.FileFunction," in an X2 file,
// "G04 #@! TF.FileFunction," in the comments of an older one, "; #@! TF.FileFunction," in a
// drill file. The value runs to the block's "*" or the line's end.
constexpr std::string_view kFileFunction = "TF.FileFunction,";

// The first part of a file function value and the kind it names; copper takes its side from the
// third part.
struct FunctionKind {
    std::string_view function;
    Kind kind;
};
constexpr FunctionKind kFunctionKinds[] = {
    {"profile", Kind::Outline},
    {"plated", Kind::Drill},
    {"nonplated", Kind::Drill},
    {"soldermask", Kind::Other},
    {"legend", Kind::Other},
    {"paste", Kind::Other},
    {"glue", Kind::Other},
    {"carbonmask", Kind::Other},
    {"goldmask", Kind::Other},
    {"drillmap", Kind::Other},
    {"other", Kind::Other},
    {"component", Kind::Other},
    {"pads", Kind::Other},
    {"vcut", Kind::Other},
    {"depthrout", Kind::Other},
    {"fabricationdrawing", Kind::Other},
    {"assemblydrawing", Kind::Other},
    {"otherdrawing", Kind::Other},
};

// File name endings of the common CAD systems (Protel and Altium, Eagle's CAM jobs, gEDA's
// exports), compared without case.
struct NameKind {
    std::string_view ending;
    Kind kind;
};
constexpr NameKind kNameEndings[] = {
    {".gtl", Kind::CopperTop},    {".cmp", Kind::CopperTop},     {".front.gbr", Kind::CopperTop},
    {".gbl", Kind::CopperBottom}, {".sol", Kind::CopperBottom},  {".back.gbr", Kind::CopperBottom},
    {".gko", Kind::Outline},      {".gm1", Kind::Outline},       {".gml", Kind::Outline},
    {".bor", Kind::Outline},      {".oln", Kind::Outline},       {".outline.gbr", Kind::Outline},
    {".drl", Kind::Drill},        {".xln", Kind::Drill},         {".drd", Kind::Drill},
    {".exc", Kind::Drill},        {".ncd", Kind::Drill},         {".xnc", Kind::Drill},
    {"-drill.cnc", Kind::Drill},  {"-pth-drl.gbr", Kind::Drill}, {".gts", Kind::Other},
    {".gbs", Kind::Other},        {".gto", Kind::Other},         {".gbo", Kind::Other},
    {".gtp", Kind::Other},        {".gbp", Kind::Other},         {".gta", Kind::Other},
    {".gba", Kind::Other},        {".plc", Kind::Other},         {".pls", Kind::Other},
    {".stc", Kind::Other},        {".sts", Kind::Other},         {".crc", Kind::Other},
    {".crs", Kind::Other},
};

// The layer names KiCad appends to the board's name ("board-F_Cu.gbr"); an inner copper layer
// ("In1_Cu") is a layer of its own that is not machined.
constexpr NameKind kKicadLayers[] = {
    {"f_cu", Kind::CopperTop},    {"f.cu", Kind::CopperTop},    {"b_cu", Kind::CopperBottom},
    {"b.cu", Kind::CopperBottom}, {"edge_cuts", Kind::Outline}, {"edge.cuts", Kind::Outline},
};
constexpr std::string_view kKicadOtherLayers[] = {
    "f_mask",      "b_mask",        "f_silks",       "b_silks",      "f_paste",
    "b_paste",     "f_fab",         "b_fab",         "f_crtyd",      "b_crtyd",
    "f_adhes",     "b_adhes",       "margin",        "dwgs_user",    "cmts_user",
    "eco1_user",   "eco2_user",     "f_silkscreen",  "b_silkscreen", "f_courtyard",
    "b_courtyard", "user_drawings", "user_comments", "f_adhesive",   "b_adhesive",
};
constexpr std::string_view kGerberEndings[] = {".gbr", ".gbx", ".pho", ".ger"};

// D codes below 10 are operations; a longer code than this is no aperture of any file.
constexpr int kFirstApertureCode = 10;
constexpr std::size_t kLongestCode = 9;

std::string lower(std::string_view text) {
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

bool ends_with(std::string_view text, std::string_view ending) {
    return text.size() >= ending.size() &&
           text.compare(text.size() - ending.size(), ending.size(), ending) == 0;
}

std::vector<std::string> split_fields(const std::string& value) {
    std::vector<std::string> fields;
    std::string field;
    std::istringstream in(value);
    while (std::getline(in, field, ','))
        fields.push_back(lower(field));
    return fields;
}

// The value of the first file function attribute, empty without one.
std::string file_function_value(const std::string& bytes) {
    const std::size_t at = bytes.find(kFileFunction);
    if (at == std::string::npos)
        return "";
    const std::size_t begin = at + kFileFunction.size();
    const std::size_t end = bytes.find_first_of("*\r\n", begin);
    return bytes.substr(begin, end == std::string::npos ? std::string::npos : end - begin);
}

// The file's name without its folders, lower case.
std::string file_name_of(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    return lower(slash == std::string::npos ? path : path.substr(slash + 1));
}

Kind kicad_layer_kind(const std::string& name) {
    const auto gerber = std::find_if(std::begin(kGerberEndings), std::end(kGerberEndings),
                                     [&](std::string_view e) { return ends_with(name, e); });
    const std::size_t dash = name.find_last_of('-');
    if (gerber == std::end(kGerberEndings) || dash == std::string::npos)
        return Kind::Unknown;
    const std::string layer = name.substr(dash + 1, name.size() - dash - 1 - gerber->size());
    for (const NameKind& entry : kKicadLayers)
        if (layer == entry.ending)
            return entry.kind;
    if (ends_with(layer, "_cu") || ends_with(layer, ".cu"))
        return Kind::Other;
    for (std::string_view other : kKicadOtherLayers)
        if (layer == other)
            return Kind::Other;
    return Kind::Unknown;
}

// Gerber data that draws with one aperture only, without a flash or a region: the lines of a
// board's outline rather than copper, which has pads.
bool draws_one_aperture_only(const std::string& bytes) {
    std::set<std::string> apertures;
    bool parameter = false;
    std::string block;
    for (char c : bytes) {
        if (c == '%') {
            parameter = !parameter;
            block.clear();
            continue;
        }
        if (c == '\r' || c == '\n' || c == ' ')
            continue;
        if (c != '*') {
            block += c;
            continue;
        }
        if (!parameter) {
            if (block.find("G36") != std::string::npos || ends_with(block, "D03") ||
                ends_with(block, "D3"))
                return false;
            // An aperture choice: "D10" alone or after G54.
            const std::size_t d = block.rfind('D');
            if (d != std::string::npos && block.find_first_of("XYIJ") == std::string::npos &&
                d + 1 < block.size() && block.compare(0, 3, "G04") != 0) {
                const std::string code = block.substr(d + 1);
                if (code.size() <= kLongestCode &&
                    std::all_of(code.begin(), code.end(),
                                [](unsigned char k) { return std::isdigit(k); }) &&
                    std::stoi(code) >= kFirstApertureCode)
                    apertures.insert(code);
            }
        }
        block.clear();
    }
    return apertures.size() == 1;
}

// The inner layers of Protel and Altium: ".g1", ".g2" ... for signals, ".gp1" ... for planes.
bool inner_layer_ending(const std::string& name) {
    const std::size_t dot = name.find_last_of('.');
    if (dot == std::string::npos)
        return false;
    std::string_view ending(name);
    ending.remove_prefix(dot + 1);
    if (ending.size() < 2 || ending[0] != 'g')
        return false;
    ending.remove_prefix(ending[1] == 'p' ? 2 : 1);
    return !ending.empty() && std::all_of(ending.begin(), ending.end(),
                                          [](unsigned char c) { return std::isdigit(c); });
}

} // namespace

TLayerFileKind LayerKindOfFileFunction(const std::string& value) {
    const std::vector<std::string> fields = split_fields(value);
    if (fields.empty())
        return Kind::Unknown;
    if (fields[0] == "copper") {
        const std::string side = fields.size() > 2 ? fields[2] : "";
        if (side == "top")
            return Kind::CopperTop;
        if (side == "bot")
            return Kind::CopperBottom;
        return Kind::Other; // inner copper
    }
    for (const FunctionKind& entry : kFunctionKinds)
        if (fields[0] == entry.function)
            return entry.kind;
    return Kind::Unknown;
}

TLayerFileKind LayerKindOfFileName(const std::string& path) {
    const std::string name = file_name_of(path);
    const Kind kicad = kicad_layer_kind(name);
    if (kicad != Kind::Unknown)
        return kicad;
    for (const NameKind& entry : kNameEndings)
        if (ends_with(name, entry.ending))
            return entry.kind;
    return inner_layer_ending(name) ? Kind::Other : Kind::Unknown;
}

TLayerFileClass ClassifyLayerFile(const std::string& path) {
    TLayerFileClass result;
    std::string bytes;
    if (!platform::read_file(path, bytes)) {
        result.evidence = "cannot be read";
        return result;
    }
    std::istringstream in(bytes);
    const cutils::TDetectionContent content = cutils::ReadDetectionContent(in);
    result.format = content.lines.empty() ? cutils::kFileKindEmpty
                                          : cutils::ExamineContent(content.lines, content.joined);
    const bool readable =
        result.format == cutils::kFileKindGerber || result.format == cutils::kFileKindDrill;

    const std::string function = file_function_value(bytes);
    result.kind = LayerKindOfFileFunction(function);
    if (result.kind != Kind::Unknown) {
        result.source = TLayerKindSource::Attribute;
        result.evidence = function;
        return result;
    }
    result.kind = LayerKindOfFileName(path);
    if (result.kind != Kind::Unknown) {
        result.source = TLayerKindSource::FileName;
        result.evidence = file_name_of(path);
        return result;
    }
    result.source = TLayerKindSource::Content;
    if (!readable) {
        result.evidence = "neither Gerber nor drill data";
        return result;
    }
    if (result.format == cutils::kFileKindDrill) {
        result.kind = Kind::Drill;
        result.evidence = "drill data";
    } else if (draws_one_aperture_only(bytes)) {
        result.kind = Kind::Outline;
        result.evidence = "Gerber data drawn with one aperture";
    } else {
        result.kind = Kind::CopperTop;
        result.evidence = "Gerber data with pads";
    }
    return result;
}

} // namespace mware
