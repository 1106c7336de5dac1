// Picking: a command asks for a point or objects, the view's handlers answer. Each wait shows
// its prompt in status panel 2 and handles messages until the input state is idle again; a
// right release or Esc leaves it with the right button as the last one, which is a cancel.

#include <algorithm>

#include "app/candidate_list.h"
#include "app/main_window.h"
#include "app/numeric_bar.h"
#include "app/view_candidate_highlight.h"
#include "app/view_selection_display.h"
#include "platform/vcl/application.h"

void TForm1::WaitWhileInputState() {
    while (inputState != 0 && !Ending)
        Application->HandleMessage();
}

void TForm1::BeginPick(const std::string& prompt, int kind) {
    // A stop request left from an earlier pick does not end this one.
    StopRequest = false;
    cancelled = false;
    pickPending = true;
    SetStatusPanel(2, prompt);
    Application->ProcessMessages();
    leftDown = false;
    leftReleased = false;
    inputState = 1;
    pickKind = kind;
}

bool TForm1::EndPick() {
    SetStatusPanel(2, "");
    pickKind = -1;
    pickPending = false;
    return lastButton != mbRight && !cancelled && !Ending;
}

bool TForm1::PickPoint(const std::string& prompt, double& x, double& y) {
    BeginPick(prompt, 0);
    WaitForPoint(false);
    if (!EndPick())
        return false;
    TakePickedPoint(x, y);
    return true;
}

bool TForm1::PickObjects(const std::string& prompt, int kind) {
    rubberSkipErase = 0;
    BeginPick(prompt, kind);
    while (inputState != 0 && !Ending) {
        Application->HandleMessage();
        // The wait ends only with an object picked, or a cancel.
        const bool none =
            targetMode ? CadBasis.target_geoms.empty() : CadBasis.selected_geoms.empty();
        if (inputState == 0 && lastButton != mbRight && !cancelled && none)
            inputState = 1;
    }
    return EndPick();
}

bool TForm1::PickObjectAt(const double& x, const double& y, int kind, const double& tolerance) {
    // A plug-in asked that this pick start a fresh selection.
    if (clearSelectionOnPick) {
        clearSelectionOnPick = false;
        DrawSelections(3, false);
    }
    // The idle click, the filtered selection and the flash pick take the one object under the
    // pointer; the other kinds search the candidates and let the user choose among several.
    if (kind != 0 && kind != 2 && kind != 10) {
        int board = 0, layer = 0, pattern = 0, element = -1;
        return PickCandidateAt(x, y, kind, tolerance, false, board, layer, pattern, element);
    }
    candidateKinds.clear();
    int board = 0, layer = 0, pattern = 0, element = -1, pen = -1;
    if (!CadBasis.GetObjectUnderMouse(x, y, board, layer, pattern, element, pen))
        return false;
    const bool taken = CadBasis.SelectPatternByHandles(board, layer, pattern, reselectAllowed) != 0;
    if (taken && targetMode) {
        CadBasis.target_geoms = CadBasis.selected_geoms;
    }
    DrawUnSelectedOnBoth();
    DrawSelections(0, false);
    candidateWait = false;
    return taken;
}

bool TForm1::PickElementAt(const double& x, const double& y, int& board, int& layer, int& pattern,
                           int& element, int kind, const double& tolerance) {
    return PickCandidateAt(x, y, kind, tolerance, true, board, layer, pattern, element);
}

bool TForm1::PickCandidateAt(double x, double y, int kind, double tolerance, bool element_pick,
                             int& board, int& layer, int& pattern, int& element) {
    candidateKinds.clear();
    CadBasis.ClearCandidateGeoms();
    const bool skip = !element_pick && (skipMarked || trimPicking);
    const int found = CadBasis.PickCandidates(x, y, tolerance, kind, skip);
    if (found == 2)
        ShowTableMessage(1028);
    if (found != 1)
        return false;
    // Candidates the kind filter hides leave the list, so that list and kinds stay in step.
    CadBasis.FilterCandidates(static_cast<int>(pickFilter), candidateKinds);
    auto& candidates = CadBasis.candidate_geoms;
    candidates.erase(std::remove_if(candidates.begin(), candidates.end(),
                                    [](const mware::selected_geom& c) { return c.skip; }),
                     candidates.end());
    if (candidates.empty())
        return false;
    const int chosen = candidates.size() == 1 ? 0 : ChooseCandidateObject();
    bool taken = false;
    if (chosen >= 0) {
        const auto index = static_cast<std::size_t>(chosen);
        const bool already = CadBasis.IsCandidateSelected(chosen);
        taken = reselectAllowed || !already;
        if (taken) {
            CadBasis.GetCandidateHandles(index, board, layer, pattern, element);
            CadBasis.SelectCandidate(index, false);
        }
        // An element pick that found its element counts as done even when it was selected.
        taken = taken || (element_pick && candidates.size() == 1);
        if (taken && targetMode && (kind == 9 || kind == 3)) {
            // A click at a corner of two segments names both as targets.
            if (candidates.size() > 1)
                CadBasis.PickCornerPartner(chosen, x, y, tolerance);
            else
                CadBasis.target_geoms = CadBasis.selected_geoms;
        }
        // A choice in the list ends the waiting pick at once.
        if (taken && candidates.size() > 1 && inputState == 1)
            inputState = 0;
    }
    CadBasis.ClearCandidateGeoms();
    DrawUnSelectedOnBoth();
    DrawSelections(0, false);
    if (!element_pick)
        candidateWait = false;
    return taken;
}

