#include "app/commands/figures/text_command.h"

#include <algorithm>
#include "app/command_scopes.h"
#include "app/view_interaction.h"
#include "mware/display_units.h"
#include "mware/program_ini.h"
#include "mware/text_object.h"
#include "platform/dialogs/dialogs.h"
#include "platform/sysutils.h"
#include "platform/vcl/control.h"

namespace {

constexpr double kInitialCharacterSize = 3.0;

// A character size of the settings; the initial size for a missing key, a word or a value not
// above 0.
double stored_size(const char* key) {
    double value = kInitialCharacterSize;
    mware::GetIniValueDouble("SystemDefine", key, value);
    return value > 0 ? value : kInitialCharacterSize;
}

// The index of the current font in the font list; -1 when it is not there or has no name.
int current_font_index(const ProgramSettings& settings) {
    const auto& names = settings.FontNames;
    const auto found = std::find(names.begin(), names.end(), settings.CurrentFontName);
    if (settings.CurrentFontName.empty() || found == names.end())
        return -1;
    return static_cast<int>(found - names.begin());
}

} // namespace

bool TextCommand::AskText(mware::TTextObject& text) {
    const CommandContext& context = frame_.Context();
    TextDialogScope dialog(context.user.Window().Handle());
    if (!dialogs::LoadLabelAddTextDialog(context.user.CaptionFile()))
        context.user.ShowTableMessage(1067);
    const TPoint at = context.view.Box().ClientToScreen(frame_.Interaction().pointerPixel);
    dialogs::SetLocationAddTextDialog(at.X, at.Y);
    const int metric = frame_.Editing().DisplayUnitIndex();
    text.height = stored_size("CURRENT_FONT_HEIGHT");
    text.width = stored_size("CURRENT_FONT_WIDTH");
    const std::string height = mware::format_display_length(text.height, metric, 4);
    const std::string width = mware::format_display_length(text.width, metric, 4);
    dialogs::SetAddTextDialogEdit(height, width, "0", "");
    if (dialogs::ShowModalAddTextDialog() != 1)
        return false;
    std::string new_height, new_width, angle;
    dialogs::GetAddTextDialogEdit(new_height, new_width, angle, text.text);
    // An untouched size keeps its stored value exactly.
    if (!mware::take_display_length(height, new_height, metric, text.height))
        StrToFloat(new_height);
    if (!mware::take_display_length(width, new_width, metric, text.width))
        StrToFloat(new_width);
    text.angle = angle.empty() ? 0 : StrToFloat(angle);
    bool option = false;
    dialogs::GetAddTextDialogCheckBox(option);
    text.flags = option ? 1 : 0;
    return !text.text.empty();
}

bool TextCommand::PlaceText(int font) {
    Usrvcl::point2 p;
    const FigurePick pick = frame_.PickFigurePoint(2037, "1", true, p);
    if (pick != FigurePick::Picked)
        return pick == FigurePick::Cancelled;
    mware::TTextObject text;
    text.x = text.align_x = p.x();
    text.y = text.align_y = p.y();
    text.style = font;
    try {
        if (AskText(text)) {
            frame_.Services().DeleteCrossPointsByLabel("1");
            frame_.AddFigureStep(
                [&] { frame_.Database().AddTextObject(frame_.Board(), frame_.Layer(), text); });
            mware::WriteIniValue("SystemDefine", "CURRENT_FONT_HEIGHT", FloatToStr(text.height));
            mware::WriteIniValue("SystemDefine", "CURRENT_FONT_WIDTH", FloatToStr(text.width));
        }
    } catch (...) {
        frame_.Editing().DeleteAllCrossPoints();
        throw;
    }
    frame_.Editing().DeleteAllCrossPoints();
    return true;
}

void TextCommand::AddStringExecute() {
    const int font = current_font_index(frame_.Context().settings);
    if (font < 0) {
        frame_.Context().user.ShowTableMessage(1041);
        frame_.Action("AddString").Checked = false;
        return;
    }
    frame_.RunFigureCommand("AddString", &frame_.Services().EntryFlag(FigureEntry::Point),
                            [this, font] { return PlaceText(font); });
}
