#include "app/command_texts.h"

#include "app/main_window.h"
#include "platform/user_services.h"

#include <QLineEdit>

int CommandTexts::Show(int number, unsigned style) const {
    if (form_.Messages)
        return form_.Messages->ShowMessage(number, style);
    return platform::user_services().message_box("Message " + std::to_string(number), "QX Path",
                                                 style);
}

std::string CommandTexts::Text(int number) const {
    return form_.Messages ? form_.Messages->GetMessage(number) : std::to_string(number);
}

std::string CommandTexts::Caption(const std::string& key) const {
    return form_.VariableList1->GetValue(key);
}

std::string FieldText(const QLineEdit* edit) {
    return edit->text().trimmed().toStdString();
}

QString QtText(const std::string& text) {
    return QString::fromUtf8(text.c_str());
}
