#pragma once

// The texts of the engine bridge's messages, from the program's message table.

#include <string>

namespace mware {

// Message numbers of the bridge.
enum ContoraMessage {
    kContoraFileMissing = 5000,
    kContoraReaderError = 5001,
    kContoraPass1Failed = 5011,
    kContoraPass2Failed = 5012,
    kContoraPass3Failed = 5013,
    kContoraEngineMissing = 5014,
    kContoraLoadSaveFailed = 5015,
};

// The text of a message of the table the program published, or of the install folder's table
// for the user's language when none was published.
std::string ContoraMessageText(int number);

// Shows text in a box with the caption "Error" and an OK button.
void ContoraShowError(const std::string& text);

} // namespace mware
