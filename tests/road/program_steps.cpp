#include "program_steps.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace road {

namespace fs = std::filesystem;

QString ModeMenuCaption(const Language& language) {
    return language.japanese ? "切り替え(P)" : "Mode(P)";
}

bool SwitchToCamQy(RoadProgram& program, const RoadHome& home, const RoadMachine& machine,
                   const Language& language, const QString& program_title) {
    machine.PointLine(home.SharedData() + "/qy");
    if (!program.Menu("Form1", {ModeMenuCaption(language), "CAM QY"}))
        return false;
    const QString title = program_title + "(CAM QY)";
    return program.WaitFor([&] { return program.TextOf("Form1", {}).startsWith(title); },
                           "the window's title begins with " + title.toStdString());
}

ProgramStart OculonOnPictures(const RoadHome& home, const Language& language) {
    fs::create_directories(home.WorkFile("frames"));
    fs::copy_file(std::string(QX_TEST_DATA_DIR) + "/../viewer/pictures/holes_050.jpg",
                  home.WorkFile("frames/a.jpg"), fs::copy_options::overwrite_existing);
    return {"oculon", {"--pictures", home.WorkFile("frames")}, language};
}

ProgramStart DrvsetupWithRefusedPassword(const RoadHome& home, const Language& language) {
    const std::string bin = home.Root() + "/bin";
    fs::create_directories(bin);
    {
        std::ofstream script(bin + "/pkexec");
        script << "#!/bin/sh\nexit 126\n";
    }
    fs::permissions(bin + "/pkexec", fs::perms::owner_all);
    const char* path = std::getenv("PATH");
    return {"drvsetup", {}, language, {{"PATH", bin + ":" + (path ? path : "/usr/bin:/bin")}}};
}

} // namespace road
