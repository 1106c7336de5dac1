#include "platform/shared_library.h"

#include "platform/folders.h"

#include <dlfcn.h>

namespace platform {

namespace {

bool is_plain_file_name(const std::string& name) {
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos &&
           name.find('\\') == std::string::npos;
}

} // namespace

SharedLibrary::~SharedLibrary() {
    if (handle_)
        ::dlclose(handle_);
}

std::unique_ptr<SharedLibrary>
SharedLibrary::Open(const std::string& folder, const std::string& file_name, std::string& error) {
    if (!is_plain_file_name(file_name)) {
        error = "\"" + file_name + "\" is not a plain file name";
        return nullptr;
    }
    if (folder.empty() || folder[0] != '/') {
        error = "the library folder \"" + folder + "\" is not an absolute path";
        return nullptr;
    }
    // A path with a slash is opened as it stands; the dynamic linker searches nothing.
    const std::string path = join_path(folder, file_name);
    ::dlerror();
    void* handle = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        const char* reason = ::dlerror();
        error = reason ? reason : ("cannot load " + path);
        return nullptr;
    }
    return std::unique_ptr<SharedLibrary>(new SharedLibrary(path, handle));
}

void* SharedLibrary::Symbol(const char* name) const {
    return ::dlsym(handle_, name);
}

} // namespace platform
