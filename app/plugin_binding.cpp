#include "app/definition_files.h"
#include "app/main_window.h"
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

void TForm1::ActionForAuxialDllFunctionExecute(TObject*) {
    TAction* const action = CurrentAction;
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
            }
            // Action names are unique, so this was the one command; the lists may not be
            // walked on after the call, which may have changed the mode.
            return;
        }
    }
}
