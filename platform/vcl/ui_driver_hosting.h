#pragma once

// Starts the user-interface driver (platform/ui_driver) when the environment asks for it, with
// the class library's painted controls (labels, speed and tool buttons) made visible to it.
// Application->Initialize calls it; a program that makes its own QApplication calls it after.

void StartUiDriverIfAsked();
