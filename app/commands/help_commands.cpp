#include "app/commands/help_commands.h"

#include <QLabel>
#include <QUrl>

#include "Usrvcl/dialog_texts.h"
#include "app/about_box.h"
#include "app/process_log.h"
#include "app/version_strings.h"
#include "platform/file_io.h"
#include "platform/folders.h"
#include "platform/user_services.h"
#include "platform/vcl/control.h"

std::string HelpFileNameFor(const std::string& install_folder, bool japanese) {
    return platform::join_path(install_folder, japanese ? "qxpath.html" : "qxpath_en.html");
}

void HelpCommands::ShowHelp() {
    CommandUser& user = context_.user;
    if (!platform::file_exists(help_file_)) {
        user.ShowTableMessage(1029);
        platform::user_services().message_box(help_file_, "", platform::MB_OK);
        return;
    }
    const QUrl page = QUrl::fromLocalFile(QString::fromStdString(help_file_));
    if (!user.OpenUrl(page.toString().toStdString()))
        platform::user_services().show_message("No browser of the desktop opened the help page: " +
                                                   help_file_,
                                               "Error", platform::MessageStyle::Error);
}

void HelpCommands::ShowAbout() {
    CommandUser& user = context_.user;
    const VersionStrings strings = GetFileVersionStrings();
    const std::string version_line = AboutVersionLine(strings);
    TAboutBox box(user.Window().Handle());
    LoadDialogLanguage(box, "AboutBox", user.CaptionFile(), nullptr);
    box.QX->setText(QString::fromStdString(rectiform_ ? "Veltris Rectiform(TM)"
                                                      : strings[kVersionProductName]));
    box.Version->setText(QString::fromStdString(version_line));
    box.Company->setText(
        QString::fromStdString(user.CaptionText("AboutComponyName", strings[kVersionCompanyName])));
    if (strings[kVersionSpecialBuild] != "-")
        box.Label1->setText(QString::fromStdString(strings[kVersionSpecialBuild]));
    box.ShowModal();
    AppendProcessLog(version_line);
    AppendProcessLog(strings[kVersionComments]);
}
