#pragma once

// Readers of the command, tool-bar and menu definition files.
//
// The three formats share one grammar, read byte by byte: "[" starts a section whose bracket
// text runs to the next "]" and whose header line follows it; the lines below are entries of
// comma-separated fields. A double quote toggles quoting (quoted bytes are text, commas,
// brackets and blanks included); unquoted blanks and line feeds are dropped; a carriage return
// ends a line, and so does a line feed that no carriage return precedes (files edited on
// Linux). A byte 0xFF ends the file. Bytes before the first "[" belong to no section and are
// dropped, so a file may begin with a note. Numbers are decimal; an empty or malformed number
// takes its default. Nothing in these files raises an error: surplus fields are dropped and
// lines that do not count are ignored.

#include <functional>
#include <string>
#include <vector>

#include "app/definition_records.h"

// What reading a command definition file needs besides the file.
struct CommandFileContext {
    // The folder the modules named by the sections are loaded from.
    std::string plugin_folder;
    // Loads a plug-in module by its file name; null when it cannot be loaded (the loader has
    // then told the user why).
    std::function<std::unique_ptr<PluginModule>(const std::string& file_name)> load_module;
};

// Appends one command list per section of the file at path. Returns 1 when the file does not
// exist (nothing changes), else 0.
int ReadCommandDefinitionFile(const std::string& path, const CommandFileContext& context,
                              std::vector<TCommandList>& lists);
// Appends one tool-bar record per section; entries named in suppressed are dropped.
int ReadToolBarDefinitionFile(const std::string& path, const std::vector<std::string>& suppressed,
                              std::vector<TToolBarList>& lists);
// Appends one menu record per section with a caption.
int ReadMenuDefinitionFile(const std::string& path, std::vector<TMenuBarList>& lists);

// The same readers over the bytes of a file; folder is the folder the file lies in.
void ParseCommandDefinitions(const std::string& bytes, const std::string& folder,
                             const CommandFileContext& context, std::vector<TCommandList>& lists);
void ParseToolBarDefinitions(const std::string& bytes, const std::vector<std::string>& suppressed,
                             std::vector<TToolBarList>& lists);
void ParseMenuDefinitions(const std::string& bytes, std::vector<TMenuBarList>& lists);
