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
