#pragma once

// Reading one typed number of a dialog that moves the machine: a text that is no number
// shows message 40220 and focuses its box.

class QLineEdit;

namespace manual {

class TJogContext;

// The box's number in millimetres (typed in the display unit); false after the error box.
bool ReadNumberBox(QLineEdit* box, const TJogContext& context, double& mm);

} // namespace manual
