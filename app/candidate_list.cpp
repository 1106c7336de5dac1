#include "app/candidate_list.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCursor>
#include <QKeyEvent>
#include <QListWidget>
#include <QMouseEvent>
#include <QVBoxLayout>

#include "platform/vcl/keys.h"

TForm24* Form24 = nullptr;

namespace {

constexpr int kItemHeight = 13;
// Kinds that stand for no figure: the pointer position itself and the grid point.
constexpr int kKindActual = 13;
constexpr int kKindGrid = 20;

// The list's mouse and key events go to the form's handlers.
class ListEvents : public QObject {
public:
    explicit ListEvents(TForm24& form) : QObject(&form), form_(form) {}

    bool eventFilter(QObject* watched, QEvent* event) override {
        switch (event->type()) {
        case QEvent::MouseMove: {
            const QPoint p = static_cast<QMouseEvent*>(event)->position().toPoint();
            form_.ListBox1MouseMove(p.x(), p.y());
            return true;
        }
        case QEvent::MouseButtonRelease:
            form_.ListBox1MouseUp(static_cast<QMouseEvent*>(event)->button());
            return true;
        case QEvent::KeyPress: {
            auto* key_event = static_cast<QKeyEvent*>(event);
            unsigned short key = key_event->key() == Qt::Key_Escape ? VK_ESCAPE : 0;
            if (key == 0)
                break;
            form_.ListBox1KeyDown(key);
            return key == 0;
        }
        default:
            break;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    TForm24& form_;
};

} // namespace

TForm24::TForm24(THighlightProc highlight, const int* run_state, QWidget* owner)
    : QWidget(owner, Qt::Tool | Qt::WindowStaysOnTopHint), FHighlightProc(std::move(highlight)),
      FRunState(run_state) {
    setObjectName("Form24");
    setWindowTitle(QString::fromUtf8("選択候補"));
    setFixedWidth(185);
    setMinimumHeight(90);
    resize(185, 59);
    ListBox1 = new QListWidget(this);
    ListBox1->setObjectName("ListBox1");
    ListBox1->setFrameShape(QFrame::NoFrame);
    ListBox1->setStyleSheet("QListWidget { background: #ffffe1; }");
    ListBox1->setMouseTracking(true);
    ListBox1->viewport()->setMouseTracking(true);
    auto* events = new ListEvents(*this);
    ListBox1->viewport()->installEventFilter(events);
    ListBox1->installEventFilter(events);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(ListBox1);
}

TForm24::~TForm24() {
    if (Form24 == this)
        Form24 = nullptr;
}

void TForm24::Highlight(int index) {
    if (FHighlightProc)
        FHighlightProc(index, FChoosing, FHighlightMode);
}

void TForm24::ListBox1MouseMove(int x, int y) {
    // Moves that are still queued when the choice ends (the pointer placed over the first entry
    // when the list opened, or the hand moving on after the click) change nothing.
    if (!FChoosing)
        return;
    ListBox1->setFocus();
    QListWidgetItem* item = ListBox1->itemAt(x, y);
    const int index = item ? ListBox1->row(item) : -1;
    if (index < 0) {
        Highlight(-1);
    } else {
        ListBox1->setCurrentRow(index);
        if (index != FLastHover) {
            Highlight(-1);
            const int kind = index < static_cast<int>(FKinds.size())
                                 ? FKinds[static_cast<std::size_t>(index)]
                                 : -1;
            if (kind != kKindActual && kind != kKindGrid)
                Highlight(index);
        }
    }
    FLastHover = index;
}

void TForm24::ListBox1MouseUp(Qt::MouseButton button) {
    // The entry is the one under the pointer at the click, whatever the queue still holds.
    FChosen = ListBox1->currentRow();
    if (button == Qt::LeftButton)
        FCancelled = false;
    else if (button == Qt::RightButton)
        FCancelled = true;
    FChoosing = false;
    FClicked = true;
    Highlight(-1);
}

void TForm24::ListBox1KeyDown(unsigned short& key) {
    if (key != VK_ESCAPE)
        return;
    // A machining run polls Escape itself.
    if (!FRunState || *FRunState != 1) {
        FCancelled = true;
        FChoosing = false;
        Highlight(-1);
    }
    key = 0;
}

void TForm24::FormClose() {
    FCancelled = true;
    FChoosing = false;
    Highlight(-1);
}

void TForm24::closeEvent(QCloseEvent* event) {
    FormClose();
    // Closing only hides the list; its user destroys it.
    event->ignore();
    hide();
}

int ChooseCandidate(const CandidateChoice& choice, const TForm24::THighlightProc& highlight,
                    const int* run_state, const QPoint& where, QWidget* owner) {
    TForm24 list(highlight, run_state, owner);
    Form24 = &list;
    if (!choice.caption.empty())
        list.setWindowTitle(QString::fromStdString(choice.caption));
    const int count = static_cast<int>(choice.names.size());
    if (count > 4) {
        const int height = count * kItemHeight + list.height() - 52;
        if (choice.main_window_height <= 0 || height < choice.main_window_height)
            list.resize(list.width(), height);
    }
    list.FChoosing = true;
    list.ListBox1->clear();
    list.FKinds = choice.kinds;
    for (const std::string& name : choice.names)
        list.ListBox1->addItem(QString::fromStdString(name));
    list.FHighlightMode = choice.highlight_mode;
    if (choice.preset_cancel)
        list.FCancelled = true;
    const QPoint saved_cursor = QCursor::pos();
    list.move(where);
    list.show();
    list.ListBox1->setFocus();
    list.FLastHover = 0;
    list.ListBox1->setCurrentRow(0);
    list.FChosen = 0;
    QCursor::setPos(list.ListBox1->mapToGlobal(QPoint(20, 10)));
    while (list.FChoosing)
        QApplication::processEvents(QEventLoop::WaitForMoreEvents);
    list.hide();
    const int chosen = list.FCancelled ? -1 : list.FChosen;
    list.ListBox1->clear();
    Form24 = nullptr;
    QCursor::setPos(saved_cursor);
    return chosen;
}
