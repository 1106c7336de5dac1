/*
 * Passes the commands' questions and notices for the user on to the main window, keeping no state
 * but the window reference and the optional OnOpenUrl. The message table may be absent, and
 * MessageOf then gives an empty text.
 */
#include "app/main_window_command_user.h"

#include <QDesktopServices>
#include <QUrl>

#include "app/main_window.h"
#include "platform/user_services.h"

std::string MainWindowCommandUser::MessageOf(int number) const {
    return form_.Messages ? form_.Messages->GetMessage(number) : std::string();
}

void MainWindowCommandUser::ShowTableMessage(int number) {
    form_.ShowTableMessage(number);
}

int MainWindowCommandUser::AskTableMessage(int number, unsigned style) {
    // Without a message table nothing is asked and the answer is Cancel.
    return form_.Messages ? form_.Messages->ShowMessage(number, style) : platform::IDCANCEL;
}

std::string MainWindowCommandUser::CaptionText(const std::string& key,
                                               const std::string& fallback) const {
    return form_.CaptionText(key, fallback);
}

const std::string& MainWindowCommandUser::CaptionFile() const {
    return form_.CaptionFileName;
}

const std::string& MainWindowCommandUser::MachineCaptionFile() const {
    return form_.CamCaptionFileName;
}

TOpenDialog& MainWindowCommandUser::OpenFileDialog() {
    // The dialogs are made in TForm1::CreateDocumentFileMenu, which must have run before a command
    // asks for one.
    return *form_.OpenDialog1;
}

TSaveDialog& MainWindowCommandUser::SaveFileDialog() {
    return *form_.SaveDialog1;
}

TForm& MainWindowCommandUser::Window() {
    return form_;
}

bool MainWindowCommandUser::OpenUrl(const std::string& url) {
    return OnOpenUrl ? OnOpenUrl(url)
                     : QDesktopServices::openUrl(QUrl(QString::fromStdString(url)));
}
