// Text placement: a text at each picked point of the current layer, its height, width, angle
// and text typed in the text dialog of the dialog library. The last height and width used are
// kept in the program settings.

#include "app/figure_commands.h"

#include <algorithm>
#include <cstdio>

#include "app/command_scopes.h"
#include "app/main_window.h"
#include "app/view_interaction.h"
#include "mware/display_units.h"
#include "mware/program_ini.h"
#include "platform/dialogs/dialogs.h"
#include "platform/sysutils.h"

namespace {

constexpr double kInitialCharacterSize = 3.0;

// A character size of the settings; the initial size for a missing key, a word or a value not
// above 0.
double stored_size(const char* key) {
    double value = kInitialCharacterSize;
    mware::GetIniValueDouble("SystemDefine", key, value);
    return value > 0 ? value : kInitialCharacterSize;
}

// A size as the dialog shows it: four decimals in the display unit.
std::string shown_size(double millimetres, int metric) {
    char text[64];
    std::snprintf(text, sizeof text, "%1.4f", millimetres / mware::display_unit_factor(metric));
    return text;
}

// The index of the current font in the font list; -1 when it is not there or has no name.
int current_font_index(const ProgramSettings& settings) {
    const auto& names = settings.FontNames;
    const auto found = std::find(names.begin(), names.end(), settings.CurrentFontName);
    if (settings.CurrentFontName.empty() || found == names.end())
        return -1;
    return static_cast<int>(found - names.begin());
}

// The dialog on the stored sizes; false on Cancel or an empty text. A size or angle text that
// is no number raises the conversion error.
bool ask_text(TForm1& form, mware::TTextObject& text) {
    TextDialogScope dialog(form.Handle());
    if (!dialogs::LoadLabelAddTextDialog(form.CaptionFileName))
        form.ShowTableMessage(1067);
    const TPoint at = form.PlotBox1->ClientToScreen(form.Interaction().pointerPixel);
    dialogs::SetLocationAddTextDialog(at.X, at.Y);
    const int metric = form.DisplayUnitIndex();
    text.height = stored_size("CURRENT_FONT_HEIGHT");
    text.width = stored_size("CURRENT_FONT_WIDTH");
    const std::string height = shown_size(text.height, metric);
    const std::string width = shown_size(text.width, metric);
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

// One text: the point, the dialog, the text added in one undo step and its sizes kept. False
// when the command is to end.
bool place_text(TForm1& form, int font) {
    Usrvcl::point2 p;
    const TForm1::FigurePick pick = form.PickFigurePoint(2037, "1", true, p);
    if (pick != TForm1::FigurePick::Picked)
        return pick == TForm1::FigurePick::Cancelled;
    mware::TTextObject text;
    text.x = text.align_x = p.x();
    text.y = text.align_y = p.y();
    text.style = font;
    try {
        if (ask_text(form, text)) {
            form.DeleteCrossPointsByLabel("1");
            form.AddFigureStep([&] {
                form.CadBasis.AddTextObject(form.currentBoardHandle, form.currentLayerHandle, text,
                                            form.PropCad);
            });
            mware::WriteIniValue("SystemDefine", "CURRENT_FONT_HEIGHT", FloatToStr(text.height));
            mware::WriteIniValue("SystemDefine", "CURRENT_FONT_WIDTH", FloatToStr(text.width));
        }
    } catch (...) {
        form.DeleteAllCrossPoints();
        throw;
    }
    form.DeleteAllCrossPoints();
    return true;
}

} // namespace

void PlaceTexts(TForm1& form, TAction& action) {
    const int font = current_font_index(form.Settings);
    if (font < 0) {
        form.ShowTableMessage(1041);
        action.Checked = false;
        return;
    }
    form.RunFigureCommand(action, &form.pointEntryActive,
                          [&form, font] { return place_text(form, font); });
}
