#include "Usrvcl/dialog_texts.h"

#include "Usrvcl/dialog_captions.h"
#include "platform/file_io.h"
#include "platform/ini_file.h"
#include "platform/sysutils.h"

TDialogTexts::TDialogTexts(std::initializer_list<const char*> lines) {
    for (const char* line : lines)
        strings_.Add(line);
}

bool TDialogTexts::Load(const std::string& caption_file, const std::string& section) {
    try {
        const TMemIniFile ini(caption_file);
        TStrings loaded;
        loaded.SetCommaText(ini.ReadString(section, "VariableList1.Strings", ""));
        for (int i = 0; i < loaded.Count(); ++i) {
            const std::string& line = loaded[i];
            const std::size_t equals = line.find('=');
            if (equals != std::string::npos)
                strings_.SetValues(line.substr(0, equals), line.substr(equals + 1));
        }
        return true;
    } catch (const Exception&) {
        return false;
    }
}

bool LoadDialogLanguage(QWidget& dialog, const std::string& section,
                        const std::string& caption_file, TDialogTexts* texts) {
    if (caption_file.empty() || !platform::file_exists(caption_file))
        return false;
    LoadDialogCaptions(dialog, section, caption_file);
    return texts == nullptr || texts->Load(caption_file, section);
}
