// Command, tool-bar and menu definition files of the modes: the first byte of the input picks the
// reader, the rest is the file, read from its path as the program reads it at start-up. No
// plug-in module is ever loaded.

#include "app/definition_files.h"

#include "fuzz/fuzz_support.h"

namespace {

void read_commands(const std::string& path) {
    CommandFileContext context;
    context.plugin_folder = fuzz::work_folder();
    context.load_module = [](const std::string&) { return std::unique_ptr<PluginModule>(); };
    std::vector<TCommandList> lists;
    ReadCommandDefinitionFile(path, context, lists);
}

void read_tool_bars(const std::string& path) {
    std::vector<TToolBarList> lists;
    ReadToolBarDefinitionFile(path, {"EditUndo"}, lists);
}

void read_menus(const std::string& path) {
    std::vector<TMenuBarList> lists;
    ReadMenuDefinitionFile(path, lists);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0)
        return 0;
    const std::string path = fuzz::input_file(data + 1, size - 1, "input.def");
    switch (data[0] % 3) {
    case 0:
        read_commands(path);
        break;
    case 1:
        read_tool_bars(path);
        break;
    default:
        read_menus(path);
        break;
    }
    return 0;
}
