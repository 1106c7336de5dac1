#include "mware/artwork_layer_kind.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <vector>

#include "mware/contour_sources.h"

namespace mware {

namespace {

// The attributes come first: a file whose function is not among its first lines has none.
constexpr int kAttributeLines = 64;
constexpr TCadLayerType kOutlineLayerType = 4; // "outline_offset", the board outline

std::string lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// The comma-separated fields of an attribute value.
std::vector<std::string> fields_of(const std::string& value) {
    std::vector<std::string> fields;
    std::size_t start = 0;
    for (;;) {
        const std::size_t comma = value.find(',', start);
        fields.push_back(lower(value.substr(start, comma - start)));
        if (comma == std::string::npos)
            return fields;
        start = comma + 1;
    }
}

ArtworkKind side_kind(const std::string& side, ArtworkKind top, ArtworkKind bottom) {
    if (side == "top")
        return top;
    if (side == "bot")
        return bottom;
    return ArtworkKind::unknown;
}

// A plot name's layer part and its kind: KiCad's "-<layer>" before the extension, in the
// spellings of its versions ("F_Cu", "F.Cu"), and Eagle's and Altium's layer extensions.
struct NamePart {
    const char* text;
    ArtworkKind kind;
};

const NamePart kKiCadLayers[] = {
    {"-f_cu", ArtworkKind::copper_top},          {"-f.cu", ArtworkKind::copper_top},
    {"-b_cu", ArtworkKind::copper_bottom},       {"-b.cu", ArtworkKind::copper_bottom},
    {"-edge_cuts", ArtworkKind::outline},        {"-edge.cuts", ArtworkKind::outline},
    {"-f_mask", ArtworkKind::solder_mask},       {"-f.mask", ArtworkKind::solder_mask},
    {"-b_mask", ArtworkKind::solder_mask},       {"-b.mask", ArtworkKind::solder_mask},
    {"-f_silks", ArtworkKind::legend},           {"-f.silks", ArtworkKind::legend},
    {"-b_silks", ArtworkKind::legend},           {"-b.silks", ArtworkKind::legend},
    {"-f_silkscreen", ArtworkKind::legend},      {"-b_silkscreen", ArtworkKind::legend},
    {"-f_paste", ArtworkKind::paste},            {"-f.paste", ArtworkKind::paste},
    {"-b_paste", ArtworkKind::paste},            {"-b.paste", ArtworkKind::paste},
};

// Extensions: Altium (Protel) and the Protel names KiCad offers, then Eagle's.
const NamePart kLayerExtensions[] = {
    {".gtl", ArtworkKind::copper_top},     {".gbl", ArtworkKind::copper_bottom},
    {".gko", ArtworkKind::outline},        {".gm1", ArtworkKind::outline},
    {".gml", ArtworkKind::outline},        {".gts", ArtworkKind::solder_mask},
    {".gbs", ArtworkKind::solder_mask},    {".gto", ArtworkKind::legend},
    {".gbo", ArtworkKind::legend},         {".gtp", ArtworkKind::paste},
    {".gbp", ArtworkKind::paste},          {".cmp", ArtworkKind::copper_top},
    {".sol", ArtworkKind::copper_bottom},  {".dim", ArtworkKind::outline},
    {".stc", ArtworkKind::solder_mask},    {".sts", ArtworkKind::solder_mask},
    {".plc", ArtworkKind::legend},         {".pls", ArtworkKind::legend},
    {".crc", ArtworkKind::paste},          {".crs", ArtworkKind::paste},
    {".drl", ArtworkKind::drill},          {".xln", ArtworkKind::drill},
};

std::string file_name_of(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string extension_of(const std::string& name) {
    const std::size_t dot = name.find_last_of('.');
    return dot == std::string::npos ? std::string() : name.substr(dot);
}

// The KiCad layer part at the end of the name's stem, or none.
const NamePart* kicad_part(const std::string& stem) {
    const std::string name = lower(stem);
    for (const NamePart& part : kKiCadLayers) {
        const std::size_t length = std::char_traits<char>::length(part.text);
        if (name.size() > length && name.compare(name.size() - length, length, part.text) == 0)
            return &part;
    }
    return nullptr;
}

const NamePart* extension_part(const std::string& name) {
    const std::string extension = lower(extension_of(name));
    for (const NamePart& part : kLayerExtensions)
        if (extension == part.text)
            return &part;
    return nullptr;
}

// The attribute's value on a line "%TF.FileFunction,<value>*%" or "G04 #@! TF.FileFunction,
// <value>*"; false for any other line.
bool function_on_line(const std::string& line, std::string& value) {
    static const std::string key = "TF.FileFunction,";
    const std::size_t at = line.find(key);
    if (at == std::string::npos)
        return false;
    const std::string before = line.substr(0, at);
    if (before != "%" && before.find("#@!") == std::string::npos)
        return false;
    const std::size_t start = at + key.size();
    const std::size_t end = line.find('*', start);
    value = line.substr(start, end == std::string::npos ? std::string::npos : end - start);
    return true;
}

} // namespace

ArtworkKind ArtworkKindOfFunction(const std::string& file_function) {
    const std::vector<std::string> f = fields_of(file_function);
    const std::string& function = f.front();
    if (function == "copper") {
        // "Copper,L<n>,Top|Inr|Bot[,<type>]": the side is the third field.
        if (f.size() < 3)
            return ArtworkKind::unknown;
        if (f[2] == "inr")
            return ArtworkKind::copper_inner;
        return side_kind(f[2], ArtworkKind::copper_top, ArtworkKind::copper_bottom);
    }
    if (function == "profile")
        return ArtworkKind::outline;
    if (function == "soldermask")
        return ArtworkKind::solder_mask;
    if (function == "legend")
        return ArtworkKind::legend;
    if (function == "paste")
        return ArtworkKind::paste;
    if (function == "plated" || function == "nonplated" || function == "mixedplating")
        return ArtworkKind::drill;
    return function.empty() ? ArtworkKind::unknown : ArtworkKind::other;
}

ArtworkKind ArtworkKindOfName(const std::string& file_name) {
    const std::string name = file_name_of(file_name);
    const std::string extension = extension_of(name);
    if (const NamePart* part = kicad_part(name.substr(0, name.size() - extension.size())))
        return part->kind;
    if (const NamePart* part = extension_part(name))
        return part->kind;
    return ArtworkKind::unknown;
}

std::string FileFunctionOf(std::istream& file) {
    std::string line, value;
    for (int n = 0; n < kAttributeLines && std::getline(file, line); ++n)
        if (function_on_line(line, value))
            return value;
    return {};
}

ArtworkKind ArtworkKindOfFile(const std::string& path) {
    std::ifstream file(path);
    const ArtworkKind by_attribute = ArtworkKindOfFunction(FileFunctionOf(file));
    return by_attribute != ArtworkKind::unknown ? by_attribute : ArtworkKindOfName(path);
}

TCadLayerType LayerTypeOfArtwork(ArtworkKind kind) {
    switch (kind) {
    case ArtworkKind::copper_top:
        return tcEtchTop;
    case ArtworkKind::copper_bottom:
        return tcEtchBottom;
    case ArtworkKind::outline:
        return kOutlineLayerType;
    default:
        return 0;
    }
}

std::string BoardNameOfPlot(const std::string& path) {
    const std::string name = file_name_of(path);
    const std::string folder = path.substr(0, path.size() - name.size());
    const std::string extension = extension_of(name);
    const std::string stem = name.substr(0, name.size() - extension.size());
    if (const NamePart* part = kicad_part(stem))
        return folder + stem.substr(0, stem.size() - std::char_traits<char>::length(part->text));
    return folder + stem;
}

} // namespace mware
