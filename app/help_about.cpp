// The help menu: the help page of the install folder in the desktop's browser, and the about
// box with the program's version strings.

#include <QDesktopServices>
#include <QUrl>

#include <QLabel>

#include "app/about_box.h"
#include "app/dialog_texts.h"
#include "app/main_window.h"
#include "app/process_log.h"
#include "app/version_strings.h"
#include "platform/file_io.h"
#include "platform/folders.h"
#include "platform/user_services.h"


std::string HelpFileNameFor(const std::string& install_folder, bool japanese) {
    return platform::join_path(install_folder, japanese ? "qxpath.html" : "qxpath_en.html");
}

void TForm1::CreateHelpMenu() {
    for (const char* name : {"HelpHelp", "HelpAbout"}) {
        auto* item = new TMenuItem(this);
        item->SetName(std::string("Menu") + name);
        item->SetAction(Action(name));
        MenuHelp->Add(item);
    }
}

void TForm1::HelpHelpExecute(TObject*) {
    if (!platform::file_exists(HelpFileName)) {
        if (Messages)
            Messages->ShowMessage(1029, platform::MB_OK);
        platform::user_services().message_box(HelpFileName, "", platform::MB_OK);
        return;
    }
    const QUrl page = QUrl::fromLocalFile(QString::fromStdString(HelpFileName));
    const bool opened =
        OnOpenUrl ? OnOpenUrl(page.toString().toStdString()) : QDesktopServices::openUrl(page);
    if (!opened)
        platform::user_services().show_message("No browser of the desktop opened the help page: " +
                                                   HelpFileName,
                                               "Error", platform::MessageStyle::Error);
}

void TForm1::HelpAboutExecute(TObject*) {
    const VersionStrings strings = GetFileVersionStrings();
    const std::string version_line = AboutVersionLine(strings);
    TAboutBox box(Handle());
    LoadDialogLanguage(box, "AboutBox", CaptionFileName, nullptr);
    box.QX->setText(QString::fromStdString(IsRectiform ? "Veltris Rectiform(TM)"
                                                       : strings[kVersionProductName]));
    box.Version->setText(QString::fromStdString(version_line));
    box.Company->setText(
        QString::fromStdString(CaptionText("AboutComponyName", strings[kVersionCompanyName])));
    if (strings[kVersionSpecialBuild] != "-")
        box.Label1->setText(QString::fromStdString(strings[kVersionSpecialBuild]));
    box.ShowModal();
    AppendProcessLog(version_line);
    AppendProcessLog(strings[kVersionComments]);
}
