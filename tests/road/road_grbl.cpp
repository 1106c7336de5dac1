#include "road_grbl.h"

#include <gtest/gtest.h>

#include "lumora_road.h"
#include "road_program.h"
#include "road_simulator.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace road {

RoadGrblController::RoadGrblController(RoadHome& home, std::vector<std::string> options)
    : options_(std::move(options)), port_(home.Root() + "/grbl-port"),
      log_(home.Logs() + "/grbl-sim.log"), errors_(home.Logs() + "/grbl-sim-errors.log") {
    Launch();
}

RoadGrblController::~RoadGrblController() {
    StopSimulator(process_.get(), false);
}

bool RoadGrblController::Launch() {
    QStringList arguments{"--log", QString::fromStdString(log_)};
    for (const std::string& option : options_)
        arguments << QString::fromStdString(option);
    process_ = StartSimulator("qxpath-grbl-sim", arguments, errors_, pty_);
    if (!process_)
        return false;
    PointLinkAt(port_, pty_);
    return true;
}

void RoadGrblController::Kill() {
    StopSimulator(process_.get(), true);
    pty_.clear();
}

bool RoadGrblController::Restart() {
    StopSimulator(process_.get(), false);
    return Launch();
}

std::vector<GrblMove> RoadGrblController::Moves() const {
    std::vector<GrblMove> moves;
    std::ifstream log(log_);
    for (std::string line; std::getline(log, line);) {
        GrblMove move;
        std::istringstream words(line);
        words >> move.word;
        if (move.word.empty() || move.word[0] == '#')
            continue;
        // The axes' words, then the depths a log of levelled cuts adds after them.
        for (std::string axis; words >> axis;) {
            if (axis == "depth") {
                move.has_depth = static_cast<bool>(words >> move.least >> move.greatest);
                break;
            }
            char* end = nullptr;
            const double value = axis.size() > 1 ? std::strtod(axis.c_str() + 1, &end) : 0;
            if (!end || *end != '\0')
                continue;
            if (axis[0] == 'X')
                move.x = value;
            else if (axis[0] == 'Y')
                move.y = value;
            else if (axis[0] == 'Z')
                move.z = value;
        }
        moves.push_back(move);
    }
    return moves;
}

void OpenTheLineSettings(LumoraRoad& road) {
    RoadProgram& lumora = road.Program();
    ASSERT_TRUE(
        lumora.Menu(kLumoraWindow, {road.Captions().machining, road.Captions().line_settings}));
    ASSERT_TRUE(lumora.WaitForWindow(kLineSettingsWindow)) << lumora.Dump();
    EXPECT_EQ(lumora.TextOf(kLineSettingsWindow, Path("BaudBox")), "115200");
}

void TypeTheGrblPort(LumoraRoad& road, const std::string& pty) {
    RoadProgram& lumora = road.Program();
    ASSERT_TRUE(lumora.Type(kLineSettingsWindow, Path("PortBox"), QString::fromStdString(pty)));
    ASSERT_TRUE(lumora.Click(kLineSettingsWindow, Path("Button1")));
    ASSERT_TRUE(lumora.WaitWindowGone(kLineSettingsWindow)) << lumora.Dump();
}

std::string RoadGrblController::LogText() const {
    std::ifstream log(log_);
    std::ostringstream text;
    text << "the controller's log:\n" << log.rdbuf();
    return text.str();
}

} // namespace road
