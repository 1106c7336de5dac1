#include "app/language_files.h"

#include "platform/file_io.h"
#include "platform/folders.h"
#include "platform/system_info.h"

LanguageFiles ChooseLanguageFiles(const std::string& install_folder, int primary_language) {
    const auto in_install = [&](const std::string& name) {
        return platform::join_path(install_folder, name);
    };
    LanguageFiles files;
    std::string caption = "qxpath_en.ini", cam = "qxpath_cam_en.ini", system = "ENG/Lumora.sys";
    if (primary_language == platform::LANG_JAPANESE) {
        files.japanese = true;
        files.caption_file = in_install("qxpath_jp.ini");
        files.cam_caption_file = in_install("qxpath_cam_jp.ini");
        files.system_file = in_install("JPN/Lumora.sys");
        return files; // no English stand-ins for Japanese
    }
    if (primary_language == platform::LANG_GERMAN) {
        caption = "qxpath_gr.ini", cam = "qxpath_cam_gr.ini", system = "GER/Lumora.sys";
    } else if (primary_language == platform::LANG_KOREAN) {
        caption = "qxpath_kr.ini", cam = "qxpath_cam_kr.ini", system = "KOR/Lumora.sys";
    }
    const auto or_english = [&](const std::string& name, const std::string& english) {
        return platform::file_readable(in_install(name)) ? in_install(name) : in_install(english);
    };
    files.caption_file = or_english(caption, "qxpath_en.ini");
    files.cam_caption_file = or_english(cam, "qxpath_cam_en.ini");
    files.system_file = or_english(system, "ENG/Lumora.sys");
    return files;
}
