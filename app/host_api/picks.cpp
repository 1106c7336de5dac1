// The host API's picks: each export hands its call to the main window's pick of the same
// meaning.

#include "Utils/public_messages.h"
#include "app/cad_view_panel.h"
#include "app/command_loop.h"
#include "app/commands/command_registry.h"
#include "app/commands/editing/chain_picks.h"
#include "app/host_api/host_call.h"
#include "app/host_api/host_operations.h"
#include "app/view_interaction.h"
#include "mware/mware_basis.h"

namespace {

// The prompt of the element rectangle selection.
constexpr int kElementRectanglePrompt = 2062;

} // namespace

// The null test comes first and && stops there, so without a main window the answer is false and x
// and y keep the caller's values.
bool GetMousePoint1(const std::string& prompt, double& x, double& y) {
    return HostMainWindow() != nullptr && HostMainWindow()->Interaction().PickPoint(prompt, x, y);
}

// Tells the outcome twice, by the result and in status, so callers can distinguish more than
// success and failure.
bool GetMousePoint2(const std::string& prompt, int& status, double& x, double& y) {
    if (HostMainWindow() == nullptr) {
        // Set by hand because no pick runs to fill it; a caller that reads status without checking
        // the result still finds a defined value. The coordinates stay untouched.
        status = 0;
        return false;
    }
    return HostMainWindow()->Interaction().PickPointEx(prompt, status, x, y);
}

bool GetMousePoint3(const std::string& prompt, int kind) {
    return HostMainWindow() != nullptr && HostMainWindow()->Interaction().PickObjects(prompt, kind);
}

bool GetRectangleArea(double& x1, double& y1, double& x2, double& y2) {
    if (HostMainWindow() == nullptr)
        return false;
    // Turns off the marking of picked points before the rectangle is picked. The flag is shared
    // with cross_mark and is not put back here, so a caller that wants marks on later picks has to
    // switch them on again.
    HostMainWindow()->Interaction().markPickedPoints = false;
    return HostMainWindow()->Interaction().PickRectangle(x1, y1, x2, y2);
}

int SelectFilterObjects() {
    return HostMainWindow() != nullptr ? HostMainWindow()->Interaction().PickObjectsWithFilter()
                                       : 0;
}

// Callers may pass null for no prompt; it is replaced by an empty text before the call. Without a
// main window the result is 0, as for SelectFilterObjects.
int SelectFilterObjectsEx(const char* prompt, int kind) {
    if (HostMainWindow() == nullptr)
        return 0;
    return HostMainWindow()->Interaction().PickObjectsWithFilterEx(prompt != nullptr ? prompt : "",
                                                                   kind);
}

// A missing window answers -1 here, not the 0 of the filter picks, so callers cannot share one
// failure test between them.
int SelectElementRectangle() {
    if (HostMainWindow() == nullptr)
        return -1;
    // The message table can still be null at this point. The selection then runs with an empty
    // prompt, where an unchecked GetMessage call would go through a null pointer.
    return HostMainWindow()->Interaction().SelectElementsInRectangle(
        HostMainWindow()->Messages()
            ? HostMainWindow()->Messages()->GetMessage(kElementRectanglePrompt)
            : "");
}

// The series picks belong to the ChainPicks command family and not to the view interaction. They
// share one convention: 3 is the answer when there is no main window, so zero or non-zero is not a
// usable test for success.
int GetOffset1MousePoint(const std::string& prompt) {
    return HostMainWindow() != nullptr
               ? HostMainWindow()->Commands().Family<ChainPicks>().PickOffsetSeries(prompt)
               : 3;
}

int GetOffset2MousePoint(const std::string& prompt) {
    return HostMainWindow() != nullptr
               ? HostMainWindow()->Commands().Family<ChainPicks>().PickSeriesTargets(prompt)
               : 3;
}

int GetSeriesElements(const std::string& prompt) {
    return HostMainWindow() != nullptr
               ? HostMainWindow()->Commands().Family<ChainPicks>().PickSeries(prompt)
               : 3;
}

int GetMultipleSeriesElements(const std::string& prompt) {
    return HostMainWindow() != nullptr
               ? HostMainWindow()->Commands().Family<ChainPicks>().PickMultipleSeries(prompt)
               : 3;
}

// Sets the flag that GetRectangleArea clears; it governs later picks and leaves marks already
// drawn alone.
void cross_mark(bool on) {
    if (HostMainWindow() != nullptr)
        HostMainWindow()->Interaction().markPickedPoints = on;
}

// Goes to the command loop, not to the view interaction that runs the point picks, so it acts on
// the running command as a whole.
void NotifyEscCancelToSystem() {
    if (HostMainWindow() != nullptr)
        HostMainWindow()->Loop().EscapeKeyProcess();
}

// Cross marks and the last mouse points ---------------------------------------------------------

void DeleteAllCrossPoint() {
    // Removes the marks held by the view. The markPickedPoints flag is not changed here, so
    // marking stays on or off as cross_mark left it.
    host::Run([](HostWindow& window) { window.View().DeleteAllCrossPoints(); });
}

// Reads the stored press position and waits for no new click. If the callback does not run, x and
// y keep the caller's values, so set them beforehand.
void get_current_down_point(double& x, double& y) {
    host::Run([&](HostWindow& window) {
        x = window.Interaction().pickPoint.x();
        y = window.Interaction().pickPoint.y();
    });
}

void get_current_up_point(double& x, double& y) {
    host::Run([&](HostWindow& window) {
        x = window.Interaction().releasePoint.x();
        y = window.Interaction().releasePoint.y();
    });
}

// The object under the mouse -------------------------------------------------------------------

