#pragma once

// The kind of a file the main window is asked to open (from the recent-file menu, a drop, the
// command line) and the command that opens each kind. The kind is decided by the file's
// extension; TRACE/PAD files are ".pcb".

#include <string>

enum TFileKind {
    kFileKindUnknown = 0,
    kFileKindDxf = 1,
    kFileKindGerber = 2,
    kFileKindDrill = 3,
    kFileKindDocument = 4, // ".vlt", ".pvlt"
    kFileKindTracePad = 5, // ".pcb"
};

// The kind of a file by its extension (letter case ignored); unknown when the extension names
// no kind. The file itself is not looked at.
TFileKind FileKindByExtension(const std::string& path);

// The name of the action that loads files of the kind; empty for an unknown kind.
std::string LoadActionForKind(TFileKind kind);
