// The entry of Lumora: one instance per user under the name "qxpath.app" gives, with its
// process log, the main window and the message loop.

#include "app/application_name.h"
#include "app/program_shell.h"
#include "platform/command_line_help.h"

namespace {

const platform::ProgramHelp kLumoraHelp{
    "lumora",
    {"[FILE]", "[ファイル]"},
    {"Lumora, the CAD/CAM program of QX Path: edits board artwork and drives a small PCB "
     "prototyping machine.",
     "Lumora は QX Path の CAD/CAM プログラムです。基板のアートワークを編集し、小型の基板加工機を"
     "動かします。"},
    {},
    {"A document named on the command line (a .vlt file, or a renamed one whose content is a "
     "document) is opened; when Lumora runs already, the file is handed to it.\n"
     "QXPATH_COMMON_DOCUMENTS, QXPATH_INSTALL_DIR and QXPATH_PLUGIN_DIR name the shared data, "
     "install and plug-in folders in place of the defaults.",
     "コマンドラインで指定したドキュメント (.vlt ファイル、または内容がドキュメントである名前を"
     "変えたファイル) を開きます。Lumora がすでに動いているときは、そのファイルを渡します。\n"
     "QXPATH_COMMON_DOCUMENTS、QXPATH_INSTALL_DIR、QXPATH_PLUGIN_DIR は、共有データ、"
     "インストール、プラグインの各フォルダーを既定の場所の代わりに指定します。"}};

} // namespace

int main(int argc, char** argv) {
    if (const auto answered = platform::answer_help_or_version(argc, argv, kLumoraHelp))
        return *answered;
    TProgramStart start;
    start.ApplicationName = [] {
        std::string name;
        ReadApplicationName(name);
        return name;
    };
    return RunProgram(argc, argv, start);
}
