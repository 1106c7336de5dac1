#include "Utils/empty_file_message.h"

#include "Utils/public_messages.h"

namespace cutils {

std::string EmptyFileMessage() {
    return mware::PublishedMessageOr(kEmptyFileMessage, "ファイルが空です");
}

} // namespace cutils
