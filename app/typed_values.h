#pragma once

// Values the user typed into a settings dialog, taken back with a clear refusal: a text that is
// not the number the field needs shows the message with the text in it and gives false, so the
// command can offer the dialog again with everything the user typed.

#include <string>

// Message of a length or size that is not a number greater than 0 ("%s ...").
inline constexpr int kNotAPositiveNumber = 1095;
// Message of a count that is not an integer ("%s is not an integer.").
inline constexpr int kNotAnInteger = 1083;

// Shows message number with the text put in, an error icon and an OK button; always false.
bool RefuseTypedText(int number, const std::string& text);

// A length field: the stored millimetres while the text is the one shown, else the typed text
// in the display unit (metric: 0 inch, else millimetre). A text that is not a number greater
// than 0 is refused with its message, value untouched.
bool TakePositiveLength(const std::string& shown, const std::string& typed, int metric,
                        double& millimetres);

// An integer field; an empty text keeps value when empty_keeps is set. A text that is not an
// integer is refused with its message, value untouched.
bool TakeTypedInteger(const std::string& typed, bool empty_keeps, int& value);
