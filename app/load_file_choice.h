#pragma once

// The file a load command works on: the name the open-by-kind paths handed over (taken and
// emptied; its existence is not tested here), else the one chosen in the open
// dialog as the command prepared it. Empty when the dialog is cancelled, or when the chosen
// file does not exist (after message 1007).

#include <string>

class CommandFiles;
class CommandUser;

std::string TakeLoadFileName(CommandUser& user, CommandFiles& files);
