#include "app/commands/files/drop_filter.h"

#include <QDropEvent>
#include <QMimeData>
#include <QUrl>
#include <QWidget>

#include "platform/vcl/application.h"

namespace {

class DropFilter : public QObject {
public:
    DropFilter(QWidget& window, std::function<void(const std::vector<std::string>&)> dropped)
        : window_(window), dropped_(std::move(dropped)) {
        window_.setAcceptDrops(true);
        window_.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != &window_)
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
        CallGuarded([&] { dropped_(paths); });
        return true;
    }

private:
    QWidget& window_;
    std::function<void(const std::vector<std::string>&)> dropped_;
};

} // namespace

std::unique_ptr<QObject>
WatchFileDrops(QWidget& window,
               std::function<void(const std::vector<std::string>& paths)> dropped) {
    return std::make_unique<DropFilter>(window, std::move(dropped));
}
