#include "app/mode_setup.h"

#include "Utils/message_format.h"
#include "Utils/public_messages.h"
#include "app/definition_files.h"
#include "app/plugin_presence.h"
#include "platform/folders.h"
#include "platform/user_services.h"
#include "platform/vcl/action.h"

int ModeSetup::LoadAuxialDefinitions(const std::string& command_file,
                                     const std::string& toolbar_file,
                                     const std::string& menu_file) {
    const std::string& install_folder = window_->InstallFolder();
    const bool japanese = window_->JapaneseUi();
    const std::string folder = platform::join_path(install_folder, japanese ? "JPN" : "ENG");
    const auto path = [&folder](const std::string& name) {
        return name.empty() ? std::string() : platform::join_path(folder, name);
    };
    PluginFolder = platform::plugin_folder();
    CommandFileContext context;
    context.plugin_folder = PluginFolder;
    context.load_module = [this, japanese](const std::string& file_name) {
        std::string error;
        // A plug-in that is not installed is no fault: its commands tell when they are run.
        if (PluginFileNotInstalled(PluginFolder, file_name))
            return std::unique_ptr<PluginModule>();
        auto module = PluginModule::Load(PluginFolder, file_name, error, japanese);
        if (!module)
            platform::user_services().show_message(
                (japanese ? "プラグインを読み込めません。そのコマンドは使えません。\n"
                          : "A plug-in could not be loaded; its commands are not available.\n") +
                    error,
                ProductName, platform::MessageStyle::Warning);
        return module;
    };
    ReadCommandDefinitionFile(path(command_file), context, CommandLists);
    ReadToolBarDefinitionFile(path(toolbar_file), SuppressedCommandNames, ToolBarLists);
    ReadMenuDefinitionFile(path(menu_file), MenuBarLists);
    return 0;
}

namespace {

constexpr int message_plugin_missing = 1098;

} // namespace

// Message 1098 with the plug-in's path and the command's caption.
void ModeSetup::ShowNotInstalledMessage(const TCommandList& list, const TCommandParams& command) {
    mware::TPublicMessages* messages = window_->Messages();
    const std::string text =
        messages ? messages->GetMessage(message_plugin_missing)
                 : std::string("The plug-in %s is not installed; the command \"%s\" is not "
                               "available.");
    const std::string caption = command.Action ? command.Action->Caption : command.Caption;
    platform::user_services().message_box(
        mware::FormatMessageText(text, {list.ModulePath, caption}), ProductName,
        platform::MB_OK | platform::MB_ICONWARNING);
}

void ModeSetup::ActionForAuxialDllFunctionExecute(TObject*) {
    TAction* const action = window_->CurrentAction();
    if (!action)
        return;
    for (TCommandList& list : CommandLists) {
        for (const TCommandParams& command : list.Commands) {
            if (command.ActionName != action->Name())
                continue;
            action->Checked = true;
            const TAuxialDllFunction entry = list.Module ? list.Module->Entry() : nullptr;
            if (entry) {
                CurrentCaptionDefFile = list.CaptionDefPath;
                // The running mark is cleared however the plug-in returns.
                struct Uncheck {
                    TAction* action;
                    ~Uncheck() { action->Checked = false; }
                } uncheck{action};
                entry(command.Number, command.Param);
            } else {
                action->Checked = false;
                if (PluginNotInstalled(PluginFolder, list))
                    ShowNotInstalledMessage(list, command);
            }
            // Action names are unique, so this was the one command; the lists may not be
            // walked on after the call, which may have changed the mode.
            return;
        }
    }
}
