#include "Utils/message_format.h"
#include "app/definition_files.h"
#include "app/main_window.h"
#include "app/plugin_presence.h"
#include "platform/folders.h"
#include "platform/user_services.h"

int TForm1::LoadAuxialDefinitions(const std::string& command_file, const std::string& toolbar_file,
                                  const std::string& menu_file) {
    const std::string folder = platform::join_path(InstallFolder, JapaneseUi ? "JPN" : "ENG");
    const auto path = [&folder](const std::string& name) {
        return name.empty() ? std::string() : platform::join_path(folder, name);
    };
    CommandFileContext context;
    context.install_folder = InstallFolder;
    context.load_module = [this](const std::string& file_name) {
        std::string error;
        // A plug-in that is not installed is no fault: its commands tell when they are run.
        if (PluginFileNotInstalled(InstallFolder, file_name))
            return std::unique_ptr<PluginModule>();
        auto module = PluginModule::Load(InstallFolder, file_name, error);
        if (!module)
            platform::user_services().show_message(
                (JapaneseUi ? "プラグインを読み込めません。そのコマンドは使えません。\n"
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

// Message 1098 with the plug-in's path and the command's caption.
void ShowNotInstalledMessage(const TForm1& form, const TCommandList& list,
                             const TCommandParams& command) {
    const std::string text =
        form.Messages ? form.Messages->GetMessage(message_plugin_missing)
                 : std::string("The plug-in %s is not installed; the command \"%s\" is not "
                               "available.");
    const std::string caption = command.Action ? command.Action->Caption : command.Caption;
    platform::user_services().message_box(
        mware::FormatMessageText(text, {list.ModulePath, caption}), form.ProductName,
        platform::MB_OK | platform::MB_ICONWARNING);
}

} // namespace

void TForm1::ActionForAuxialDllFunctionExecute(TObject*) {
    TAction* const action = Loop->CurrentAction;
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
                if (PluginNotInstalled(InstallFolder, list))
                    ShowNotInstalledMessage(*this, list, command);
            }
            // Action names are unique, so this was the one command; the lists may not be
            // walked on after the call, which may have changed the mode.
            return;
        }
    }
}
