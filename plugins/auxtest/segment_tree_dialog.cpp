#include "plugins/auxtest/segment_tree_dialog.h"

#include <QEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QResizeEvent>
#include <QPushButton>
#include <QTreeWidget>

#include <functional>
#include <utility>

#include "platform/interface_language.h"

namespace {

// The view buttons by name, with the host's view command of each, the short caption that
// fits the button and the hint that says what it does.
struct ViewButton {
    const char* name;
    unsigned command;
    const char* caption;
    platform::UiText hint;
};
const ViewButton kViewButtons[] = {
    {"Button3", 0, "↑", {"Scroll up", "上へ移動"}},
    {"Button4", 1, "↓", {"Scroll down", "下へ移動"}},
    {"Button5", 2, "←", {"Scroll left", "左へ移動"}},
    {"Button6", 3, "→", {"Scroll right", "右へ移動"}},
    {"Button7", 4, "+", {"Zoom in", "拡大"}},
    {"Button8", 5, "−", {"Zoom out", "縮小"}},
    {"Button9", 6, "□", {"Whole", "全体表示"}}};

const platform::UiText kTitle{"Short-segment check", "短いセグメントの検査"};
const platform::UiText kSave{"Save", "保存"};
const platform::UiText kClose{"Close", "閉じる"};

// The tree reports every release of a mouse button over it, after it has taken the press.
class MouseUpTree : public QTreeWidget {
public:
    MouseUpTree(QWidget* parent, std::function<void()> mouse_up)
        : QTreeWidget(parent), mouse_up_(std::move(mouse_up)) {}

protected:
    // A press beside the rows keeps the selected node, as the class library's tree did.
    void mousePressEvent(QMouseEvent* event) override {
        if (itemAt(event->position().toPoint()) == nullptr) {
            event->accept();
            return;
        }
        QTreeWidget::mousePressEvent(event);
    }
    void mouseReleaseEvent(QMouseEvent* event) override {
        QTreeWidget::mouseReleaseEvent(event);
        mouse_up_();
    }

private:
    std::function<void()> mouse_up_;
};

} // namespace

TForm45::TForm45(QWidget* owner, TSelectionCallback select, TViewCallback view)
    : QDialog(owner), select_(select), view_(view) {
    setObjectName("Form45");
    setWindowTitle(QString::fromUtf8(kTitle.shown()));
    QFont font("Tahoma");
    font.setPixelSize(11);
    setFont(font);
    resize(486, 471);

    Button1 = AddButton("Button1", kSave.shown(), 348, 448, 65, 21);
    Button1->setDefault(true);
    connect(Button1, &QPushButton::clicked, this, &QDialog::accept);
    Button2 = AddButton("Button2", kClose.shown(), 419, 448, 65, 21);
    connect(Button2, &QPushButton::clicked, this, &QDialog::reject);

    TreeView1 = new MouseUpTree(this, [this] { TreeView1MouseUp(); });
    TreeView1->setObjectName("TreeView1");
    TreeView1->setGeometry(2, 5, 480, 438);
    TreeView1->setHeaderHidden(true);
    TreeView1->setIndentation(19);
    TreeView1->setSelectionMode(QAbstractItemView::SingleSelection);

    const int lefts[] = {111, 137, 162, 188, 214, 241, 267};
    QPushButton** buttons[] = {&Button3, &Button4, &Button5, &Button6,
                               &Button7, &Button8, &Button9};
    for (int i = 0; i < 7; ++i) {
        QPushButton* button =
            AddButton(kViewButtons[i].name, kViewButtons[i].caption, lefts[i], 446, 25, 24);
        button->setToolTip(QString::fromUtf8(kViewButtons[i].hint.shown()));
        button->setAutoDefault(false);
        connect(button, &QPushButton::clicked, this, [this, button] { Button1Click(button); });
        *buttons[i] = button;
    }
    // Tab order: the two closing buttons, the tree, then the view buttons.
    setTabOrder(Button1, Button2);
    setTabOrder(Button2, TreeView1);
    setTabOrder(TreeView1, Button3);
    for (int i = 0; i + 1 < 7; ++i)
        setTabOrder(*buttons[i], *buttons[i + 1]);
}

