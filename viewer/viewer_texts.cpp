#include "viewer/viewer_texts.h"

#include "Usrvcl/dialog_captions.h"
#include "platform/file_io.h"
#include "platform/folders.h"
#include "platform/system_info.h"
#include "platform/sysutils.h"

namespace oculon {

std::string ViewerTexts::DefaultPath() {
    const char* suffix =
        platform::GetUserPrimaryLangID() == platform::LANG_JAPANESE ? ".jp.ini" : ".en.ini";
    return platform::join_path(platform::install_folder(), std::string("oculon") + suffix);
}

ViewerTexts::ViewerTexts(const std::string& path) {
    if (!platform::file_readable(path))
        throw EInOutError("Cannot open file \"" + path + "\".");
    ini_ = std::make_unique<TMemIniFile>(path);
}

void ViewerTexts::Apply(QWidget& window, const std::string& section) const {
    LoadDialogCaptions(window, *ini_, section);
}

std::string ViewerTexts::Message(const std::string& section, const std::string& key,
                                 const std::string& builtIn) const {
    return ini_->ReadString(section, key, builtIn);
}

} // namespace oculon
