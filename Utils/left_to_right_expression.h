#pragma once

// The arithmetic of the numeric bar's entries: numbers joined by + - * /, worked from left to
// right without precedence, as a pocket calculator does (2+3*4 gives 20).

#include <string>

namespace cutils {

// True with the value for a text of numbers joined by operators. A number may carry a sign of
// its own at the start of the text or right after an operator ("-5", "3*-2"), a decimal point
// and an exponent ("1e-3"). False, value untouched, for an empty text, an operator without an
// operand on either side, any other character, and a result that is not finite (a division by
// zero).
bool EvaluateExpression(const std::string& text, double& value);

} // namespace cutils
