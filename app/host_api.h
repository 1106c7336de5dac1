#pragma once

// The host API: functions of the main program that its command plug-ins import by name. Each
// is a thin forwarder to the one main window of the process; without one it answers as a
// cancelled pick does. Texts cross as the standard library's strings by reference.

#include <string>

class TForm1;

// The main window the exports act on; the window registers itself while it exists.
void SetHostMainWindow(TForm1* form);
TForm1* HostMainWindow();

#define QX_HOST_EXPORT extern "C" __attribute__((visibility("default")))

// The task tray (the plug-ins report progress there): the main window's icon shown with a hint
// and hidden again; a balloon beside it of kind 1 information, 2 warning, 3 error (any other
// value: no picture); the balloon taken away. Without a main window they do nothing.
QX_HOST_EXPORT void VisibleIconInTaskTray(const std::string& hint);
QX_HOST_EXPORT void InvisibleIconInTaskTray();
QX_HOST_EXPORT void NotifyFromTaskTray(int& kind, const std::string& title,
                                       const std::string& text);
QX_HOST_EXPORT void DeleteNotifyMessage();

// Picks of points and objects in the view ---------------------------------------------------------
// A point: true when one was picked (x, y written), false when cancelled.
QX_HOST_EXPORT bool GetMousePoint1(const std::string& prompt, double& x, double& y);
// A point with a code: 1 picked (x, y written), 0 cancelled, 2 a double click; false only
// after Esc.
QX_HOST_EXPORT bool GetMousePoint2(const std::string& prompt, int& status, double& x, double& y);
// Objects of the pick kind into the selection (or the targets); false when cancelled.
QX_HOST_EXPORT bool GetMousePoint3(const std::string& prompt, int kind);
// Two distinct corners of a rectangle, in the order picked; false when abandoned.
QX_HOST_EXPORT bool GetRectangleArea(double& x1, double& y1, double& x2, double& y2);
// The filtered selections ending in the right-button menu: 1 finished, 0 cancelled.
QX_HOST_EXPORT int SelectFilterObjects();
QX_HOST_EXPORT int SelectFilterObjectsEx(const char* prompt, int kind);
// Elements in rectangles: 0 finished, -1 cancelled.
QX_HOST_EXPORT int SelectElementRectangle();
// Chain picks of the offset command: its sources and its bounds.
QX_HOST_EXPORT int GetOffset1MousePoint(const std::string& prompt);
QX_HOST_EXPORT int GetOffset2MousePoint(const std::string& prompt);
// One chain into the selection: 0 closed, 1 open, 3 cancelled.
QX_HOST_EXPORT int GetSeriesElements(const std::string& prompt);
// Chains into the targets: 0 finished (or the selection made before taken), 2 every chain
// stepped back in target mode, 3 cancelled.
QX_HOST_EXPORT int GetMultipleSeriesElements(const std::string& prompt);
// Picked points are marked with a cross while on.
QX_HOST_EXPORT void cross_mark(bool on);
// The text in status panel 2, with the count of selected objects when there are any.
QX_HOST_EXPORT void StatusBar2Out(const std::string& text);
// Esc as the user presses it: a candidate choice or a waiting pick ends.
QX_HOST_EXPORT void NotifyEscCancelToSystem();
