#include "camera_link/dialogs/dialog_texts.h"

#include "Utils/public_messages.h"

namespace camera_link {

std::string message_text(int number) {
    const mware::TPublicMessages* messages = mware::public_messages();
    return messages ? messages->GetMessage(number) : std::string();
}

} // namespace camera_link
