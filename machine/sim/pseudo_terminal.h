#pragma once

// The pseudo-terminal a simulated controller serves: raw, its terminal side kept open too, so
// that the controller stays reachable after a program has closed it and opens it again.

#include <string>

namespace machine::sim {

// The controller's side (the master), or -1 with errno set; path and terminal give the
// terminal side's name and the descriptor kept open.
int OpenPseudoTerminal(std::string& path, int& terminal);

} // namespace machine::sim
