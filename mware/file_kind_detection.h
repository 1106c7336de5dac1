#pragma once

// The kind of a file that the user opens from the recent-file list or drops on the main window.
// The extension is trusted only for the program's own documents (".vlt", ".pvlt") and TRACE/PAD
// boards (".pcb"), and only when their headers hold; every other file is judged by its content
// (Utils/file_content_kind.h), whatever its name.
//
// With the settings key AUTODETERMINE_DEBUG of section Study set, every step is traced in
// "qxpath_autodetermine.log" in the shared data folder, one detection at a time.

#include "Utils/file_content_kind.h"

#include <string>

namespace mware {

// The kind code (cutils::TFileKind) of the file. `read_text` receives every byte the content
// reader read; it stays empty when the file is missing or cannot be read (both unknown), or when
// the extension and header decided.
cutils::TFileKind AutoDetermineFileKind(const std::string& path, std::string& read_text);

// A document header whose first number field (the header size) is at least 1024.
bool IsDocumentFile(const std::string& path);
// The 32-byte TRACE/PAD header: the name "TRACE/PAD Ver1.0" and the format number 1.
bool IsTracePadPcbFile(const std::string& path);

// The debug log: its file, removed before each detection and appended to entry by entry (each
// entry is on disk at once), when the settings ask for it.
std::string AutoDetermineLogPath();
void ClearAutoDetermineLog();
void WriteAutoDetermineLog(const std::string& text);
// The log as a detection trace for the steps that write into it; null while logging is off.
cutils::TDetectionLog* AutoDetermineLog();

} // namespace mware
