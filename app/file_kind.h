#pragma once

// The load command of each kind of file the main window is asked to open (from the recent-file
// menu or a drop). The kind comes from the file itself: mware::AutoDetermineFileKind.

#include "Utils/file_content_kind.h"

#include <string>

using TFileKind = cutils::TFileKind;
using cutils::kFileKindBinary;
using cutils::kFileKindDocument;
using cutils::kFileKindDrill;
using cutils::kFileKindDxf;
using cutils::kFileKindEmpty;
using cutils::kFileKindGerber;
using cutils::kFileKindText;
using cutils::kFileKindTracePad;
using cutils::kFileKindUnknown;

// The name of the action that loads files of the kind; empty for the kinds no command loads.
std::string LoadActionForKind(TFileKind kind);

// The message for a file of no kind the program loads: "This file is unknow type", then what
// the detection read of it (its path when it read nothing), shortened to what a message box can
// show.
std::string UnknownFileMessage(const std::string& path, const std::string& read_text);