// The candidate list beside the pointer: 30 pixels right of it, or left and above it near the
// view's right and bottom edges.
QPoint TForm1::CandidateListPlace(int height, int width) const {
    const TPoint screen = PlotBox1->ClientToScreen(pointerPixel);
    QPoint place(screen.X, screen.Y);
    const bool near_right = PlotBox1->Width() - pointerPixel.X < 50;
    const bool near_bottom = PlotBox1->Height() - pointerPixel.Y < 50;
    if (near_right) {
        place.rx() -= width + 20;
        if (near_bottom)
            place.ry() -= height + 50;
    } else if (near_bottom) {
        place.ry() -= height + 50;
    } else {
        place.rx() += 30;
    }
    return place;
}

int TForm1::RunCandidateList(const std::vector<std::string>& names, const std::vector<int>& kinds,
                             int highlight_mode, bool preset_cancel) {
    CandidateChoice choice;
    choice.caption = CaptionText("Form24Caption", "");
    choice.names = names;
    choice.kinds = kinds;
    choice.highlight_mode = highlight_mode;
    // Only a left click on an entry chooses; anything else that ends the list cancels.
    choice.preset_cancel = preset_cancel;
    choice.main_window_height = Height();
    EraseCrossHair();
    DrawRubberBand();
    crossHairSuppressed = true;
    candidateWait = true;
    // Objects and snap points (mode 0) show the entry under the pointer in the view; kinds 13
    // and 20 name no object.
    TForm24::THighlightProc highlight;
    if (highlight_mode == 0) {
        CadBasis.ClearHighlightedCandidate();
        HighlightCandidate(0);
        highlight = [this, kinds](int index, bool, int) {
            const bool object = index >= 0 && static_cast<std::size_t>(index) < kinds.size() &&
                                kinds[static_cast<std::size_t>(index)] != 13 &&
                                kinds[static_cast<std::size_t>(index)] != 20;
            if (index == -1 || object)
                HighlightCandidate(index);
        };
    }
    // Corners and arcs (mode 1) show the offered figure; taking it away wipes it, so the
    // selection gets its layer colours back.
    if (highlight_mode == 1) {
        CadBasis.ClearHighlightedPreview();
        HighlightPreviewCandidate(0);
        highlight = [this](int index, bool, int) { HighlightPreviewCandidate(index); };
    }
    const int chosen = ChooseCandidate(choice, highlight, nullptr, CandidateListPlace(90, 185));
    if (highlight_mode == 0)
        HighlightCandidate(-1);
    else if (highlight_mode == 1)
        HighlightPreviewCandidate(-1);
    candidateWait = false;
    crossHairSuppressed = false;
    return chosen;
}

void TForm1::HighlightCandidate(int index) {
    view::DrawCandidateHighlight(PlotBox1, PlotBox1->Canvas(), CadBasis, index);
    ShowViewChanges();
}

void TForm1::HighlightPreviewCandidate(int index) {
    const bool removing = index == -1 && CadBasis.highlighted_preview >= 0;
    view::DrawPreviewCandidateHighlight(PlotBox1, PlotBox1->Canvas(), CadBasis, index);
    if (removing)
        DrawSelections(2, true);
    ShowViewChanges();
}

int TForm1::ChooseCandidateObject() {
    std::vector<std::string> names;
    for (int kind : candidateKinds)
        names.push_back(CadBasis.GetKindName(kind));
    return RunCandidateList(names, candidateKinds, 0);
}

bool TForm1::ChoosePreviewCandidate(int& index) {
    static const char* const kNames[] = {"CornerBendCandidate", "CornerRCandidate",
                                         "ArcCandidate"};
    static const char* const kFallbacks[] = {"Bevel", "Round corner", "Arc"};
    std::vector<std::string> names;
    for (std::size_t i = 0; i < candidateKinds.size(); ++i) {
        const int kind = candidateKinds[i];
        const std::size_t k = kind >= 0 && kind <= 2 ? static_cast<std::size_t>(kind) : 0;
        names.push_back(CaptionText(kNames[k], kFallbacks[k]) + ":" + std::to_string(i));
    }
    index = RunCandidateList(names, candidateKinds, 1);
    if (index >= 0 && inputState == 1)
        inputState = 0;
    return index >= 0;
}

void TForm1::EndCandidateWait() {
    // The snap-point list waits for a choice of its own.
    if (snapChoiceOpen)
        return;
    candidateWait = false;
    if (Form24 != nullptr)
        Form24->FormClose();
}

void TForm1::DrawSelections(int mode, bool withTarget) {
    if (mode != 5) {
        const int draw_mode = mode == 1 ? 4 : mode == 3 ? 2 : mode;
        for (TCanvas* canvas : {PlotBox1->Canvas(), &OffscreenCanvas}) {
            view::DrawSelectedGeoms(PlotBox1, canvas, CadBasis, draw_mode, false);
            if (withTarget)
                view::DrawSelectedGeoms(PlotBox1, canvas, CadBasis, draw_mode, true);
        }
        OffscreenCanvas.Flush();
        ShowViewChanges();
    }
    if (mode == 1 || mode == 3 || mode == 5) {
        CadBasis.ClearSelectedGeoms();
        if (withTarget)
            CadBasis.ClearTargetGeoms();
    }
}

void TForm1::DrawUnSelectedOnBoth() {
    if (CadBasis.unselected_geoms.empty())
        return;
    view::DrawUnSelectedGeoms(PlotBox1, PlotBox1->Canvas(), CadBasis);
    view::DrawUnSelectedGeoms(PlotBox1, &OffscreenCanvas, CadBasis);
    OffscreenCanvas.Flush();
    CadBasis.CommitUnselected();
    ShowViewChanges();
}
