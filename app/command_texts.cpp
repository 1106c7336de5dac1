/*
 * Fetches messages from the table, or makes do with the bare number while the pointer is null, and
 * converts text between Qt controls and UTF-8 strings.
 */
#include "app/command_texts.h"

#include "Utils/public_messages.h"
#include "platform/user_services.h"

#include <QLineEdit>

int CommandTexts::Show(int number, unsigned style) const {
    if (messages_)
        return messages_->ShowMessage(number, style);
    // Without a table, number 1017 shows as "Message 1017", while Text gives just "1017".
    return platform::user_services().message_box("Message " + std::to_string(number), "QX Path",
                                                 style);
}

std::string CommandTexts::Text(int number) const {
    return messages_ ? messages_->GetMessage(number) : std::to_string(number);
}

std::string FieldText(const QLineEdit* edit) {
    return edit->text().trimmed().toStdString();
}

QString QtText(const std::string& text) {
    return QString::fromUtf8(text.c_str());
}
