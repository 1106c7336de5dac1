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

std::unique_ptr<PluginModule> PluginModule::Load(const std::string& install_folder,
                                                 const std::string& file_name, std::string& error) {
    if (install_folder.empty()) {
        error = "the install folder is not known";
        return nullptr;
    }
    if (!IsPlainFileName(file_name)) {
        error = "\"" + file_name + "\" is not the name of a file in the install folder";
        return nullptr;
    }
    const std::string path = platform::join_path(install_folder, file_name);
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
