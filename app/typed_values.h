#pragma once

// Values the user typed into a settings dialog, taken back with a clear refusal: a text that is
// not the number the field needs shows the message with the text in it and gives false, so the
// command can offer the dialog again with everything the user typed.

#include <string>
#include <vector>

#include "Utils/message_format.h"

// Message of a length or size that is not a number greater than 0 ("%s ...").
inline constexpr int kNotAPositiveNumber = 1095;
// Message of a count that is not an integer ("%s is not an integer.").
inline constexpr int kNotAnInteger = 1083;

// Messages of the machine dialogs: a text that is not a number; an integer ("%s", "%d", "%d")
// and a real ("%s", "%.3f", "%.3f") outside its range, with the typed text and the bounds.
inline constexpr int kNotANumber = 40220;
inline constexpr int kIntegerOutOfRange = 40212;
inline constexpr int kRealOutOfRange = 40219;

// Shows message number with the text put in, an error icon and an OK button; always false.
bool RefuseTypedText(int number, const std::string& text);
// The same with the message's arguments, in a box captioned "Error".
bool RefuseTypedValue(int number, const std::vector<mware::TMessageArgument>& arguments);

// A length field within lower to upper millimetres: the stored millimetres while the text is
// the one shown, else the typed text in the display unit. A text that is not a number is
// refused with kNotANumber, a value outside the bounds with kRealOutOfRange and the bounds in
// the display unit; value untouched then.
bool TakeLengthInRange(const std::string& shown, const std::string& typed, int metric,
                       double lower, double upper, double& millimetres);
// An integer field within lower to upper: kNotANumber, kIntegerOutOfRange.
bool TakeIntegerInRange(const std::string& typed, int lower, int upper, int& value);

// A length field: the stored millimetres while the text is the one shown, else the typed text
// in the display unit (metric: 0 inch, else millimetre). A text that is not a number greater
// than 0 is refused with its message, value untouched.
bool TakePositiveLength(const std::string& shown, const std::string& typed, int metric,
                        double& millimetres);

// An integer field; an empty text keeps value when empty_keeps is set. A text that is not an
// integer is refused with its message, value untouched.
bool TakeTypedInteger(const std::string& typed, bool empty_keeps, int& value);
