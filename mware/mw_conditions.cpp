#include "mware/mw_conditions.h"

#include "mware/display_units.h"

#include <algorithm>
#include <cstdio>

namespace mware {

namespace {

constexpr std::size_t max_holes = 300;
constexpr std::size_t max_tool_widths = 30;

std::string format(const char* pattern, double value) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, pattern, value);
    return buffer;
}

std::string format(const char* pattern, int value) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, pattern, value);
    return buffer;
}

cutils::TAperture aperture_of(const TArtWork& entry) {
    cutils::TAperture aperture;
    aperture.number = entry.DCode;
    switch (entry.Division) {
    case 0:
    case 1:
        aperture.kind = cutils::apCircle;
        aperture.size1 = entry.Width1;
        break;
    case 2:
    case 3:
        aperture.kind = entry.Division == 2 ? cutils::apRectangle : cutils::apOblong;
        aperture.size1 = entry.Width1;
        aperture.size2 = entry.Width2;
        break;
    case 4:
        aperture.kind = cutils::apPolygon;
        aperture.size1 = entry.Width1;
        aperture.vertices = entry.Sides;
        break;
    default:
        break;
    }
    return aperture;
}

void append_circles(const std::vector<double>& sizes, std::vector<cutils::TAperture>& table) {
    table.reserve(table.size() + sizes.size());
    for (std::size_t i = 0; i < sizes.size(); ++i) {
        cutils::TAperture aperture;
        aperture.number = static_cast<std::int32_t>(i);
        aperture.kind = cutils::apCircle;
        aperture.size1 = sizes[i];
        table.push_back(aperture);
    }
}

std::vector<double> first_sizes(const std::vector<cutils::TAperture>& apertures,
                                std::size_t limit) {
    std::vector<double> sizes;
    for (std::size_t i = 0; i < apertures.size() && i < limit; ++i)
        sizes.push_back(apertures[i].size1);
    return sizes;
}

const char* artwork_letter(std::int32_t division, bool land_list) {
    switch (division) {
    case 0:
        return land_list ? "F " : "C ";
    case 1:
        return "L ";
    case 2:
        return "R ";
    case 3:
        return "O ";
    case 4:
        return "P ";
    default:
        return "* ";
    }
}

struct Labels {
    const char* type;
    const char* width1;
    const char* width2;
    const char* sides;
    const char* hole;
    const char* top;
    const char* bottom;
    const char* both;
};

const Labels english{
    " Type:", "Width1:", " Width2:", " Sides:", " Hole:", "  Top  ", "  Btm ", " Both "};
const Labels japanese_labels{
    " 区分:", "線幅1:", " 線幅2:", " 辺数:", " 穴径:", "  表  ", "  裏  ", " 両方 "};

} // namespace

void TMWConditions::ClearDerivedTables() {
    ArtWorkApertures.clear();
    HoleApertures.clear();
    OutlineApertures.clear();
    OutwardFormApertures.clear();
    ArtWorkTexts.clear();
    HoleTexts.clear();
    RandTexts.clear();
}

void TMWConditions::MakeApertureTables() {
    ClearDerivedTables();
    ArtWorkApertures.reserve(ArtWorks.size());
    for (const TArtWork& entry : ArtWorks)
        ArtWorkApertures.push_back(aperture_of(entry));
    append_circles(Holes, HoleApertures);
    append_circles(Outlines, OutlineApertures);
    append_circles(OutwardForms, OutwardFormApertures);
}

