#pragma once

// A command plug-in: a shared library with one entry function that takes a command number and
// a parameter. Plug-ins are loaded only from the plug-in folder (platform::plugin_folder: the
// installed lib/<triplet>/qxpath/plugins), by a plain file name, so that neither the current folder nor a
// path written into a user's file decides what code runs.

#include <cstdint>
#include <memory>
#include <string>

#include "platform/file_trust.h"

// The entry every plug-in exports with C linkage.
using TAuxialDllFunction = void (*)(std::int32_t command, std::int32_t parameter);
// Its exported name.
inline constexpr const char* kAuxialEntryName = "AuxialDllFunctions";

// A name of a file directly in a folder: no folder part, not "." or "..".
bool IsPlainFileName(const std::string& name);

// Why the plug-in file is refused: the file, the place others can change and how.
std::string UntrustedPluginText(const std::string& path, const platform::FileTrust& trust,
                                bool japanese);

class PluginModule {
public:
    ~PluginModule();
    PluginModule(const PluginModule&) = delete;
    PluginModule& operator=(const PluginModule&) = delete;

    // Loads the file of that name from the plug-in folder, an absolute path. A name that is not
    // a plain file name (a folder part, ".."), a relative folder or a library that cannot be
    // loaded gives null and the reason in error; so does a file that other users could change,
    // or reach a folder on its way (platform::check_file_trust), told in Japanese or English.
    static std::unique_ptr<PluginModule> Load(const std::string& plugin_folder,
                                              const std::string& file_name, std::string& error,
                                              bool japanese = false);

    const std::string& Path() const { return path_; }
    // Looks the entry function up anew; null when the library does not export it.
    TAuxialDllFunction Entry() const;

private:
    PluginModule(std::string path, void* handle) : path_(std::move(path)), handle_(handle) {}

    std::string path_;
    void* handle_;
};
