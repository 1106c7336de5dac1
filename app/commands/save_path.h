#pragma once

// The file a save command writes, as the user names it in the save dialog.

#include <string>

class CommandFiles;
class TSaveDialog;

// The user's name with the file kind's `ending` added when the name has no ending of its own.
std::string WithDefaultEnding(std::string path, const std::string& ending);

// Asks for the file to save, under `filter`, proposing `name`, in the folder remembered under
// `key`; the answer with its ending, its folder remembered for the next time, or empty when
// the user cancelled.
std::string AskSavePath(TSaveDialog& save, CommandFiles& files, const char* key,
                        const std::string& filter, const std::string& name,
                        const std::string& ending);
