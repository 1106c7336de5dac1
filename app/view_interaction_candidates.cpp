// The object and element picks at a point, and the candidate lists: the search of the
// database at the press, one candidate taken at once and several offered in the candidate list
// beside the pointer, the entry under consideration highlighted in the view.

#include <algorithm>

#include "app/candidate_list.h"
#include "app/view_candidate_highlight.h"
#include "app/view_interaction.h"

bool ViewInteraction::PickObjectAt(const double& x, const double& y, int kind,
                                   const double& tolerance) {
    // A plug-in asked that this pick start a fresh selection.
    if (clearSelectionOnPick) {
        clearSelectionOnPick = false;
        host_.DrawSelections(3, false);
    }
    // The idle click, the filtered selection and the flash pick take the one object under the
    // pointer; the other kinds search the candidates and let the user choose among several.
    if (kind != 0 && kind != 2 && kind != 10) {
        int board = 0, layer = 0, pattern = 0, element = -1;
        return PickCandidateAt(x, y, kind, tolerance, false, board, layer, pattern, element);
    }
    candidateKinds.clear();
    int board = 0, layer = 0, pattern = 0, element = -1, pen = -1;
    if (!db_.GetObjectUnderMouse(x, y, board, layer, pattern, element, pen))
        return false;
    const bool taken = db_.SelectPatternByHandles(board, layer, pattern, reselectAllowed) != 0;
    if (taken && targetMode) {
        db_.target_geoms = db_.selected_geoms;
    }
    host_.DrawUnSelectedOnBoth();
    host_.DrawSelections(0, false);
    candidateWait = false;
    return taken;
}

bool ViewInteraction::PickElementAt(const double& x, const double& y, int& board, int& layer,
                                    int& pattern, int& element, int kind, const double& tolerance) {
    return PickCandidateAt(x, y, kind, tolerance, true, board, layer, pattern, element);
}

bool ViewInteraction::PickCandidateAt(double x, double y, int kind, double tolerance,
                                      bool element_pick, int& board, int& layer, int& pattern,
                                      int& element) {
    candidateKinds.clear();
    db_.ClearCandidateGeoms();
    const bool skip = !element_pick && (skipMarked || trimPicking);
    const int found = db_.PickCandidates(x, y, tolerance, kind, skip);
    if (found == 2)
        host_.ShowTableMessage(1028);
    if (found != 1)
        return false;
    // Candidates the kind filter hides leave the list, so that list and kinds stay in step.
    db_.FilterCandidates(static_cast<int>(pickFilter), candidateKinds);
    auto& candidates = db_.candidate_geoms;
    candidates.erase(std::remove_if(candidates.begin(), candidates.end(),
                                    [](const mware::selected_geom& c) { return c.skip; }),
                     candidates.end());
    if (candidates.empty())
        return false;
    const int chosen = candidates.size() == 1 ? 0 : ChooseCandidateObject();
    bool taken = false;
    if (chosen >= 0) {
        const auto index = static_cast<std::size_t>(chosen);
        const bool already = db_.IsCandidateSelected(chosen);
        taken = reselectAllowed || !already;
        if (taken) {
            db_.GetCandidateHandles(index, board, layer, pattern, element);
            db_.SelectCandidate(index, false);
        }
        // An element pick that found its element counts as done even when it was selected.
        taken = taken || (element_pick && candidates.size() == 1);
        if (taken && targetMode && (kind == 9 || kind == 3)) {
            // A click at a corner of two segments names both as targets.
            if (candidates.size() > 1)
                db_.PickCornerPartner(chosen, x, y, tolerance);
            else
                db_.target_geoms = db_.selected_geoms;
        }
        // A choice in the list ends the waiting pick at once.
        if (taken && candidates.size() > 1 && inputState == 1)
            inputState = 0;
    }
    db_.ClearCandidateGeoms();
    host_.DrawUnSelectedOnBoth();
    host_.DrawSelections(0, false);
    if (!element_pick)
        candidateWait = false;
    return taken;
}

// The candidate list beside the pointer: 30 pixels right of it, or left and above it near the
// view's right and bottom edges.
QPoint ViewInteraction::CandidateListPlace(int height, int width) const {
    Usrvcl::TAPCadBox& view = host_.View();
    const TPoint screen = view.ClientToScreen(pointerPixel);
    QPoint place(screen.X, screen.Y);
    const bool near_right = view.Width() - pointerPixel.X < 50;
    const bool near_bottom = view.Height() - pointerPixel.Y < 50;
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

int ViewInteraction::RunCandidateList(const std::vector<std::string>& names,
                                      const std::vector<int>& kinds, int highlight_mode,
                                      bool preset_cancel) {
    CandidateChoice choice;
    choice.caption = host_.CaptionText("Form24Caption", "");
    choice.names = names;
    choice.kinds = kinds;
    choice.highlight_mode = highlight_mode;
    // Only a left click on an entry chooses; anything else that ends the list cancels.
    choice.preset_cancel = preset_cancel;
    choice.main_window_height = host_.WindowHeight();
    EraseCrossHair();
    host_.DrawRubberBand();
    crossHairSuppressed = true;
    candidateWait = true;
    // Objects and snap points (mode 0) show the entry under the pointer in the view; kinds 13
    // and 20 name no object.
    TForm24::THighlightProc highlight;
    if (highlight_mode == 0) {
        db_.ClearHighlightedCandidate();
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
        db_.ClearHighlightedPreview();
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

void ViewInteraction::HighlightCandidate(int index) {
    Usrvcl::TAPCadBox& view = host_.View();
    view::DrawCandidateHighlight(&view, view.Canvas(), db_, index);
    host_.ShowViewChanges();
}

void ViewInteraction::HighlightPreviewCandidate(int index) {
    const bool removing = index == -1 && db_.highlighted_preview >= 0;
    Usrvcl::TAPCadBox& view = host_.View();
    view::DrawPreviewCandidateHighlight(&view, view.Canvas(), db_, index);
    if (removing)
        host_.DrawSelections(2, true);
    host_.ShowViewChanges();
}

int ViewInteraction::ChooseCandidateObject() {
    std::vector<std::string> names;
    for (int kind : candidateKinds)
        names.push_back(db_.GetKindName(kind));
    return RunCandidateList(names, candidateKinds, 0);
}

bool ViewInteraction::ChoosePreviewCandidate(int& index) {
    static const char* const kNames[] = {"CornerBendCandidate", "CornerRCandidate", "ArcCandidate"};
    static const char* const kFallbacks[] = {"Bevel", "Round corner", "Arc"};
    std::vector<std::string> names;
    for (std::size_t i = 0; i < candidateKinds.size(); ++i) {
        const int kind = candidateKinds[i];
        const std::size_t k = kind >= 0 && kind <= 2 ? static_cast<std::size_t>(kind) : 0;
        names.push_back(host_.CaptionText(kNames[k], kFallbacks[k]) + ":" + std::to_string(i));
    }
    index = RunCandidateList(names, candidateKinds, 1);
    if (index >= 0 && inputState == 1)
        inputState = 0;
    return index >= 0;
}

void ViewInteraction::EndCandidateWait() {
    // The snap-point list waits for a choice of its own.
    if (snapChoiceOpen)
        return;
    candidateWait = false;
    if (Form24 != nullptr)
        Form24->FormClose();
}
