#pragma once

// The class library's exceptions and number conversions that the suite's code relies on. Number
// texts always use a point as the decimal separator, whatever the user's locale.

#include <stdexcept>
#include <string>

// Base of the class library's exceptions: a message, readable through what().
class Exception : public std::runtime_error {
public:
    explicit Exception(const std::string& message) : std::runtime_error(message) {}
    std::string Message() const { return what(); }
};

// A text that is not a number of the asked kind.
class EConvertError : public Exception {
public:
    using Exception::Exception;
};

// A file that cannot be opened, read or written.
class EInOutError : public Exception {
public:
    using Exception::Exception;
};

// A floating-point fault or a degenerate geometric input.
class EMathError : public Exception {
public:
    using Exception::Exception;
};

class EZeroDivide : public EMathError {
public:
    using EMathError::EMathError;
};

class EInvalidOp : public EMathError {
public:
    using EMathError::EMathError;
};

class EOverflow : public EMathError {
public:
    using EMathError::EMathError;
};

// Text to double: optional blanks around a decimal or exponent number ("1.5", "-2e3", ".5").
// Raises EConvertError for anything else.
double StrToFloat(const std::string& text);
bool TryStrToFloat(const std::string& text, double& value);
double StrToFloatDef(const std::string& text, double fallback);

// Text to int: optional leading blanks, a sign, decimal digits, or hexadecimal after "$" or
// "0x". Raises EConvertError for anything else, values out of range included.
int StrToInt(const std::string& text);
bool TryStrToInt(const std::string& text, int& value);
int StrToIntDef(const std::string& text, int fallback);

// Double to text with at most 15 significant digits and no trailing zeros: "0.5", "1E20",
// "1.5E-10", "-3". Scientific form from 1E15 up and below 1E-5; "NAN", "INF", "-INF".
std::string FloatToStr(double value);

std::string IntToStr(long long value);

// Compares without regard to ASCII case, the rule of the class library's name lookups (ini
// sections and keys, component names, list names).
bool SameText(const std::string& a, const std::string& b);
