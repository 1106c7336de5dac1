#pragma once

// The caption, machine-dialog caption and system files of the user's language.

#include <string>

// The language files of a primary language in an install folder, with the English ones in
// place of missing German or Korean files.
struct LanguageFiles {
    std::string caption_file;
    std::string cam_caption_file;
    std::string system_file;
    bool japanese = false;
};

LanguageFiles ChooseLanguageFiles(const std::string& install_folder, int primary_language);