TForm45::~TForm45() {
    if (Form45 == this)
        Form45 = nullptr;
}

QPushButton* TForm45::AddButton(const char* name, const char* caption, int left, int top,
                                int width, int height) {
    auto* button = new QPushButton(QString::fromUtf8(caption), this);
    button->setObjectName(name);
    button->setGeometry(left, top, width, height);
    return button;
}

TForm45::TNodeToIndex* TForm45::NewRecord(int path, const auxtest::PathEntry* entry, int segment) {
    auto* record = new TNodeToIndex();
    if (entry) {
        record->path = path;
        record->board = entry->board;
        record->layer = entry->layer;
        record->pattern = entry->pattern;
        record->segment = segment;
    }
    records_.push_back(record);
    return record;
}

QTreeWidgetItem* TForm45::AddNode(QTreeWidgetItem* parent, const std::string& caption,
                                  TNodeToIndex* record) {
    auto* item = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(TreeView1);
    item->setText(0, QString::fromStdString(caption));
    item->setData(0, Qt::UserRole, QVariant::fromValue(reinterpret_cast<quintptr>(record)));
    return item;
}

void TForm45::FillSide(QTreeWidgetItem* side, const auxtest::SideResult& result) {
    int number = 0;
    for (const auxtest::PathEntry& path : result.paths) {
        ++number;
        QTreeWidgetItem* node = AddNode(side, path.caption, NewRecord(number, &path, 0));
        for (const auxtest::SegmentEntry& segment : path.segments)
            AddNode(node, segment.caption, NewRecord(number, &path, segment.number));
    }
}

void TForm45::FillTree(const auxtest::SideResult& front, const auxtest::SideResult& back) {
    QTreeWidgetItem* front_node = AddNode(nullptr, front.caption, nullptr);
    QTreeWidgetItem* back_node = AddNode(nullptr, back.caption, nullptr);
    front_node->setData(0, Qt::UserRole,
                        QVariant::fromValue(reinterpret_cast<quintptr>(NewRecord(0, nullptr, 0))));
    FillSide(front_node, front);
    back_node->setData(0, Qt::UserRole,
                       QVariant::fromValue(reinterpret_cast<quintptr>(NewRecord(0, nullptr, 0))));
    FillSide(back_node, back);
}

void TForm45::FreeNodeRecords() {
    // The nodes lose their data before the records go.
    TreeView1->clear();
    for (TNodeToIndex* record : records_)
        delete record;
    records_.clear();
}

void TForm45::TreeView1MouseUp() {
    const QList<QTreeWidgetItem*> selected = TreeView1->selectedItems();
    if (selected.isEmpty())
        return;
    auto* record =
        reinterpret_cast<TNodeToIndex*>(selected.front()->data(0, Qt::UserRole).value<quintptr>());
    if (!record || record->layer == 0 || record->pattern == 0)
        return; // a side node
    int board = record->board, layer = record->layer, pattern = record->pattern;
    if (select_)
        select_(&board, &layer, &pattern, record->segment - 1);
}

void TForm45::Button1Click(QObject* sender) {
    const std::string name = sender ? sender->objectName().toStdString() : std::string();
    for (const ViewButton& button : kViewButtons)
        if (name == button.name) {
            if (view_)
                view_(button.command);
            return;
        }
}

void TForm45::keyPressEvent(QKeyEvent* event) {
    // No cancel button: Escape leaves the dialog open.
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void TForm45::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    // The tree follows all four edges, the closing buttons the bottom right corner and the
    // view buttons the bottom left, as the form was laid out at 486 x 471.
    const int dw = width() - 486, dh = height() - 471;
    TreeView1->setGeometry(2, 5, 480 + dw, 438 + dh);
    Button1->move(348 + dw, 448 + dh);
    Button2->move(419 + dw, 448 + dh);
    QPushButton* view[] = {Button3, Button4, Button5, Button6, Button7, Button8, Button9};
    for (QPushButton* button : view)
        button->move(button->x(), 446 + dh);
}

void TForm45::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    Button1->setFocus();
}
