#pragma once

// The header this program writes into its document files: the program's identifier and the
// date for a document saved through the save dialog or as a backup, the user's three
// description texts, and always the version text of the build.

#include <array>
#include <string>

#include "mware/cad_file_header.h"

// The identifier of documents written by this program.
inline constexpr const char* kDocumentIdentifier = "Veltris Lumora 1.0";

// "Version " + the build's file version + ":" + its comments.
std::string DocumentVersionText();

// A header with the version text; stamped adds the identifier and today's date.
mware::TCadFileHeader MakeDocumentHeader(bool stamped,
                                         const std::array<std::string, 3>& descriptions = {});

// The folder of the target exists and takes new files (checked before any dialog asks more).
bool DocumentFolderTakesFiles(const std::string& target);

// The message of a document load's failure: 1052 another version, 1054 a damaged header,
// 1010 a read error.
int DocumentLoadFailureMessage(int result);
