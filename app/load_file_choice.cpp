#include "app/load_file_choice.h"

#include <filesystem>

#include "app/main_window.h"
#include "platform/vcl/file_dialogs.h"

std::string TakeLoadFileName(TForm1& form) {
    std::string path;
    if (!form.PendingOpenFileName.empty()) {
        path.swap(form.PendingOpenFileName);
        return path;
    }
    if (!form.OpenDialog1->Execute())
        return path;
    path = form.OpenDialog1->FileName;
    if (!std::filesystem::exists(path)) {
        form.ShowTableMessage(1007);
        path.clear();
    }
    return path;
}
