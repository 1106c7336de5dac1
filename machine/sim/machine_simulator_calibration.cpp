// The simulated machine's part in the calibration program's work: its calibration table is
// the parameter memory, emptied by "IC" and written a line at a time by "IW <line>" (the line
// kept as sent, so a read gives back exactly what was written); the tool chuck clamps ("TB")
// and re-clamps ("TA").

#include "machine/sim/machine_simulator.h"

#include "machine/result_codes.h"

#include <cstdio>

namespace machine::sim {

bool TMachineSimulator::AnswerCalibration(const std::string& command, std::string& answer) {
    const std::string ok = "R" + std::to_string(kOk);
    if (command == "IC") {
        memory_.clear();
        memory_line_ = 0;
    } else if (command.rfind("IW ", 0) == 0)
        memory_.push_back(command.substr(3));
    else if (command != "TB" && command != "TA")
        return false;
    answer = ok;
    return true;
}

bool ReadMemoryFile(const std::string& path, std::vector<std::string>& lines) {
    std::FILE* file = std::fopen(path.c_str(), "r");
    if (!file)
        return false;
    std::string line;
    for (int c; (c = std::fgetc(file)) != EOF;) {
        if (c == '\n') {
            lines.push_back(line);
            line.clear();
        } else if (c != '\r')
            line += static_cast<char>(c);
    }
    if (!line.empty())
        lines.push_back(line);
    std::fclose(file);
    return true;
}

} // namespace machine::sim
