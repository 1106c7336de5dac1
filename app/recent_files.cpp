// The File menu's document entries and the dialogs the file commands share, the recent-file
// submenu, and opening a file from it (or from a drop) with the
// load command of the file's kind, which finds the file in PendingOpenFileName instead of
// asking with its file dialog.

#include <QWidget>

#include "app/file_kind.h"
#include "app/main_window.h"
#include "mware/file_kind_detection.h"
#include "platform/file_io.h"
#include "platform/user_services.h"

namespace {

constexpr const char* kNoDocuments = "ドキュメントなし";

} // namespace

void TForm1::CreateDocumentFileMenu() {
    const auto make_item = [this](const char* name, TAction* action) {
        auto* item = new TMenuItem(this);
        item->SetName(name);
        item->SetAction(action);
        return item;
    };
    // New, Load, (the import menu), the recent files, Save, Save As, ..., Exit.
    MenuFileNew = make_item("MenuFileNew", Action("FileNew"));
    MenuFileLoad = make_item("MenuFileLoad", Action("FileLoad"));
    MenuFileSave = make_item("MenuFileSave", Action("FileOut"));
    MenuFileSaveAs = make_item("MenuFileSaveAs", Action("FileSaveAs"));
    const int at = MenuFile->IndexOf(MenuFileExit);
    MenuFile->Insert(at, MenuFileNew);
    MenuFile->Insert(at + 1, MenuFileLoad);
    CreateRecentFileMenu();
    MenuFile->Insert(MenuFile->IndexOf(MenuFileRecentFileFolder) + 1, MenuFileSave);
    MenuFile->Insert(MenuFile->IndexOf(MenuFileSave) + 1, MenuFileSaveAs);

    OpenDialog1 = new TOpenDialog(this);
    OpenDialog1->SetName("OpenDialog1");
    SaveDialog1 = new TSaveDialog(this);
    SaveDialog1->SetName("SaveDialog1");
    SaveDialog1->OverwritePrompt = true;
}

void TForm1::CreateRecentFileMenu() {
    MenuFileRecentFileFolder = new TMenuItem(this);
    MenuFileRecentFileFolder->SetName("MenuFileRecentFileFolder");
    MenuFileRecentFileFolder->SetCaption("最近使ったファイル");
    MenuFileRecentList1 = new TMenuItem(this);
    MenuFileRecentList1->SetName("MenuFileRecentList1");
    MenuFileRecentList1->SetCaption(kNoDocuments);
    MenuFileRecentFileFolder->Add(MenuFileRecentList1);
    MenuFile->Insert(MenuFile->IndexOf(MenuFileLoad) + 1, MenuFileRecentFileFolder);
}

void TForm1::RebuildRecentFileMenu() {
    // The entries of the last rebuild go; the placeholder stays the last entry.
    for (int i = 1; i < RecentMenuCount && MenuFileRecentFileFolder->Count() > 1; ++i) {
        MenuFileRecentFileFolder->Items(0)->SetCaption("");
        MenuFileRecentFileFolder->Delete(0);
    }
    std::vector<std::string> files;
    const int n = RecentFiles.GetFiles(files);
    RecentMenuFiles.clear();
    // From the oldest to the newest, each new entry going on top: the newest ends first,
    // numbered 1, and the oldest is the placeholder with tag 0.
    for (int j = 0; j < n; ++j) {
        const std::string& path = files[static_cast<std::size_t>(n - 1 - j)];
        TMenuItem* item = MenuFileRecentList1;
        if (j > 0) {
            item = new TMenuItem(MainMenu1);
            MenuFileRecentFileFolder->Insert(0, item);
        }
        item->SetCaption(std::to_string(n - j) + ":" + path);
        item->SetTag(j);
        item->OnClick = [this](TObject* sender) { OpenRecentFile(sender); };
        RecentMenuFiles.push_back(path);
    }
    RecentMenuCount = n;
    MainMenu1->Changed();
}

void TForm1::OpenRecentFile(TObject* sender) {
    const auto* item = dynamic_cast<TComponent*>(sender);
    if (!item || item->Tag() < 0 || item->Tag() >= static_cast<long long>(RecentMenuFiles.size()))
        return;
    const std::string path = RecentMenuFiles[static_cast<std::size_t>(item->Tag())];
    EscapeKeyProcess();
    if (!platform::file_exists(path)) {
        // The entry stays: the file may come back (a drive that is not mounted now).
        if (Messages)
            Messages->ShowMessage(1007, platform::MB_OK);
        return;
    }
    OpenFileByKind(path);
    PendingOpenFileName.clear();
}

bool TForm1::OpenFileByKind(const std::string& path) {
    mware::ClearAutoDetermineLog();
    std::string read_text;
    const TFileKind kind = mware::AutoDetermineFileKind(path, read_text);
    return OpenFileOfKind(path, kind, read_text);
}

bool TForm1::OpenFileOfKind(const std::string& path, TFileKind kind, const std::string& read_text) {
    const std::string action_name = LoadActionForKind(kind);
    auto* load = action_name.empty() ? nullptr : dynamic_cast<TAction*>(FindComponent(action_name));
    if (!load) {
        const std::string text = action_name.empty()
                                     ? UnknownFileMessage(path, read_text)
                                     : "This program cannot open this kind of file yet:\n" + path;
        platform::user_services().message_box(text, "Error", platform::MB_OK);
        PendingOpenFileName.clear();
        return false;
    }
    PendingOpenFileName = path;
    if (HandleAllocated()) {
        Handle()->raise();
        Handle()->activateWindow();
    }
    // The command runs at once, not through the queue: it may come while another command
    // waits for input.
    RunAction(load);
    return true;
}
