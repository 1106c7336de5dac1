// The aperture box of the tool bar (see aperture_box.h).

#include "app/aperture_box.h"

#include "Utils/message_format.h"
#include "app/toolbar_boxes_host.h"
#include "mware/cad_kinds.h"
#include "mware/display_units.h"
#include "mware/mware_basis.h"
#include "platform/vcl/combo_box.h"

#include <utility>

namespace {

constexpr int kFixedEntriesOfSystemBoard = 4;

// One printf conversion filled with the value.
std::string printed(const char* format, mware::TMessageArgument value) {
    return mware::FormatMessageText(format, {std::move(value)});
}

std::string printed(const char* format, int value) {
    return printed(format, mware::TMessageArgument(static_cast<long long>(value)));
}

std::string printed(const char* format, double value) {
    return printed(format, mware::TMessageArgument(value));
}

const char* kind_letter(int kind) {
    switch (kind) {
    case cutils::apCircle:
        return "C ";
    case cutils::apRectangle:
        return "R ";
    case cutils::apOblong:
        return "O ";
    case cutils::apMacro:
        return "M ";
    case cutils::apPolygon:
        return "P ";
    default:
        return "* ";
    }
}

std::string hole_text(const cutils::TAperture& a, double f, bool japanese) {
    return "No." + printed("% 3d", a.number) + (japanese ? " 穴径:" : " Hole:") +
           printed("%1.3f", a.size1 / f);
}

std::string aperture_text(const cutils::TAperture& a, double f, bool japanese, bool fixed) {
    std::string text = "No." + printed("%3s", printed("%3d", a.number));
    text += japanese ? " 区分:" : " Type:";
    text += kind_letter(a.kind);
    text += japanese ? "線幅1:" : "Width1:";
    text += fixed ? "*.***" : printed("%1.3f", a.size1 / f);
    if (a.kind == cutils::apRectangle || a.kind == cutils::apOblong)
        text += (japanese ? " 線幅2:" : " Width2:") + printed("%1.3f", a.size2 / f);
    else if (a.kind == cutils::apPolygon)
        text += (japanese ? " 辺数:" : " Sides:") + printed("%3d", a.vertices);
    return text;
}

// Pens that draw no strokes: the line of an oblong or a macro has no width of its own.
bool draws_no_strokes(int kind) {
    return kind == cutils::apOblong || kind == cutils::apMacro;
}

} // namespace

ApertureBox::ApertureBox(TCustomComboBox& box, const TCustomComboBox& unit_box,
                         const mware::mware_basis& database, ToolBarBoxesHost& host)
    : box_(box), unit_box_(unit_box), database_(database), host_(host) {}

std::vector<cutils::TAperture> ApertureBox::CurrentBoardApertures(bool& drill) {
    fixedApertureEntries = -1;
    drill = false;
    std::vector<cutils::TAperture> apertures;
    for (const mware::Prop_Board& board : database_.Props().boards) {
        if (board.handle != host_.CurrentBoardHandle())
            continue;
        apertures.insert(apertures.end(), board.apertures.begin(), board.apertures.end());
        if (board.board_type == mware::tbDrill || board.board_type == mware::tbDrillArtwork)
            drill = true;
        if (board.board_type == mware::tbSystem)
            fixedApertureEntries = kFixedEntriesOfSystemBoard;
    }
    return apertures;
}

void ApertureBox::MakeTexts(TStrings& list) {
    bool drill = false;
    const std::vector<cutils::TAperture> apertures = CurrentBoardApertures(drill);
    const double f = mware::display_unit_factor(unit_box_.ItemIndex());
    const bool japanese = host_.JapaneseUi();
    for (std::size_t p = 0; p < apertures.size(); ++p) {
        const bool fixed =
            fixedApertureEntries != -1 && p < static_cast<std::size_t>(kFixedEntriesOfSystemBoard);
        list.Add(drill ? hole_text(apertures[p], f, japanese)
                       : aperture_text(apertures[p], f, japanese, fixed));
    }
}

void ApertureBox::Fill(const TStrings& list) {
    box_.Items().Assign(list);
    box_.SetItemIndex(fixedApertureEntries == -1 ? 0 : fixedApertureEntries);
    previousApertureIndex = box_.ItemIndex();
}

void ApertureBox::Changed() {
    if (box_.ItemIndex() < fixedApertureEntries)
        box_.SetItemIndex(previousApertureIndex);
    const int index = box_.ItemIndex();
    if (host_.FigureEntryActive() && index >= 0) {
        bool drill = false;
        const std::vector<cutils::TAperture> apertures = CurrentBoardApertures(drill);
        if (static_cast<std::size_t>(index) < apertures.size() &&
            draws_no_strokes(apertures[static_cast<std::size_t>(index)].kind))
            box_.SetItemIndex(previousApertureIndex);
    }
    // Every accepted choice is the one a later refusal returns to; the drawing commands take
    // the box's choice as their pen.
    if (box_.ItemIndex() >= 0)
        previousApertureIndex = box_.ItemIndex();
}
