// The text commands of the settings: the font, height and width of new texts in the text
// property dialog, and the list of font names in the font list dialog (both of the dialog
// library).

#include "app/commands/settings_commands.h"

#include "app/dialog_position.h"
#include "app/library_dialog_scope.h"
#include "app/typed_values.h"
#include "mware/display_units.h"
#include "mware/program_ini.h"
#include "platform/dialogs/dialogs.h"
#include "platform/sysutils.h"
#include "platform/vcl/control.h"

#include <string>
#include <vector>

namespace {

constexpr const char* kSection = "SystemDefine";
constexpr const char* kHeightKey = "CURRENT_FONT_HEIGHT";
constexpr const char* kWidthKey = "CURRENT_FONT_WIDTH";
constexpr const char* kStrokeFont = "(stroke_font)";
constexpr double kDefaultTextSize = 3.0;

// The stored size in millimetres when the key holds a number greater than 0, else 3.0.
double stored_text_size(const char* key) {
    std::string text;
    double value = 0;
    if (mware::GetIniValue(kSection, key, text) && TryStrToFloat(text, value) && value > 0)
        return value;
    return kDefaultTextSize;
}

} // namespace

void SettingsCommands::TextProperty() {
    ProgramSettings& settings = context_.settings;
    TLibraryDialogScope scope(dialogs::CreateDefineTextProperty, dialogs::DeleteDefineTextProperty,
                              context_.user.Window().Handle());
    dialogs::LoadLabelDefineTextProperty(context_.user.CaptionFile());
    dialogs::SetLocationDefineTextProperty(DialogLeftPosition, DialogTopPosition);
    int position = 0;
    for (const std::string& name : settings.FontNames) {
        if (name.empty())
            continue;
        dialogs::SetDefineTextPropertyCombobox(name);
        if (name == settings.CurrentFontName)
            dialogs::SetDefineTextPropertyComboboxIndex(position);
        ++position;
    }

    const int metric = context_.view.DisplayUnitIndex();
    const double factor = mware::display_unit_factor(metric);
    double height = stored_text_size(kHeightKey);
    double width = stored_text_size(kWidthKey);
    const std::string shown_height = FloatToStr(height / factor);
    const std::string shown_width = FloatToStr(width / factor);
    std::string typed_height = shown_height;
    std::string typed_width = shown_width;
    for (;;) {
        dialogs::SetDefineTextPropertyEdit(typed_height, typed_width);
        if (dialogs::ShowModalDefineTextProperty() == 0)
            return;
        dialogs::GetDefineTextPropertyEdit(typed_height, typed_width);
        double new_height = height;
        double new_width = width;
        if (TakePositiveLength(shown_height, typed_height, metric, new_height) &&
            TakePositiveLength(shown_width, typed_width, metric, new_width)) {
            height = new_height;
            width = new_width;
            break;
        }
    }
    const int chosen = dialogs::GetDefineTextPropertyComboBox(settings.CurrentFontName);
    if (chosen >= 0)
        context_.database.text_font_number = chosen;
    mware::WriteIniValue(kSection, kHeightKey, FloatToStr(height));
    mware::WriteIniValue(kSection, kWidthKey, FloatToStr(width));
}

void SettingsCommands::FontList() {
    ProgramSettings& settings = context_.settings;
    const std::string& caption_file = context_.user.CaptionFile();
    TLibraryDialogScope scope(dialogs::CreateDefineFontList, dialogs::DeleteDefineFontList,
                              context_.user.Window().Handle());
    dialogs::LoadLabelDefineFontList(caption_file);
    for (const std::string& name : settings.FontNames)
        dialogs::SetDefineFontListFontNames(name);
    dialogs::SetDefineFontListVariable(caption_file, settings.CurrentFontName, &japanese_,
                                       kStrokeFont);
    dialogs::SetLocationDefineFontList(DialogLeftPosition, DialogTopPosition);
    if (dialogs::ShowModalDefineFontList() != 1)
        return;
    const int count = dialogs::GetDefineFontListFontNamesSize();
    std::vector<std::string> names;
    for (int index = 0; index < count; ++index) {
        std::string name;
        dialogs::GetDefineFontListFontName(&index, name);
        names.push_back(name);
    }
    settings.FontNames = names;
    context_.database.text_fonts = names;
}
