#pragma once

// The text of the generic question's "do not ask again" check box, set in the user's language
// before the question is shown (dialogs.h creates and shows the question).

#include <string>

namespace dialogs {

void SetGenericAskDialogBoxCheckCaption(const std::string& caption);

} // namespace dialogs
