#pragma once

// The pseudo-terminal a simulated controller serves, its terminal side in raw mode. A
// controller that keeps the terminal side open stays reachable after a program has closed it
// and opens it again; one that closes it sees each program's hang-up as the end of a
// connection.

#include <string>

namespace machine::sim {

// The controller's side (the master), or -1 with errno set; path and terminal give the
// terminal side's name and the descriptor kept open.
int OpenPseudoTerminal(std::string& path, int& terminal);

} // namespace machine::sim
