#include "mware/contora_engine.h"

#include "platform/folders.h"
#include "platform/shared_library.h"

#include <memory>
#include <mutex>
#include <sys/stat.h>

namespace mware {

namespace {

bool file_exists(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

template <typename F>
bool resolve(const platform::SharedLibrary& library, const char* name, F& function,
             std::string& error) {
    function = reinterpret_cast<F>(library.Symbol(name));
    if (!function)
        error = library.Path() + " lacks the function " + name;
    return function != nullptr;
}

bool resolve_all(const platform::SharedLibrary& library, ContoraEngineApi& api,
                 std::string& error) {
    return resolve(library, "plexam_init", api.init, error) &&
           resolve(library, "plexam_terminate", api.terminate, error) &&
           resolve(library, "plexam_version", api.version, error) &&
           resolve(library, "plexam_load_gerber", api.load_gerber, error) &&
           resolve(library, "plexam_save_gerber", api.save_gerber, error) &&
           resolve(library, "plexam_format_init", api.format_init, error) &&
           resolve(library, "plexam_outline_exec", api.outline_exec, error) &&
           resolve(library, "plexam_outline_init", api.outline_init, error) &&
           resolve(library, "plexam_offset_init", api.offset_init, error) &&
           resolve(library, "plexam_layer_search", api.layer_search, error) &&
           resolve(library, "plexam_layer_delete", api.layer_delete, error) &&
           resolve(library, "plexam_error_term", api.error_term, error) &&
           resolve(library, "plexam_signal_init", api.signal_init, error) &&
           resolve(library, "plexam_signal_progress_get", api.signal_progress_get, error);
}

struct LoadedEngine {
    std::unique_ptr<platform::SharedLibrary> library;
    ContoraEngineApi api{};
    std::string error;
};

LoadedEngine load_engine() {
    LoadedEngine loaded;
    for (const std::string& folder : contora_engine_folders()) {
        if (!file_exists(platform::join_path(folder, kContoraEngineFile)))
            continue;
        loaded.library = platform::SharedLibrary::Open(folder, kContoraEngineFile, loaded.error);
        if (!loaded.library)
            return loaded;
        if (!resolve_all(*loaded.library, loaded.api, loaded.error))
            loaded.library.reset();
        return loaded;
    }
    loaded.error =
        std::string("The engine library ") + kContoraEngineFile + " is not installed (looked in";
    for (const std::string& folder : contora_engine_folders())
        loaded.error += " " + folder;
    loaded.error += ")";
    return loaded;
}

} // namespace

std::vector<std::string> contora_engine_folders() {
    std::vector<std::string> folders{platform::library_folder()};
#ifdef QX_ENGINE_BUILD_DIR
    folders.emplace_back(QX_ENGINE_BUILD_DIR);
#endif
    return folders;
}

const ContoraEngineApi* contora_engine(std::string& error) {
    static std::once_flag once;
    static LoadedEngine engine;
    std::call_once(once, [] { engine = load_engine(); });
    error = engine.error;
    return engine.library ? &engine.api : nullptr;
}

} // namespace mware
