#include "drvsetup/setup_form.h"

#include <QCloseEvent>
#include <QFont>
#include <QLabel>
#include <QPushButton>

#include "Usrvcl/dialog_captions.h"
#include "drvsetup/driver_installer.h"
#include "drvsetup/machine_access_rule.h"
#include "drvsetup/system_description.h"
#include "platform/file_io.h"
#include "platform/folders.h"
#include "platform/system_info.h"
#include "platform/user_services.h"
#include "platform/vcl/application.h"
#include "platform/vcl/exceptions.h"
#include "platform/vcl/tray_icon.h"

namespace {

constexpr const char* kFormSection = "Form1";

QPushButton* make_button(QWidget* form, const char* name, const char* caption, int left) {
    auto* button = new QPushButton(QString::fromUtf8(caption), form);
    button->setObjectName(name);
    button->setGeometry(left, 252, 90, 25);
    return button;
}

} // namespace

std::string LanguageFilePath(const std::string& base_folder) {
    const bool japanese = platform::GetUserPrimaryLangID() == platform::LANG_JAPANESE;
    return platform::join_path(base_folder, japanese ? "drvsetup_j.ini" : "drvsetup_e.ini");
}

TForm1::TForm1(QWidget* parent) : QWidget(parent), TrayIcon1(std::make_unique<TTrayIcon>(nullptr)) {
    setObjectName(kFormSection);
    setWindowTitle("Form1");
    setFixedSize(426, 293);
    QFont font("Tahoma");
    font.setPixelSize(11);
    setFont(font);
    Label1 = new QLabel(QString::fromUtf8("ドライバーパッケージをインストールします。"), this);
    Label1->setObjectName("Label1");
    Label1->setGeometry(120, 24, 289, 177);
    Label1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Label1->setWordWrap(true);
    Button1 = make_button(this, "Button1", "次へ", 220);
    Button1->setEnabled(false);
    Button2 = make_button(this, "Button2", "キャンセル", 318);
    connect(Button1, &QPushButton::clicked, this,
            [this] { CallGuarded([this] { Button1Click(); }); });
    connect(Button2, &QPushButton::clicked, this, [this] { Button2Click(); });

    TrayIcon1->SetHint("Installing a Device Driver");
    TrayIcon1->SetVisible(true);

    FBaseFolder = platform::shared_data_folder();
    FDriverX86Folder = platform::join_path(FBaseFolder, kDriverX86FolderName);
    FDriverX64Folder = platform::join_path(FBaseFolder, kDriverX64FolderName);

    const std::string language = LanguageFilePath(FBaseFolder);
    if (!platform::file_readable(language))
        throw EFOpenError("Cannot open file \"" + language + "\".");
    LoadDialogCaptions(*this, kFormSection, language);
    LoadDialogVariables(VariableList1, kFormSection, language);

    GetOSInfo(FOSName, FOSEdition, FOSServicePack, FOSArch, FOSMachine);
    Elevation = DefaultElevation();
    // What Next does, and that the administrator's password is asked for when it is.
    std::string next = Text("NextInstalls");
    if (!Elevation.empty())
        next += " " + Text("NextAsksPassword");
    Label1->setText(
        QString::fromStdString(Text("MachineInfo") + "\n" + SystemLines() + "\n" + next));
    Button1->setEnabled(true);
}

TForm1::~TForm1() = default;

std::string TForm1::SystemLines() const {
    // An architecture that is neither x64 nor x86 is shown by the kernel's name for it.
    std::string arch = Text("ARCH_X86");
    if (FOSArch == "x64")
        arch = Text("ARCH_X64");
    else if (FOSArch.empty() && !FOSMachine.empty())
        arch = FOSMachine;
    return Text("OS_NAME") + " " + FOSName + "\n" + Text("OS_EDITION") + " " + FOSEdition + "\n" +
           Text("OS_SP") + " " + FOSServicePack + "\n" + Text("OS_ARCH") + " " + arch + "\n";
}

std::string TForm1::DriverFolderName() const {
    return FOSArch == "x64" ? kDriverX64FolderName : kDriverX86FolderName;
}

std::string TForm1::DriverFolder() const {
    return FOSArch == "x64" ? FDriverX64Folder : FDriverX86Folder;
}

void TForm1::Button1Click() {
    const std::string balloon = SystemLines() + Text("InstTakeLong");
    TrayIcon1->BalloonTitle = Text("NowInstalling");
    TrayIcon1->BalloonHint = balloon;
    TrayIcon1->ShowBalloonHint();
    // The window takes no input while the installer runs; it is drawn once with the balloon.
    Button1->setEnabled(false);
    Button2->setEnabled(false);
    Application->ProcessMessages();

    const MachineDevices devices = ReadMachineDevices(FBaseFolder);
    if (!devices.refused.empty())
        ReportRefusedLines(devices.refused);
    InstallRun run;
    run.script = InstallScriptPath(DriverFolderName());
    run.driver_folder = DriverFolder();
    // The script's report follows on a line of its own.
    run.log_text = balloon + "\n";
    run.arguments = InstallArguments(devices);
    run.elevation = Elevation;
    if (run.arguments.empty()) {
        ReportFailure("InstNoDevice", "");
        close();
        return;
    }
    std::string detail;
    switch (RunDriverInstaller(run, detail)) {
    case InstallOutcome::Installed:
        platform::user_services().message_box(Text("InstDone"), windowTitle().toStdString(),
                                              platform::MB_OK | platform::MB_ICONINFORMATION);
        break;
    case InstallOutcome::NoElevation:
        ReportFailure("InstNoElevation", detail);
        break;
    case InstallOutcome::NoScript:
        ReportFailure("InstNoScript", detail);
        break;
    case InstallOutcome::Cancelled:
        ReportFailure("InstCancelled", "");
        break;
    case InstallOutcome::ReloadFailed:
        ReportFailure("InstReloadFailed", detail);
        break;
    case InstallOutcome::FilesNotMade:
    case InstallOutcome::NotStarted:
    case InstallOutcome::RuleRejected:
    case InstallOutcome::Failed:
        ReportFailure("InstFailed", detail);
        break;
    }
    close();
}

void TForm1::Button2Click() {
    close();
}

void TForm1::closeEvent(QCloseEvent* event) {
    QWidget::closeEvent(event);
    if (OnClose)
        OnClose();
}

void TForm1::ReportRefusedLines(const std::vector<std::string>& refused) {
    std::string text = Text("LinesRefused");
    for (const std::string& line : refused)
        text += "\n" + line;
    platform::user_services().message_box(text, windowTitle().toStdString(),
                                          platform::MB_OK | platform::MB_ICONWARNING);
}

void TForm1::ReportFailure(const std::string& key, const std::string& detail) {
    const std::string text = detail.empty() ? Text(key) : Text(key) + "\n" + detail;
    platform::user_services().message_box(text, windowTitle().toStdString(),
                                          platform::MB_OK | platform::MB_ICONERROR);
}
