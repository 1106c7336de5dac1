#include "app/plugin_module.h"

#include <dlfcn.h>

#include "platform/file_io.h"
#include "platform/file_trust.h"
#include "platform/folders.h"

namespace {

std::string trust_problem_text(const platform::FileTrust& trust, bool japanese) {
    using Problem = platform::FileTrust::Problem;
    switch (trust.problem) {
    case Problem::OtherOwner:
        return japanese ? "ユーザー " + std::to_string(trust.owner) + " が所有しています"
                        : "owned by user " + std::to_string(trust.owner);
    case Problem::GroupWritable:
        return japanese ? "グループが書き込めます" : "writable by its group";
    case Problem::WorldWritable:
        return japanese ? "すべてのユーザーが書き込めます" : "writable by all users";
    case Problem::NotAFile:
        return japanese ? "通常のファイルではありません" : "not a regular file";
    case Problem::TooManyLinks:
        return japanese ? "シンボリックリンクが終わりません" : "its symbolic links do not end";
    case Problem::Unreadable:
    case Problem::None:
        break;
    }
    return japanese ? "確認できません" : "it cannot be looked at";
}

} // namespace

std::string UntrustedPluginText(const std::string& path, const platform::FileTrust& trust,
                                bool japanese) {
    const std::string why = trust_problem_text(trust, japanese);
    if (japanese)
        return path + ": このプラグインは読み込みません。" + trust.place +
               " を他のユーザーが変更できます (" + why +
               ")。プラグインは、そのファイルとそこに至るフォルダーを所有者と管理者だけが変更で"
               "きる場合に読み込みます。";
    return path + ": the plug-in is not loaded, since other users can change " + trust.place +
           " (" + why +
           "). A plug-in is loaded only when no one but the owner and the administrator can "
           "change it and the folders on the way to it.";
}

bool IsPlainFileName(const std::string& name) {
    return !name.empty() && name != "." && name != ".." &&
           name.find_first_of("/\\") == std::string::npos;
}

PluginModule::~PluginModule() {
    dlclose(handle_);
}

std::unique_ptr<PluginModule> PluginModule::Load(const std::string& plugin_folder,
                                                 const std::string& file_name, std::string& error,
                                                 bool japanese) {
    // A relative folder would be taken from the current folder, which must not decide what code
    // runs.
    if (plugin_folder.empty() || plugin_folder.front() != '/') {
        error = "the plug-in folder \"" + plugin_folder + "\" is not an absolute path";
        return nullptr;
    }
    if (!IsPlainFileName(file_name)) {
        error = "\"" + file_name + "\" is not the name of a file in the plug-in folder";
        return nullptr;
    }
    const std::string path = platform::join_path(plugin_folder, file_name);
    if (!platform::file_exists(path)) {
        error = path + " does not exist";
        return nullptr;
    }
    // Whoever can change the file, or a folder on the way to it, would choose the code that runs
    // in this program.
    if (const platform::FileTrust trust = platform::check_file_trust(path); !trust.trusted()) {
        error = UntrustedPluginText(path, trust, japanese);
        return nullptr;
    }
    dlerror();
    void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        const char* reason = dlerror();
        error = reason ? reason : path + " cannot be loaded";
        return nullptr;
    }
    std::unique_ptr<PluginModule> module(new PluginModule(path, handle));
    if (!module->Entry()) {
        error = path + " has no entry function " + kAuxialEntryName;
        return nullptr;
    }
    return module;
}

TAuxialDllFunction PluginModule::Entry() const {
    return reinterpret_cast<TAuxialDllFunction>(dlsym(handle_, kAuxialEntryName));
}
