#pragma once

// The settings of the document and its texts: the font, height and width of new texts, the
// list of font names, the view's system colours with the layer templates' default colours and
// the background picture, and every layer's type and colour in the layer list.

#include "app/commands/command_context.h"
#include "app/commands/command_registry.h"

class TAction;

class SettingsCommands : public Command {
public:
    // `japanese` is the window's language flag, which the first show may still change;
    // `rectiform` names the settings file of the program's kind.
    SettingsCommands(const CommandContext& context, const bool& japanese, bool rectiform)
        : context_(context), japanese_(japanese), rectiform_(rectiform) {}

    // Font, height and width of new texts ("CURRENT_FONT_HEIGHT", "CURRENT_FONT_WIDTH"); a
    // refused length shows its message and the dialog comes back with what was typed.
    void TextProperty();
    // The list of font names.
    void FontList();
    // The view's five system colours and the layer templates' default colours.
    void SystemColours();
    // Every layer's type and colour; the action stays checked while the dialog is open.
    void LayerList(TAction& action);

private:
    // Shown: a picture chosen in a file dialog (the old one stays when none is chosen or the
    // file is no picture, which is reported) and the scale from the form's pixel count and
    // length. Not shown: the picture is kept but not drawn.
    void TakeBackgroundPicture(bool shown, const std::string& pixels, const std::string& length);

    CommandContext context_;
    const bool& japanese_;
    bool rectiform_;
};
