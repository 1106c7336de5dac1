#pragma once

// A simulator of the installed tree (the simulated machine, the simulated GRBL controller)
// started by a road as its own process: the first line it prints is the pseudo-terminal it
// serves, which the road's machine line is pointed at.

#include <QProcess>
#include <QStringList>

#include <memory>
#include <string>

namespace road {

// Starts the installed program with the arguments, its errors appended to `errors`, and reads
// the terminal it names; null, with a failure added, when it does not start or names none.
std::unique_ptr<QProcess> StartSimulator(const std::string& program, const QStringList& arguments,
                                         const std::string& errors, std::string& pty);
// Ends it as its user would (or at once with `kill`, as a machine switched off), killing it
// when it does not end in time; nothing when it does not run.
void StopSimulator(QProcess* process, bool kill);
// Points the link at the terminal, a new link put in place of the old one at once: the port a
// line names follows its simulator to each new terminal.
void PointLinkAt(const std::string& link, const std::string& pty);

} // namespace road
