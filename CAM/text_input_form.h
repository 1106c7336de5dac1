#pragma once

// Tarsis's own text input form (TForm19): a caption, a label and a line of text, OK and
// Cancel. The answer of InputATextQuery can be given by a test without a window.

#include <functional>
#include <string>

namespace tarsis {

// True with the edited text when closed with OK, false (text unchanged) otherwise.
bool InputATextQuery(const std::string& caption, const std::string& label, std::string& text);

// Replaces the form by an answer function (null restores the form); returns the one replaced.
using TTextQuery =
    std::function<bool(const std::string& caption, const std::string& label, std::string& text)>;
TTextQuery SetTextQuery(TTextQuery query);

} // namespace tarsis
