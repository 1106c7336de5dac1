#pragma once

// The records of the command, tool-bar and menu definition files that a mode names: what the
// readers make of the files, and what the build of the mode's actions, tool bars and menus
// records in them so that the tear-down can remove exactly that again.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/plugin_module.h"

class TAction;
class TMenuItem;
class TToolBar;
class TToolButton;

// One command of a plug-in.
struct TCommandParams {
    std::int32_t Number = 0;
    // The second argument of the plug-in call; bit 0 asks for a drop-down tool button.
    std::int32_t Param = 0;
    std::int32_t Tag = 0; // the command's category 0 to 3, the action's tag
    std::int32_t Fourth = 0;
    std::string Bitmap;
    std::string HelpKeyword;
    std::string Caption;
    std::string ActionName; // unique within the main window
    TAction* Action = nullptr;
};

// One section of a command definition file: one plug-in module and its commands.
struct TCommandList {
    std::string ModulePath;
    std::string SectionName;
    std::string CaptionDefPath; // the plug-in's language text file
    std::unique_ptr<PluginModule> Module;
    std::vector<TCommandParams> Commands;
};

// One entry of a tool bar: "SEPARATOR", a plug-in section name or an action's name.
struct TToolButtonParams {
    std::string Name;
    // The command number of a plug-in entry, otherwise style flags (bit 0: drop-down).
    std::int32_t Number = 0;
    TToolButton* Button = nullptr;
};

// One section of a tool-bar definition file: one tool bar.
struct TToolBarList {
    std::string Name;
    // The tool bar the build created, or none when one of that name existed already.
    TToolBar* Created = nullptr;
    // Header fields 0 to 4: field 1 is the top, field 2 the left edge.
    std::array<std::int32_t, 5> Header{0, 0, 0, 16, 16};
    std::int32_t Reserved = 0;
    std::vector<TToolButtonParams> Buttons;
};

// One entry of a menu: kind "MENUITEM" or "MENUSUBITEM".
struct TMenuButtonParams {
    std::string Kind;
    std::string Caption;
    std::string ItemName; // the generated component name
    std::string Target;   // "SEPARATOR", "MENUSUBITEM", a plug-in section, an action or empty
    std::int32_t Number = 0;
    TMenuItem* Item = nullptr;
};

// One section of a menu definition file: one top-level menu.
struct TMenuBarList {
    std::string ComponentName;
    std::string Caption;
    // The top-level item the build created, or none when an item of that name existed.
    TMenuItem* Created = nullptr;
    std::int32_t Reserved = 0;
    std::vector<TMenuButtonParams> Entries;
};

// The definition file names of one auxiliary command section of a mode file.
struct TAuxialCommands {
    std::string CommandFile;
    std::string ToolBarFile;
    std::string MenuFile;
};
