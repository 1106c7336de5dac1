#pragma once

// The host API: functions that the main program exports by name (C linkage, default
// visibility) for its command plug-ins, which import them from the program file. Each export is
// a thin forwarder to the one main window of the process; without a window it does nothing.
// Texts cross as std::string references, so host and plug-ins must be built with the same
// standard library.

#include <string>

class TForm1;

// The window the exports act on: the main window made last that still exists, else null.
TForm1* HostMainWindow();
// The main window binds itself when it is made and lets go when it is destroyed; a window that
// is not the bound one lets go of nothing.
void BindHostMainWindow(TForm1* form);
void ReleaseHostMainWindow(TForm1* form);

#define QX_HOST_EXPORT extern "C" __attribute__((visibility("default")))

// The task tray (the plug-ins report progress there): the main window's icon shown with a hint
// and hidden again; a balloon beside it of kind 1 information, 2 warning, 3 error (any other
// value: no picture); the balloon taken away.
QX_HOST_EXPORT void VisibleIconInTaskTray(const std::string& hint);
QX_HOST_EXPORT void InvisibleIconInTaskTray();
QX_HOST_EXPORT void NotifyFromTaskTray(int& kind, const std::string& title,
                                       const std::string& text);
QX_HOST_EXPORT void DeleteNotifyMessage();
