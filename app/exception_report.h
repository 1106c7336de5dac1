#pragma once

// The text that the command loop writes into the process log for a command that threw: the
// message and the type of the thrown object, with the throw point where one was recorded.

#include <exception>
#include <string>

// The report of the exception being handled; call it inside a catch block.
std::string CurrentExceptionReport();
// The readable name of the type of the exception being handled ("" when there is none).
std::string CurrentExceptionTypeName();
