#pragma once

// A command of the main window as an action of its action manager: name, caption, hint and
// category as the menus and tool bars find it, and the handler that runs it.

#include "platform/vcl/action.h"

#include <string>

class TForm1;

TAction* MakeCommandAction(TForm1& form, const char* name, const char* caption, const char* hint,
                           const char* category, TNotifyEvent execute);

// The text of a message of the window's message table; empty before the table is loaded.
std::string MessageOf(const TForm1& form, int number);
