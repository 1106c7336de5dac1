#pragma once

// The open and save file dialogs: Execute shows the dialog modally with the start folder, the
// filter and the preset file name; true when the user chose a file, and FileName then holds
// its full path. The choosing goes through a function that tests replace, so that no window is
// needed to answer it.

#include <functional>
#include <string>
#include <vector>

#include "platform/vcl/component.h"

// What a file dialog asks: open or save, where it starts, what it lists and proposes.
struct TFileRequest {
    enum Kind { Open, Save } kind = Open;
    std::string title;
    std::string initial_dir;
    // Pairs of description and patterns separated by '|': "PCB Files *.vlt|*.vlt|All Files
    // *.*|*.*"; several patterns of one entry are separated by ';'.
    std::string filter;
    std::string file_name;
    // A save that names an existing file asks before replacing it.
    bool overwrite_prompt = false;
    // An open that takes several files; the answer holds their paths, each ended by a line
    // feed.
    bool multiple = false;
};

// Answers a request: true with the chosen path in path, false when the user cancelled.
using TFileChooser = std::function<bool(const TFileRequest& request, std::string& path)>;

// Installs a chooser (null restores the Qt file dialogs); returns the one it replaces.
TFileChooser SetFileChooser(TFileChooser chooser);

// The filter of a file dialog as Qt writes it: "PCB Files *.vlt (*.vlt);;All Files *.* (*)".
std::string QtFileFilter(const std::string& filter);

// Options of the open dialog.
enum TOpenOption : unsigned {
    ofAllowMultiSelect = 0x1, // several files may be chosen; Files lists them
};

class TOpenDialog : public TComponent {
public:
    explicit TOpenDialog(TComponent* owner) : TComponent(owner) {}

    std::string Title;
    std::string InitialDir;
    std::string Filter;
    std::string FileName; // the first chosen file
    unsigned Options = 0;
    // Every chosen file, in the order the user gave them.
    std::vector<std::string> Files;
    virtual bool Execute();

protected:
    bool Run(TFileRequest::Kind kind, bool overwrite_prompt);
};

class TSaveDialog : public TOpenDialog {
public:
    explicit TSaveDialog(TComponent* owner) : TOpenDialog(owner) {}

    // Asks before a chosen file that exists is replaced.
    bool OverwritePrompt = true;
    bool Execute() override;
};
