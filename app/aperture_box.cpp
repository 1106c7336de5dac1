// The aperture box of the tool bar: one entry per aperture of the current board, the pen of
// new figures. Drill boards list their holes by size; a board of kind 5 starts with four fixed
// entries that no figure may take. While lines, arcs and circles are drawn an oblong or macro
// aperture is refused, since those pens cannot draw strokes.

#include "Utils/message_format.h"
#include "app/commands/figures/figure_commands.h"
#include "app/main_window.h"
#include "mware/cad_kinds.h"
#include "mware/display_units.h"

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

std::vector<cutils::TAperture> TForm1::CurrentBoardApertures(bool& drill) {
    fixedApertureEntries = -1;
    drill = false;
    std::vector<cutils::TAperture> apertures;
    for (const mware::Prop_Board& board : PropCad.boards) {
        if (board.handle != TreePanel->currentBoardHandle)
            continue;
        apertures.insert(apertures.end(), board.apertures.begin(), board.apertures.end());
        if (board.board_type == mware::tbDrill || board.board_type == mware::tbDrillArtwork)
            drill = true;
        if (board.board_type == mware::tbSystem)
            fixedApertureEntries = kFixedEntriesOfSystemBoard;
    }
    return apertures;
}

void TForm1::MakeApertureComboTexts(TStrings& list) {
    bool drill = false;
    const std::vector<cutils::TAperture> apertures = CurrentBoardApertures(drill);
    previousLayerBoxIndex = ComboBox4->ItemIndex();
    const double f = mware::display_unit_factor(ComboBox1->ItemIndex());
    for (std::size_t p = 0; p < apertures.size(); ++p) {
        const bool fixed =
            fixedApertureEntries != -1 && p < static_cast<std::size_t>(kFixedEntriesOfSystemBoard);
        list.Add(drill ? hole_text(apertures[p], f, JapaneseUi)
                       : aperture_text(apertures[p], f, JapaneseUi, fixed));
    }
}

void TForm1::FillApertureCombo(const TStrings& list) {
    ComboBox3->Items().Assign(list);
    ComboBox3->SetItemIndex(fixedApertureEntries == -1 ? 0 : fixedApertureEntries);
    previousApertureIndex = ComboBox3->ItemIndex();
}

void TForm1::RebuildApertureCombo() {
    TStrings texts;
    MakeApertureComboTexts(texts);
    FillApertureCombo(texts);
}

void TForm1::ComboBox3Change(TObject*) {
    if (ComboBox3->ItemIndex() < fixedApertureEntries)
        ComboBox3->SetItemIndex(previousApertureIndex);
    const int index = ComboBox3->ItemIndex();
    if (Figures && Figures->Frame.figureEntryActive && index >= 0) {
        bool drill = false;
        const std::vector<cutils::TAperture> apertures = CurrentBoardApertures(drill);
        if (static_cast<std::size_t>(index) < apertures.size() &&
            draws_no_strokes(apertures[static_cast<std::size_t>(index)].kind))
            ComboBox3->SetItemIndex(previousApertureIndex);
    }
    // Every accepted choice is the one a later refusal returns to; the drawing commands take
    // the box's choice as their pen.
    if (ComboBox3->ItemIndex() >= 0)
        previousApertureIndex = ComboBox3->ItemIndex();
}
