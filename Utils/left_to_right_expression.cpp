#include "Utils/left_to_right_expression.h"

#include <cctype>
#include <cmath>

#include "platform/sysutils.h"

namespace cutils {

namespace {

bool is_digit(char c) {
    return std::isdigit(static_cast<unsigned char>(c)) != 0;
}

// Reads the number (with its own sign) that starts at `at`: the characters up to the next
// operator, a sign right after an exponent's "e" belonging to the number; the text must then
// be wholly a decimal number. False when none starts there.
bool read_number(const std::string& text, std::size_t& at, double& out) {
    std::size_t end = at;
    if (end < text.size() && (text[end] == '+' || text[end] == '-'))
        ++end;
    while (end < text.size()) {
        const char c = text[end];
        const bool exponent_sign =
            (c == '+' || c == '-') && end > at && (text[end - 1] == 'e' || text[end - 1] == 'E');
        if (!is_digit(c) && c != '.' && c != 'e' && c != 'E' && !exponent_sign)
            break;
        ++end;
    }
    if (end == at || !TryStrToFloat(text.substr(at, end - at), out))
        return false;
    at = end;
    return true;
}

double apply(char op, double left, double right) {
    switch (op) {
    case '+':
        return left + right;
    case '-':
        return left - right;
    case '*':
        return left * right;
    default:
        return left / right;
    }
}

} // namespace

bool EvaluateExpression(const std::string& text, double& value) {
    std::size_t at = 0;
    double result = 0;
    if (!read_number(text, at, result))
        return false;
    while (at < text.size()) {
        const char op = text[at];
        if (op != '+' && op != '-' && op != '*' && op != '/')
            return false;
        ++at;
        double operand = 0;
        if (!read_number(text, at, operand))
            return false;
        result = apply(op, result, operand);
    }
    if (!std::isfinite(result))
        return false;
    value = result;
    return true;
}

} // namespace cutils
