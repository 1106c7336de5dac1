#include "road_machine.h"

#include "road_simulator.h"

#include <gtest/gtest.h>

#include <QStringList>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace road {

RoadMachine::RoadMachine(RoadHome& home, int type, std::vector<std::string> options)
    : log_(home.Logs() + "/Simulator.log"), errors_(home.Logs() + "/simulator-errors.log"),
      type_(type), options_(std::move(options)), port_(home.Root() + "/machine-port") {
    Launch();
}

RoadMachine::~RoadMachine() {
    Stop(false);
}

bool RoadMachine::Launch() {
    QStringList arguments{"--type", QString::number(type_), "--log", QString::fromStdString(log_)};
    for (const std::string& option : options_)
        arguments << QString::fromStdString(option);
    process_ = StartSimulator("qxpath-machine-sim", arguments, errors_, pty_);
    if (!process_)
        return false;
    PointLinkAt(port_, pty_);
    return true;
}

void RoadMachine::Stop(bool kill) {
    StopSimulator(process_.get(), kill);
}

void RoadMachine::Kill() {
    Stop(true);
    pty_.clear();
}

bool RoadMachine::Restart() {
    Stop(false);
    return Launch();
}

bool RoadMachine::RestartWith(std::vector<std::string> options) {
    options_ = std::move(options);
    return Restart();
}

std::vector<std::string> RoadMachine::LogLines(bool accounts) const {
    std::vector<std::string> lines;
    std::ifstream log(log_);
    for (std::string line; std::getline(log, line);) {
        // Each line starts with its time stamp and a space.
        const std::string text = line.substr(line.find(' ') + 1);
        if ((text.rfind("# ", 0) == 0) == accounts)
            lines.push_back(text);
    }
    return lines;
}

std::vector<std::string> RoadMachine::Received() const {
    return LogLines(false);
}

std::vector<std::string> RoadMachine::Accounts() const {
    return LogLines(true);
}

double RoadMachine::Seconds(const std::string& account) {
    double cut = 0, rapid = 0, seconds = -1;
    return std::sscanf(account.c_str(), "# cut %lf mm, rapid %lf mm, %lf s", &cut, &rapid,
                       &seconds) == 3
               ? seconds
               : -1;
}

MachineTrack RoadMachine::Track() const {
    std::optional<StepTravel> travel;
    const auto option = std::find(options_.begin(), options_.end(), "--travel");
    StepTravel given;
    if (option != options_.end() && option + 1 != options_.end() &&
        std::sscanf((option + 1)->c_str(), "%lld,%lld", &given.x, &given.y) == 2)
        travel = given;
    return MachineTrack(Received(), travel);
}

void RoadMachine::PointLine(const std::string& line_folder) const {
    SetIniValue(line_folder + "/PCNATIV.SYS", "Link", "Port", port_);
}

std::string IniValue(const std::string& file, const std::string& section, const std::string& key) {
    std::ifstream in(file);
    const std::string heading = "[" + section + "]";
    bool inside = false;
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (!line.empty() && line.front() == '[')
            inside = line == heading;
        else if (inside && line.rfind(key + "=", 0) == 0)
            return line.substr(key.size() + 1);
    }
    return {};
}

void SetIniValue(const std::string& file, const std::string& section, const std::string& key,
                 const std::string& value) {
    std::vector<std::string> lines;
    {
        std::ifstream in(file);
        for (std::string line; std::getline(in, line);)
            lines.push_back(line);
    }
    const std::string heading = "[" + section + "]";
    auto in_section = lines.end();
    for (auto line = lines.begin(); line != lines.end(); ++line)
        if (*line == heading)
            in_section = line;
    if (in_section == lines.end()) {
        lines.push_back(heading);
        lines.push_back(key + "=" + value);
    } else {
        auto line = in_section + 1;
        for (; line != lines.end() && !(line->size() > 0 && line->front() == '['); ++line)
            if (line->rfind(key + "=", 0) == 0)
                break;
        if (line != lines.end() && line->rfind(key + "=", 0) == 0)
            *line = key + "=" + value;
        else
            lines.insert(line, key + "=" + value);
    }
    std::filesystem::create_directories(std::filesystem::path(file).parent_path());
    std::ofstream out(file, std::ios::trunc);
    for (const std::string& line : lines)
        out << line << "\n";
}

} // namespace road
