#include "machine/sim/pseudo_terminal.h"

#include <fcntl.h>
#include <stdlib.h>
#include <termios.h>
#include <unistd.h>

namespace machine::sim {

int OpenPseudoTerminal(std::string& path, int& terminal) {
    const int master = ::posix_openpt(O_RDWR | O_NOCTTY);
    if (master < 0 || ::grantpt(master) != 0 || ::unlockpt(master) != 0)
        return -1;
    const char* name = ::ptsname(master);
    if (!name)
        return -1;
    path = name;
    terminal = ::open(name, O_RDWR | O_NOCTTY);
    termios tio{};
    if (terminal < 0 || ::tcgetattr(terminal, &tio) != 0)
        return -1;
    ::cfmakeraw(&tio);
    ::tcsetattr(terminal, TCSANOW, &tio);
    return master;
}

} // namespace machine::sim
