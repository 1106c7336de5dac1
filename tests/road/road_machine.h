#pragma once

// The machine of a road: the installed qxpath-machine-sim started by the test as its own
// process on a pseudo-terminal, a machine line's link pointed at that terminal as at a serial
// port ("PCNATIV.SYS", section Link, Port), and what the machine received read back from its
// log. The machine can be killed (a machine switched off or unplugged) and started again; the
// line names it by a link of its own that follows it to each new terminal, as the system's
// link by the device's serial number follows a machine plugged in again.

#include <QProcess>

#include <memory>
#include <string>
#include <vector>

#include "machine_track.h"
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
    // The link to the terminal that a machine line names as its port.
    const std::string& Port() const { return port_; }
    const std::string& LogFile() const { return log_; }

    // The command lines the machine received, in order, without their time stamps.
    std::vector<std::string> Received() const;
    // Its accounts ("# cut ... mm, rapid ... mm, ... s"), one for each connection.
    std::vector<std::string> Accounts() const;
    // The seconds of an account line; -1 when the line is none.
    static double Seconds(const std::string& account);
    // What the head did, replayed from the commands received (with the travel given by the
    // options, else without one).
    MachineTrack Track() const;

    // The machine goes away at once, as when it is switched off.
    void Kill();
    // Ends it as its user would (the account is written), then starts it again on a new
    // terminal; false with a failure when it does not come back.
    bool Restart();
    // The same with other options from now on (a machine mended, or another fault).
    bool RestartWith(std::vector<std::string> options);

    // Points the machine line folder's link at the machine's port (other keys of the file
    // kept).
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
    std::string port_;
};

// Sets one key of an ini file's section, keeping everything else (the file is made when
// missing); the programs' own settings files are plain ini text.
void SetIniValue(const std::string& file, const std::string& section, const std::string& key,
                 const std::string& value);
// The value of one key of an ini file's section; empty when the file, section or key is missing.
std::string IniValue(const std::string& file, const std::string& section, const std::string& key);

} // namespace road
