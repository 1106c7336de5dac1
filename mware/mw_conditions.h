#pragma once

// The machining conditions of the main window: artwork (aperture) entries, DXF pen widths,
// drill-hole diameters, land combinations, contour and board-outline tool widths. All lengths
// are millimetres; inch is only a display unit of the entry texts.

#include "Utils/aperture.h"

#include <cstdint>
#include <string>
#include <vector>

namespace mware {

// One artwork entry. Division: 0 circle ("C"), 1 line (a circle, "L"), 2 rectangle, 3 oblong,
// 4 polygon, 5 no aperture ("*").
struct TArtWork {
    std::int32_t DCode = 0;
    std::int32_t Division = 5;
    double Width1 = 0.0;
    double Width2 = 0.0; // height of rectangles and oblongs
    std::int32_t Sides = 0;

    TArtWork() = default;
    explicit TArtWork(std::int32_t division) : Division(division) {}
};

// One land combination: a pad of the artwork list and a hole of the hole list.
struct TRandCombi {
    std::int32_t Side = 0;      // 0 top, 1 bottom, otherwise both sides
    std::int32_t ArtWorkNo = 0; // 1-based position in ArtWorks; 0 no pad
    std::int32_t HoleNo = 0;    // 1-based position in Holes; 0 no hole
};

// Artwork list positions below this are reserved entries without a shape.
inline constexpr int reserved_artworks = 4;

class TMWConditions {
public:
    std::string FileName;
    std::vector<TArtWork> ArtWorks;
    std::vector<double> DXFWidths;
    std::vector<double> Holes;
    std::vector<TRandCombi> Rands;
    std::vector<double> Outlines;
    std::vector<double> OutwardForms;

    // Change flags: they only ever go from false to true.
    bool ArtWorksChanged = false;
    bool HolesChanged = false;
    bool RandsChanged = false;
    bool OutlinesChanged = false;
    bool OutwardFormsChanged = false;
    bool Modified = false;

    // Derived from the value lists; never stored.
    std::vector<cutils::TAperture> ArtWorkApertures;
    std::vector<cutils::TAperture> HoleApertures;
    std::vector<cutils::TAperture> OutlineApertures;
    std::vector<cutils::TAperture> OutwardFormApertures;
    std::vector<std::string> ArtWorkTexts;
    std::vector<std::string> HoleTexts;
    std::vector<std::string> RandTexts;

    void ClearDerivedTables();
    void MakeApertureTables();
    // Display texts of the entries; metric is the display-unit item (0 inch, else millimetre).
    void MakeEntryTexts(bool japanese, int metric);

    void SetHoles(const std::vector<double>& values);
    void SetOutlines(const std::vector<double>& values);
    void SetOutwardForms(const std::vector<double>& values);
    void SetArtWorksFromApertures(const std::vector<cutils::TAperture>& apertures);
    // The first sizes of the apertures; holes keep at most 300, tool widths at most 30.
    void SetHolesFromApertures(const std::vector<cutils::TAperture>& apertures);
    void SetOutlinesFromApertures(const std::vector<cutils::TAperture>& apertures);
    void SetOutwardFormsFromApertures(const std::vector<cutils::TAperture>& apertures);
    void SetRandCombis(const std::vector<TRandCombi>& rands);

    static std::int32_t DivisionOfApertureType(std::int32_t kind);

private:
    void MarkChanged(bool& flag);
};

} // namespace mware
