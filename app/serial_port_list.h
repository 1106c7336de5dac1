#pragma once

// The serial ports a machine line can name: the stable names udev gives under
// /dev/serial/by-id (the same name whichever USB socket the controller is plugged into), or,
// where there are none, the USB serial adapters' /dev/ttyUSB* and /dev/ttyACM*. Sorted by
// name; the device folder is a parameter so that tests can lay out their own.

#include <string>
#include <vector>

std::vector<std::string> ListSerialPorts(const std::string& device_folder = "/dev");
