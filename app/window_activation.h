#pragma once

// The main window's own activation. Where the system does not keep an open dialog of the
// dialog library in front of the window that opened it (versions below 6), activating the
// main window brings that dialog forward again; newer systems do that by themselves.

// The system's version (GetOSVersionInfo), taken when the main window is built.
extern int OsMajorVersion;
extern int OsMinorVersion;

// Takes OsMajorVersion and OsMinorVersion from the system.
void TakeOsVersion();

// The main window was activated.
void WMActivate();
