#include "app/plugin_module.h"

#include <dlfcn.h>

#include "platform/file_io.h"
#include "platform/folders.h"

bool IsPlainFileName(const std::string& name) {
    return !name.empty() && name != "." && name != ".." &&
           name.find_first_of("/\\") == std::string::npos;
}

PluginModule::~PluginModule() {
    dlclose(handle_);
}

std::unique_ptr<PluginModule> PluginModule::Load(const std::string& plugin_folder,
                                                 const std::string& file_name, std::string& error) {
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