bool GetObjectInfoUnderMouse(int& board, int& layer, int& object, int& element, int& aperture) {
    return host::Call(false, [&](HostWindow& window) {
        return host::ObjectUnderPointer(window, board, layer, object, element, aperture);
    });
}

int GetObjectGeomUnderMouse(TGeomStructure1& out) {
    return host::Call(0, [&](HostWindow& window) {
        int board = 0, layer = 0, object = 0, element = 0, aperture = -1;
        if (!host::ObjectUnderPointer(window, board, layer, object, element, aperture))
            return 0;
        // Only board, layer and object go on to the database. The element found under the pointer
        // is dropped, so the path is asked for the object and not for that one element.
        return window.Database().GetPatternPath(board, layer, object, out) ? 1 : 0;
    });
}

// Selection state ------------------------------------------------------------------------------

int ClearAllSelections(int& mode) {
    // Shares host::ClearList with ClearAllTargets; the last argument, false here and true there,
    // is what separates the two lists.
    return host::Call(0, [&](HostWindow& window) { return host::ClearList(window, mode, false); });
}

int ClearAllTargets(int mode) {
    return host::Call(0, [&](HostWindow& window) { return host::ClearList(window, mode, true); });
}

void ClearAllOptionFlag1() {
    host::Run([](HostWindow& window) { window.Database().ResetOptionMarks(); });
}

// Changes only a setting read by later picks; nothing is deselected by this call itself.
void SetClearSelection(bool on) {
    host::Run([on](HostWindow& window) { window.Interaction().clearSelectionOnPick = on; });
}

// Both lists are refreshed together, so selected and target figures do not drift apart after a
// change to the document.
void RefreshSelections() {
    host::Run([](HostWindow& window) {
        window.Database().RefreshSelectedGeoms();
        window.Database().RefreshTargetGeoms();
    });
}

void SetSelectAllObjectByLayerHandle(int& board, int& layer) {
    host::Run([&](HostWindow& window) { window.Database().SelectLayerGeoms(board, layer); });
}

void SetSelectObjectByHandle(int& board, int& layer, int& object, int element) {
    host::Run([&](HostWindow& window) {
        window.Database().ToggleSelectionByHandle(board, layer, object, element);
    });
}

void MoveTargetGeomsToSelectedGeoms() {
    host::Run([](HostWindow& window) { window.Database().MoveTargetToSelected(); });
}

int get_selected_size() {
    return host::Call(0, [](HostWindow& window) {
        return static_cast<int>(window.Database().selected_geoms.size());
    });
}

// Unlike get_selected_size, this does not read the size of a list: the number is what
// MarkTargetGeoms returns, so it is not a plain getter.
int get_target_size() {
    return host::Call(0, [](HostWindow& window) { return window.Database().MarkTargetGeoms(); });
}

// Reading the selection ------------------------------------------------------------------------

int GetSelectionInfo(int n, int& board, int& layer, int& object, int& element, int& aperture) {
    // The short form for list kind 0; the range rules are those of GetSelectionInfo1.
    return GetSelectionInfo1(0, n, board, layer, object, element, aperture);
}

int GetSelectionInfo1(int list_kind, int n, int& board, int& layer, int& object, int& element,
                      int& aperture) {
    return host::Call(0, [&](HostWindow& window) {
        // A negative index is answered with 2 before the cast below, which would otherwise turn -1
        // into the largest std::size_t.
        if (n < 0)
            return 2;
        const int answer = window.Database().GetListEntryInfo(
            list_kind, static_cast<std::size_t>(n), board, layer, object, element, aperture);
        // Negative answers from the database are folded into 0, the rest pass unchanged: -1
        // becomes 0, 1 stays 1.
        return answer < 0 ? 0 : answer;
    });
}

int GetSelectedGeoms(int n, bool all, std::vector<TGeomStructure1>& out) {
    return host::Call(
        0, [&](HostWindow& window) { return host::ListPaths(window, n, all, out, false, false); });
}

// Differs from GetSelectedGeoms only in the first flag given to host::ListPaths, which is true
// here.
int GetTargetGeoms(int n, bool all, std::vector<TGeomStructure1>& out) {
    return host::Call(
        0, [&](HostWindow& window) { return host::ListPaths(window, n, all, out, true, false); });
}

// Differs from GetSelectedGeoms only in the last flag, so changes to host::ListPaths touch all
// three exports.
int GetSelectedGeoms1(int n, bool all, std::vector<TGeomStructure1>& out) {
    return host::Call(
        0, [&](HostWindow& window) { return host::ListPaths(window, n, all, out, false, true); });
}

int GetSelectedGeoms2(int n, bool all, TPathPairs& out) {
    return host::Call(0, [&](HostWindow& window) {
        // The sign test must stay left of &&, so that a negative n gives 0 and never reaches the
        // cast to an unsigned index.
        return n >= 0 && window.Database().GetSelectedPathPairs(static_cast<std::size_t>(n), all,
                                                                out, false)
                   ? 1
                   : 0;
    });
}

int GetSelectedObjectsEPoints(double& x1, double& y1, double& x2, double& y2) {
    return host::Call(0, [&](HostWindow& window) {
        return window.Database().GetSelectedObjectsEPoints(x1, y1, x2, y2);
    });
}

int GetSelectedObjectsEPoints1(int list_kind, int n, double& x1, double& y1, double& x2,
                               double& y2) {
    return host::Call(0, [&](HostWindow& window) {
        return window.Database().GetSelectedObjectsEPoints1(list_kind, n, x1, y1, x2, y2);
    });
}

int GetSelectedObjectsCPoints(double& x1, double& y1, double& x2, double& y2) {
    return host::Call(0, [&](HostWindow& window) {
        return window.Database().GetSelectedObjectsCPoints(x1, y1, x2, y2);
    });
}
