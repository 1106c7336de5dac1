// The entry of Lumora: one instance per user under the name "qxpath.app" gives, with its
// process log, the main window and the message loop.

#include "app/application_name.h"
#include "app/program_shell.h"

int main(int argc, char** argv) {
    TProgramStart start;
    start.ApplicationName = [] {
        std::string name;
        ReadApplicationName(name);
        return name;
    };
    return RunProgram(argc, argv, start);
}
