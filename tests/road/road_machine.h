#pragma once

// The machine of a road: the installed qxpath-machine-sim started by the test as its own
// process on a pseudo-terminal, a machine line's link pointed at that terminal as at a serial
// port ("PCNATIV.SYS", section Link, Port), and what the machine received read back from its
// log. The machine can be killed (a machine switched off or unplugged) and started again.

#include <QProcess>

#include <memory>
#include <string>
#include <vector>

#include "road_home.h"

namespace road {

class RoadMachine {
public:
    // Starts the simulated machine of the type, logging into the road's logs.
    RoadMachine(RoadHome& home, int type = 2, std::vector<std::string> options = {});
    ~RoadMachine();
    RoadMachine(const RoadMachine&) = delete;
    RoadMachine& operator=(const RoadMachine&) = delete;

    // The machine runs and its terminal is known; a failure is added when not.
    bool Started() const { return !pty_.empty(); }
    // The terminal the machine answers on.
    const std::string& Pty() const { return pty_; }
    const std::string& LogFile() const { return log_; }

    // The command lines the machine received, in order, without their time stamps.
    std::vector<std::string> Received() const;
    // Its accounts ("# cut ... mm, rapid ... mm, ... s"), one for each time it was ended.
    std::vector<std::string> Accounts() const;

    // The machine goes away at once, as when it is switched off.
    void Kill();
    // Ends it as its user would (the account is written), then starts it again on a new
    // terminal; false with a failure when it does not come back.
    bool Restart();

    // Points the machine line folder's link at the terminal (other keys of the file kept).
    void PointLine(const std::string& line_folder) const;

private:
    bool Launch();
    void Stop(bool kill);
    std::vector<std::string> LogLines(bool accounts) const;

    std::string log_;
    std::string errors_;
    int type_;
    std::vector<std::string> options_;
    std::unique_ptr<QProcess> process_;
    std::string pty_;
};

// Sets one key of an ini file's section, keeping everything else (the file is made when
// missing); the programs' own settings files are plain ini text.
void SetIniValue(const std::string& file, const std::string& section, const std::string& key,
                 const std::string& value);

} // namespace road
