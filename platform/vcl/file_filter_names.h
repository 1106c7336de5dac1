#pragma once

// The names of the file kinds in the file dialogs' filters ("PCB Files *.vlt"), which the
// commands give in English, in the user's language: a Japanese interface shows
// "PCBファイル *.vlt" and "すべてのファイル *.*".

#include <string>

namespace platform {

// The filter's label in the user's language: "<kind> Files <patterns>" (or "File", "files")
// with the kind translated where the suite knows it; a label of another form is kept.
std::string FilterLabelInUserLanguage(const std::string& label);

} // namespace platform
