#pragma once

// drvsetup's window (unit Unit1): it tells the user which system it runs on and, on "次へ",
// installs the udev rule that gives the user access to the machine through the driver folder for
// the architecture ("DriverX64", else "DriverX86"): the logs go into the user's, the install
// script comes from the install folder's and is given the machine lines' devices. A line whose
// settings name no device the rule can match is told first. A tray balloon says that the
// installation runs; then the window closes. A failure is told in a message box and the system
// stays as it was.

#include <QWidget>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Usrvcl/Usrvars.h"

class QLabel;
class QPushButton;
class TTrayIcon;

class TForm1 : public QWidget {
public:
    // Raises EFOpenError when the language file cannot be read.
    explicit TForm1(QWidget* parent = nullptr);
    ~TForm1() override;

    QLabel* Label1;
    QPushButton* Button1; // 次へ: installs
    QPushButton* Button2; // キャンセル: closes
    Usrvcl::TVariableList VariableList1{nullptr};
    std::unique_ptr<TTrayIcon> TrayIcon1;

    std::string FBaseFolder;
    std::string FDriverX86Folder;
    std::string FDriverX64Folder;
    std::string FOSName;
    std::string FOSEdition;
    std::string FOSServicePack; // the kernel
    std::string FOSArch;        // "x64", "x86" or empty
    std::string FOSMachine;     // the kernel's architecture word
    // What gains root's rights for the install script: pkexec unless this process is root.
    std::vector<std::string> Elevation;

    // The four lines of the description, each ending in LF.
    std::string SystemLines() const;
    std::string DriverFolderName() const;
    std::string DriverFolder() const;
    void Button1Click();
    void Button2Click();
    // Runs when the window has closed; the program ends there.
    std::function<void()> OnClose;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    std::string Text(const std::string& key) const { return VariableList1.GetValue(key); }
    void ReportFailure(const std::string& key, const std::string& detail);
    // The machine lines whose settings give no device of their own, before the install.
    void ReportRefusedLines(const std::vector<std::string>& refused);
};

// The language file of the user's language in the folder: "drvsetup_j.ini" for Japanese,
// "drvsetup_e.ini" otherwise.
std::string LanguageFilePath(const std::string& base_folder);
