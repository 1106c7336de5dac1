#pragma once

// Drawing the user's attention to the program's own windows: the plug-ins call it when a long
// command ends while the user works in another program. A window of the program is a visible
// top-level window without owner whose title begins with the application name; while the
// program is not the active application such a window's task-bar entry flashes and, when so
// set, the window comes to the front and the main window takes the focus.

#include <string>

class QWidget;

struct AttentionSettings {
    int flashes = 5;
    int interval_ms = 500;
    bool bring_to_front = true;
};

// Title begins with the name, byte by byte over the name's length.
bool IsProgramWindow(const QWidget& window, const std::string& application_name);
// One window of the enumeration; `focus` takes the focus after a raise (may be null).
void DrawAttentionTo(QWidget& window, const std::string& application_name,
                     const AttentionSettings& settings, QWidget* focus);
// Every top-level window in turn; answers 1 (the enumeration ran to its end).
int DrawAttentionToProgram(const std::string& application_name, const AttentionSettings& settings,
                           QWidget* focus);
