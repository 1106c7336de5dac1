#pragma once

// Numbers as the dialogs show them: fixed-point with a given count of decimals ("%1.Nf").

#include <string>

std::string FixedText(double value, int decimals);
