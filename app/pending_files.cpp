// Files that reach the main window from outside - the command line, a second start, a drop from
// the file manager - go to the load command of their kind through PendingOpenFileName, which
// the command takes instead of asking with its file dialog.

#include <QDropEvent>
#include <QMimeData>
#include <QUrl>
#include <QWidget>
#include <algorithm>

#include "app/file_kind.h"
#include "app/main_window.h"
#include "app/mode_table.h"
#include "app/process_log.h"
#include "mware/file_kind_detection.h"
#include "platform/user_services.h"
#include "platform/vcl/application.h"

namespace {

constexpr const char* kDocumentLoad = "FileLoad";

bool is_document_argument(const std::string& path) {
    // Exactly ".vlt": a name written ".VLT" is not taken.
    return path.size() > 4 && path.compare(path.size() - 4, 4, ".vlt") == 0;
}

} // namespace

void TForm1::OpenCommandLineFiles(const std::vector<std::string>& arguments) {
    const auto document = std::find_if(arguments.begin(), arguments.end(), is_document_argument);
    if (document == arguments.end())
        return;
    auto* load = dynamic_cast<TAction*>(FindComponent(kDocumentLoad));
    if (!load) {
        platform::user_services().show_message("This program cannot open documents yet: " +
                                                   *document,
                                               "Error", platform::MessageStyle::Error);
        return;
    }
    PendingOpenFileName = *document;
    RunAction(load);
    PendingOpenFileName.clear();
}

void TForm1::DropFiles(const std::vector<std::string>& paths) {
    const ModeInfo* mode = FindMode(CurrentModeName);
    const bool cam_mode = mode && mode->cam;
    for (const std::string& path : paths) {
        mware::ClearAutoDetermineLog();
        std::string read_text;
        const TFileKind kind = mware::AutoDetermineFileKind(path, read_text);
        // A machine mode opens documents only; the rest of the drop is skipped.
        if (cam_mode && kind != kFileKindDocument)
            return;
        if (!OpenFileOfKind(path, kind, read_text))
            continue;
        if (!PendingOpenFileName.empty()) {
            // Not taken, or a document, which ends the drop.
            PendingOpenFileName.clear();
            return;
        }
    }
}

namespace {

// Takes the local files of a drop on the main window to DropFiles.
class DropFilter : public QObject {
public:
    DropFilter(TForm1& form, QWidget* window) : form_(form), window_(window) {
        window_->setAcceptDrops(true);
        window_->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != window_)
            return false;
        if (event->type() == QEvent::DragEnter) {
            auto* enter = static_cast<QDragEnterEvent*>(event);
            if (enter->mimeData()->hasUrls())
                enter->acceptProposedAction();
            return true;
        }
        if (event->type() != QEvent::Drop)
            return false;
        auto* drop = static_cast<QDropEvent*>(event);
        std::vector<std::string> paths;
        for (const QUrl& url : drop->mimeData()->urls())
            if (url.isLocalFile())
                paths.push_back(url.toLocalFile().toStdString());
        drop->acceptProposedAction();
        CallGuarded([&] { form_.DropFiles(paths); });
        return true;
    }

private:
    TForm1& form_;
    QWidget* window_;
};

} // namespace

void TForm1::AcceptDroppedFiles() {
    if (!drop_filter_)
        drop_filter_ = std::make_unique<DropFilter>(*this, Handle());
}
