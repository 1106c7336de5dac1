#pragma once

// The meanings of GRBL 1.1's error and alarm codes, in English and Japanese: one table in
// code (grbl_code_texts.cpp), as the codes are the controller's and change with it, not with
// a user's files. The one-argument forms follow the user's language (LANG).

#include <string>

namespace grbl {

// "error:22 Feed rate has not yet been set or is undefined." and its Japanese; an unknown
// code keeps its number ("error:99 Unknown error.").
std::string ErrorText(int code, bool japanese);
std::string AlarmText(int code, bool japanese);
std::string ErrorText(int code);
std::string AlarmText(int code);

// Whether the user's language is Japanese.
bool UserSpeaksJapanese();

} // namespace grbl
