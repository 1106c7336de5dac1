#include "app/commands/files/recent_file_menu.h"

#include "platform/file_io.h"

namespace {

constexpr const char* kNoDocuments = "ドキュメントなし";

} // namespace

void RecentFileMenu::Create(TComponent& owner, TMainMenu& menu, TMenuItem& file_menu,
                            TMenuItem& load_entry) {
    menu_ = &menu;
    folder_ = new TMenuItem(&owner);
    folder_->SetName("MenuFileRecentFileFolder");
    folder_->SetCaption("最近使ったファイル");
    placeholder_ = new TMenuItem(&owner);
    placeholder_->SetName("MenuFileRecentList1");
    placeholder_->SetCaption(kNoDocuments);
    folder_->Add(placeholder_);
    file_menu.Insert(file_menu.IndexOf(&load_entry) + 1, folder_);
}

void RecentFileMenu::Rebuild() {
    // The entries of the last rebuild go; the placeholder stays the last entry.
    for (int i = 1; i < entry_count_ && folder_->Count() > 1; ++i) {
        folder_->Items(0)->SetCaption("");
        folder_->Delete(0);
    }
    std::vector<std::string> files;
    const int n = files_.GetFiles(files);
    entry_files_.clear();
    // From the oldest to the newest, each new entry going on top: the newest ends first,
    // numbered 1, and the oldest is the placeholder with tag 0.
    for (int j = 0; j < n; ++j) {
        const std::string& path = files[static_cast<std::size_t>(n - 1 - j)];
        TMenuItem* item = placeholder_;
        if (j > 0) {
            item = new TMenuItem(menu_);
            folder_->Insert(0, item);
        }
        item->SetCaption(std::to_string(n - j) + ":" + path);
        item->SetTag(j);
        item->OnClick = [this](TObject* sender) { OpenEntry(dynamic_cast<TComponent*>(sender)); };
        entry_files_.push_back(path);
    }
    entry_count_ = n;
    menu_->Changed();
}

void RecentFileMenu::OpenEntry(const TComponent* entry) {
    if (!entry || entry->Tag() < 0 || entry->Tag() >= static_cast<long long>(entry_files_.size()))
        return;
    const std::string path = entry_files_[static_cast<std::size_t>(entry->Tag())];
    services_.EndWaitingPick();
    if (!platform::file_exists(path)) {
        // The entry stays: the file may come back (a drive that is not mounted now).
        context_.user.ShowTableMessage(1007);
        return;
    }
    opening_.OpenFileByKind(path);
    context_.files.ClearPendingFile();
}
