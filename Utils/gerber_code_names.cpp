#include "Utils/gerber_code_names.h"

#include <algorithm>
#include <array>
#include <utility>

namespace cutils {

std::string GerberGCodeName(unsigned index) {
    static const std::array<const char*, 23> names = {
        "",    "%",   "G00", "G01", "G02", "G03", "G04", "G10", "G11", "G12", "G13", "G17",
        "G36", "G37", "G54", "G55", "G70", "G71", "G74", "G75", "G90", "G91", "G95"};
    return index < names.size() ? names[index] : "GXX";
}

std::string GerberDCodeName(unsigned index) {
    static const std::array<const char*, 5> names = {"", "D01", "D02", "D03", "D06"};
    return index < names.size() ? names[index] : "DXX";
}

void ParseGerberDCode(std::string_view text, unsigned& index) {
    static const std::array<std::pair<std::string_view, unsigned>, 8> codes = {{
        {"D01", goDraw},
        {"D1", goDraw},
        {"D02", goMove},
        {"D2", goMove},
        {"D03", goFlash},
        {"D3", goFlash},
        {"D06", goD06},
        {"D6", goD06},
    }};
    index = goNone;
    for (const auto& [name, operation] : codes)
        if (text == name)
            index = operation;
}

usrcl::geometric::drect2 GerberDataExtents(const std::vector<TGerberData>& blocks,
                                           std::vector<usrcl::geometric::dpoint2>& points) {
    points.clear();
    points.reserve(blocks.size());
    if (blocks.empty())
        return usrcl::geometric::drect2(0, 0, 0, 0);
    double min_x = blocks.front().x, max_x = min_x;
    double min_y = blocks.front().y, max_y = min_y;
    for (const TGerberData& block : blocks) {
        min_x = std::min(min_x, block.x);
        max_x = std::max(max_x, block.x);
        min_y = std::min(min_y, block.y);
        max_y = std::max(max_y, block.y);
        points.emplace_back(block.x, block.y);
    }
    return usrcl::geometric::drect2(min_x, min_y, max_x, max_y);
}

} // namespace cutils
