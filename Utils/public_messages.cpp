#include "Utils/public_messages.h"

#include "platform/file_io.h"
#include "platform/folders.h"
#include "platform/system_info.h"
#include "platform/user_services.h"

#include <unistd.h>

namespace mware {

namespace {

TPublicMessages* published_table = nullptr;

constexpr int kStatusPanel = 2;

} // namespace

TPublicMessages* public_messages() {
    return published_table;
}

void publish_messages(TPublicMessages* table) {
    published_table = table;
}

std::string PublishedMessageOr(int number, const std::string& fallback) {
    if (published_table)
        for (const TPublicMessages::TCadMessage& message : published_table->messages)
            if (message.number == number)
                return message.text;
    return fallback;
}

bool TPublicMessages::LoadForLanguage(const std::string& folder) {
    const bool japanese = platform::GetUserPrimaryLangID() == platform::LANG_JAPANESE;
    return LoadDefinitionFile(platform::join_path(folder, japanese ? kJapaneseFile : kEnglishFile));
}

bool TPublicMessages::LoadDefinitionFile(const std::string& path) {
    file_name = path;
    std::string contents;
    if (::access(path.c_str(), R_OK) != 0 || platform::directory_exists(path) ||
        !platform::read_file(path, contents)) {
        platform::user_services().message_box(
            path + "\nCannot load message definition file.\nAbort this porgram.", "",
            platform::MB_OK);
        return false;
    }
    messages = parse_message_definitions(contents);
    return true;
}

const TPublicMessages::TCadMessage* TPublicMessages::Find(int number, std::string& fallback) const {
    for (const TCadMessage& message : messages) {
        if (message.number == number)
            return &message;
        if (message.number == kFallbackNumber)
            fallback = message.text + std::to_string(number);
    }
    return nullptr;
}

int TPublicMessages::ShowMessage(int number, unsigned style) const {
    std::string fallback;
    if (const TCadMessage* message = Find(number, fallback))
        return platform::user_services().message_box(message->text, message->caption, style);
    platform::user_services().message_box(fallback, "", platform::MB_OK);
    return 0;
}

std::string TPublicMessages::GetMessage(int number) const {
    std::string fallback;
    const TCadMessage* message = Find(number, fallback);
    return message ? message->text : fallback;
}

void TPublicMessages::SetStatusText(const std::string& text) const {
    if (status_bar)
        status_bar->SetPanelText(kStatusPanel, text);
}

} // namespace mware
