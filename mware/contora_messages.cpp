#include "mware/contora_messages.h"

#include "Utils/public_messages.h"
#include "platform/folders.h"
#include "platform/user_services.h"

namespace mware {

namespace {

const TPublicMessages& message_table() {
    if (const TPublicMessages* published = public_messages())
        return *published;
    static const TPublicMessages installed = [] {
        TPublicMessages table;
        table.LoadForLanguage(platform::install_folder());
        return table;
    }();
    return installed;
}

} // namespace

std::string ContoraMessageText(int number) {
    return message_table().GetMessage(number);
}

void ContoraShowError(const std::string& text) {
    platform::user_services().message_box(text, "Error", platform::MB_OK | platform::MB_ICONERROR);
}

} // namespace mware
