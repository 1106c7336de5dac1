/*
 * Stands in for the window behind the view's interaction: a few requests are noted as text, the
 * status panels and the command line keep what was written to them, and the rest does nothing or
 * gives a fixed answer. The interaction works on the host's own database and paint box, so a test
 * can fill the database first and then read the log, the panels and the command text.
 */
#pragma once

// A host of the view's interaction that only records what it is asked, for tests that run the
// interaction (or commands that hold it) without the main window.

#include <string>
#include <vector>

#include "app/view_interaction.h"

class RecordingHost final : public ViewInteractionHost {
public:
    std::vector<std::string> calls;
    // The panel index is used directly, so it must be from 0 to 3.
    std::string panels[4];
    std::string command;
    mware::mware_basis db;
    // Braces are needed here, since a default member initialiser cannot use parentheses.
    Usrvcl::TAPCadBox box{nullptr};

    mware::mware_basis& Database() override { return db; }
    Usrvcl::TAPCadBox& View() override { return box; }
    // There is no window, so code run against this host has to cope with a null pointer.
    QWidget* Window() override { return nullptr; }
    int WindowHeight() const override { return 0; }
    bool Ending() const override { return false; }
    // The number stays visible in the text, so a panel showing message 12 reads "m12".
    std::string MessageText(int number) const override { return "m" + std::to_string(number); }
    std::string CaptionText(const std::string&, const std::string& fallback) const override {
        return fallback;
    }
    // Logged with a space, as in "message 12", where RecordingServices writes a colon.
    void ShowTableMessage(int number) override { Note("message " + std::to_string(number)); }
    void SetStatusPanel(int index, const std::string& text) override { panels[index] = text; }
    std::string StatusPanel(int index) const override { return panels[index]; }
    std::string CommandText() const override { return command; }
    void SetCommandText(const std::string& text) override { command = text; }
    void RestoreStatusBar() override {}
    void ShowCoordinates(const point2&) override {}
    void PointerMovedForHover() override {}
    // Mode 2 gives "selections 2", or "selections 2 with targets" when the flag is set.
    void DrawSelections(int mode, bool withTarget) override {
        Note("selections " + std::to_string(mode) + (withTarget ? " with targets" : ""));
    }
    void DrawUnSelectedOnBoth() override {}
    void ShowViewChanges() override {}
    void RefreshFromBitmap() override {}
    void RepaintDocument() override {}
    void DrawDragRect(const TRect&) override {}
    void DrawRubberBand() override { Note("rubber band"); }
    void TrackRubberBand(const TPoint&) override {}
    // False tells the interaction that no preview has started.
    bool StartSelectionPreview(const point2&) override { return false; }
    void AddCrossPoint(const std::string&, double, double) override {}
    void DeleteAllCrossPoints() override {}
    void ClearStopRequest() override { Note("stop request cleared"); }
    // No stop is ever reported, so a loop that polls this runs to its own end.
    bool TakeStopRequest() override { return false; }
    void EnableMoveDelete(bool) override {}
    void ShowIdleMenu() override { Note("idle menu"); }
    void ShowChoiceMenu() override { Note("choice menu"); }
    void ClearPopupMenu() override {}
    void SelectByGroupingMask() override {}
    void SelectSeriesSegments() override {}
    void SelectionTakenAsItIs() override {}
    void DropDraggedSelection(const TPoint&, bool, const point2&) override {}
    // Returns false and leaves the point as the caller passed it.
    bool EnterPointInNumericBar(point2&) override { return false; }
    void SetNumericBase(double, double) override {}
    void UncheckViewHistory() override { Note("view history unchecked"); }
    bool WheelBlocked() const override { return true; }
    void ScrollViewStep(int, int) override {}
    void ZoomAtPoint(bool, double, double) override {}
    bool InMachineMode() const override { return false; }

private:
    void Note(const std::string& call) { calls.push_back(call); }
};