void TMWConditions::MakeEntryTexts(bool japanese, int metric) {
    const Labels& l = japanese ? japanese_labels : english;
    const double divisor = metric != 0 ? 1.0 : inch_display_factor;
    std::vector<std::string> artwork_texts, hole_texts, rand_texts;

    for (std::size_t i = 0; i < ArtWorks.size(); ++i) {
        const TArtWork& a = ArtWorks[i];
        std::string text =
            "No." + format("% 3d", a.DCode) + l.type + artwork_letter(a.Division, false) + l.width1;
        text += i < reserved_artworks ? std::string("*.***") : format("%1.3f", a.Width1 / divisor);
        if (a.Division == 2 || a.Division == 3)
            text += l.width2 + format("%1.3f", a.Width2 / divisor);
        else if (a.Division == 4)
            text += l.sides + format("%2d", a.Sides);
        artwork_texts.push_back(text);
    }
    for (std::size_t i = 0; i < Holes.size(); ++i)
        hole_texts.push_back("No." + format("% 3d", static_cast<int>(i)) + l.hole +
                             format("%1.3f", Holes[i] / divisor));
    for (std::size_t i = 0; i < Rands.size(); ++i) {
        const TRandCombi& r = Rands[i];
        std::string text = "No." + format("% 3d", static_cast<int>(i));
        text += r.Side == 0 ? l.top : r.Side == 1 ? l.bottom : l.both;
        // A pad number outside the list shows as a land without a shape.
        const int pad = r.ArtWorkNo - 1;
        const bool has_pad = pad >= 0 && pad < static_cast<int>(ArtWorks.size());
        text += l.type;
        text += artwork_letter(has_pad ? ArtWorks[pad].Division : 5, true);
        text += l.width1;
        text += has_pad && pad >= reserved_artworks
                    ? format("%1.3f", ArtWorks[pad].Width1 / divisor)
                    : std::string("*.***");
        text += l.hole;
        const int hole = r.HoleNo - 1;
        text += hole >= 0 && hole < static_cast<int>(Holes.size())
                    ? format("%1.1f", Holes[hole] / divisor)
                    : std::string("***");
        rand_texts.push_back(text);
    }

    MakeApertureTables();
    ArtWorkTexts = std::move(artwork_texts);
    HoleTexts = std::move(hole_texts);
    RandTexts = std::move(rand_texts);
}

void TMWConditions::MarkChanged(bool& flag) {
    flag = true;
    Modified = true;
}

void TMWConditions::SetHoles(const std::vector<double>& values) {
    Holes = values;
    MarkChanged(HolesChanged);
    MakeApertureTables();
}

void TMWConditions::SetOutlines(const std::vector<double>& values) {
    Outlines = values;
    MarkChanged(OutlinesChanged);
    MakeApertureTables();
}

void TMWConditions::SetOutwardForms(const std::vector<double>& values) {
    OutwardForms = values;
    MarkChanged(OutwardFormsChanged);
    MakeApertureTables();
}

std::int32_t TMWConditions::DivisionOfApertureType(std::int32_t kind) {
    switch (kind) {
    case cutils::apPolygon:
        return 4;
    case cutils::apCircle:
        return 0;
    case cutils::apRectangle:
        return 2;
    case cutils::apOblong:
        return 3;
    default:
        return 5;
    }
}

void TMWConditions::SetArtWorksFromApertures(const std::vector<cutils::TAperture>& apertures) {
    std::vector<TArtWork> entries;
    entries.reserve(apertures.size());
    for (const cutils::TAperture& aperture : apertures) {
        TArtWork entry(DivisionOfApertureType(aperture.kind));
        entry.DCode = aperture.number;
        entry.Width1 = aperture.size1;
        if (aperture.kind == cutils::apPolygon)
            entry.Sides = aperture.vertices;
        else
            entry.Width2 = aperture.size2;
        entries.push_back(entry);
    }
    ArtWorks = std::move(entries);
    MarkChanged(ArtWorksChanged);
    MakeApertureTables();
}

void TMWConditions::SetHolesFromApertures(const std::vector<cutils::TAperture>& apertures) {
    SetHoles(first_sizes(apertures, max_holes));
}

void TMWConditions::SetOutlinesFromApertures(const std::vector<cutils::TAperture>& apertures) {
    SetOutlines(first_sizes(apertures, max_tool_widths));
}

void TMWConditions::SetOutwardFormsFromApertures(const std::vector<cutils::TAperture>& apertures) {
    SetOutwardForms(first_sizes(apertures, max_tool_widths));
}

void TMWConditions::SetRandCombis(const std::vector<TRandCombi>& rands) {
    Rands = rands;
    MarkChanged(RandsChanged);
}

} // namespace mware
