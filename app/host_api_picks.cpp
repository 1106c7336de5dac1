// The host API's picks: each export hands its call to the main window's pick of the same
// meaning.

#include "app/host_api.h"

#include "app/main_window.h"

namespace {

// The prompt of the element rectangle selection.
constexpr int kElementRectanglePrompt = 2062;

} // namespace

// With no main window && stops at the null test: the answer is false and x and y are not written.
bool GetMousePoint1(const std::string& prompt, double& x, double& y) {
    return HostMainWindow() != nullptr && HostMainWindow()->PickPoint(prompt, x, y);
}

bool GetMousePoint2(const std::string& prompt, int& status, double& x, double& y) {
    if (HostMainWindow() == nullptr) {
        // No pick runs to fill status, so it gets a defined value here.
        status = 0;
        return false;
    }
    return HostMainWindow()->PickPointEx(prompt, status, x, y);
}

bool GetMousePoint3(const std::string& prompt, int kind) {
    return HostMainWindow() != nullptr && HostMainWindow()->PickObjects(prompt, kind);
}

bool GetRectangleArea(double& x1, double& y1, double& x2, double& y2) {
    if (HostMainWindow() == nullptr)
        return false;
    // The same flag that cross_mark sets; it is switched off for the rectangle and not restored
    // here.
    HostMainWindow()->markPickedPoints = false;
    return HostMainWindow()->PickRectangle(x1, y1, x2, y2);
}

int SelectFilterObjects() {
    return HostMainWindow() != nullptr ? HostMainWindow()->PickObjectsWithFilter() : 0;
}

int SelectFilterObjectsEx(const char* prompt, int kind) {
    if (HostMainWindow() == nullptr)
        return 0;
    // A null prompt becomes an empty text, so callers may leave it out.
    return HostMainWindow()->PickObjectsWithFilterEx(prompt != nullptr ? prompt : "", kind);
}

// Answers -1 without a main window, where the filter picks answer 0.
int SelectElementRectangle() {
    if (HostMainWindow() == nullptr)
        return -1;
    // The message table is tested before use; while it is null, the selection runs with an empty
    // prompt.
    return HostMainWindow()->SelectElementsInRectangle(
        HostMainWindow()->Messages ? HostMainWindow()->Messages->GetMessage(kElementRectanglePrompt) : "");
}

// As in the other series picks below, 3 is the answer without a main window, so non-zero does not
// mean success.
int GetOffset1MousePoint(const std::string& prompt) {
    return HostMainWindow() != nullptr ? HostMainWindow()->PickOffsetSeries(prompt) : 3;
}

int GetOffset2MousePoint(const std::string& prompt) {
    return HostMainWindow() != nullptr ? HostMainWindow()->PickSeriesTargets(prompt) : 3;
}

int GetSeriesElements(const std::string& prompt) {
    return HostMainWindow() != nullptr ? HostMainWindow()->PickSeries(prompt) : 3;
}

int GetMultipleSeriesElements(const std::string& prompt) {
    return HostMainWindow() != nullptr ? HostMainWindow()->PickMultipleSeries(prompt) : 3;
}

void cross_mark(bool on) {
    if (HostMainWindow() != nullptr)
        HostMainWindow()->markPickedPoints = on;
}

// Without a main window the text is dropped, not kept for later.
void StatusBar2Out(const std::string& text) {
    if (HostMainWindow() != nullptr)
        HostMainWindow()->ShowPromptWithCount(text);
}

// Runs the window's own Escape handling, so a cancel from the host and one from the keyboard share
// that code.
void NotifyEscCancelToSystem() {
    if (HostMainWindow() != nullptr)
        HostMainWindow()->EscapeKeyProcess();
}
