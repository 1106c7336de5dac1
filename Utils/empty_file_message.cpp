#include "Utils/empty_file_message.h"

#include "Utils/public_messages.h"

namespace cutils {

std::string EmptyFileMessage() {
    if (const mware::TPublicMessages* table = mware::public_messages())
        for (const mware::TPublicMessages::TCadMessage& message : table->messages)
            if (message.number == kEmptyFileMessage)
                return message.text;
    return "ファイルが空です";
}

} // namespace cutils
