/*
 * Shows a tree of nodes through a QTreeWidget by keeping two parallel trees: the nodes, owned by
 * their parent's list or the top list, and the Qt items, owned by the widget, each side pointing
 * at the other. AddChildObject links a node into both and Clear empties both. Mouse and key events
 * pass through the widget's overrides to the tree view's handlers, and each paint calls the custom
 * drawing handler before and after Qt's own drawing. Absolute indexes count the nodes depth first,
 * a parent before its children, whether expanded or not.
 */
#include "platform/vcl/tree_view.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTreeWidget>
#include <algorithm>
#include <functional>

#include "platform/vcl/application.h"
#include "platform/vcl/exceptions.h"
#include "platform/vcl/image_list.h"
#include "platform/vcl/qt_input.h"

namespace {

// The role under which an item keeps its node.
constexpr int kNodeRole = Qt::UserRole + 1;

} // namespace

// The native widget: it paints and selects as Qt does and hands the mouse, the keys and the
// custom drawing to its tree view.
class TreeWidget : public QTreeWidget {
public:
    explicit TreeWidget(TTreeView& owner) : owner_(&owner) {
        setHeaderHidden(true);
        setColumnCount(1);
        setExpandsOnDoubleClick(false);
        // Without tracking Qt sends move events only while a button is held down.
        setMouseTracking(true);
        setSelectionMode(QAbstractItemView::SingleSelection);
        setEditTriggers(QAbstractItemView::EditKeyPressed | QAbstractItemView::SelectedClicked);
    }
    // The tree view is going away: events that still arrive are left to Qt.
    void Detach() { owner_ = nullptr; }

    // The text part of an item's row, in viewport coordinates.
    QRect TextRect(QTreeWidgetItem* item) {
        // Fills in the options as for painting the item, icon included, so that the style answers
        // with the place where the text goes.
        const QModelIndex index = indexFromItem(item);
        QStyleOptionViewItem option;
        initViewItemOption(&option);
        option.rect = visualRect(index);
        option.index = index;
        option.text = item->text(0);
        option.features |= QStyleOptionViewItem::HasDisplay;
        if (!item->icon(0).isNull()) {
            option.features |= QStyleOptionViewItem::HasDecoration;
            option.icon = item->icon(0);
            option.decorationSize = iconSize();
        }
        QRect r = style()->subElementRect(QStyle::SE_ItemViewItemText, &option, this);
        const int margin = style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 1;
        // The style's text area can run on past the text, so it is cut to the text's width plus a
        // margin on both sides: a text 40 wide with a margin of 3 gets at most 46.
        r.setWidth(std::min(r.width(), fontMetrics().horizontalAdvance(option.text) + 2 * margin));
        return r;
    }

protected:
    void paintEvent(QPaintEvent* e) override {
        if (!owner_) {
            QTreeWidget::paintEvent(e);
            return;
        }
        // The handler runs before Qt paints, so that texts and pictures it sets on the nodes are
        // there when Qt reads the items.
        CallGuarded([&] { owner_->CustomDrawNodes(cdPrePaint); });
        QTreeWidget::paintEvent(e);
        QImage& overlay = owner_->Overlay();
        if (overlay.size() != viewport()->size())
            overlay = QImage(viewport()->size(), QImage::Format_ARGB32_Premultiplied);
        // Cleared on every paint: the overlay still holds the last paint's drawing, or undefined
        // pixels if it was just made.
        overlay.fill(Qt::transparent);
        CallGuarded([&] { owner_->CustomDrawNodes(cdPostPaint); });
        // Opened only after the base class has painted, since a widget takes one active painter at
        // a time, and drawn last so that the overlay lies over the rows.
        QPainter painter(viewport());
        painter.drawImage(0, 0, overlay);
    }

    void mousePressEvent(QMouseEvent* e) override {
        // A right press skips Qt's handling unless RightClickSelect is set, which leaves the
        // selection as it was; the tree view hears of the press either way. Where Qt does handle
        // it, it goes first, so the handler finds the new selection.
        if (e->button() != Qt::RightButton || !owner_ || owner_->RightClickSelect)
            QTreeWidget::mousePressEvent(e);
        Deliver(*e, [&](TTreeView& tree, int x, int y) {
            tree.DispatchMouseDown(MouseButtonOf(*e), ShiftStateOf(*e, false), x, y);
        });
    }
    // The class library reports the double click between the first and the second release,
    // then the second press with ssDouble.
    void mouseDoubleClickEvent(QMouseEvent* e) override {
        QTreeWidget::mouseDoubleClickEvent(e);
        Deliver(*e, [&](TTreeView& tree, int x, int y) {
            if (e->button() == Qt::LeftButton && tree.OnDblClick)
                tree.OnDblClick(&tree);
            tree.DispatchMouseDown(MouseButtonOf(*e), ShiftStateOf(*e, true), x, y);
        });
    }
    void mouseMoveEvent(QMouseEvent* e) override {
        QTreeWidget::mouseMoveEvent(e);
        Deliver(*e, [&](TTreeView& tree, int x, int y) {
            tree.MouseMove(ShiftStateOf(*e, false), x, y);
        });
    }
    void mouseReleaseEvent(QMouseEvent* e) override {
        QTreeWidget::mouseReleaseEvent(e);
        Deliver(*e, [&](TTreeView& tree, int x, int y) {
            tree.DispatchMouseUp(MouseButtonOf(*e), ShiftStateOf(*e, false), x, y);
        });
    }
    void leaveEvent(QEvent* e) override {
        QTreeWidget::leaveEvent(e);
        if (owner_ && owner_->OnMouseLeave)
            CallGuarded([&] { owner_->OnMouseLeave(owner_); });
    }

    void keyPressEvent(QKeyEvent* e) override {
        if (!TakeKey(*e, owner_ ? &owner_->OnKeyDown : nullptr))
            QTreeWidget::keyPressEvent(e);
    }
    void keyReleaseEvent(QKeyEvent* e) override {
        if (!TakeKey(*e, owner_ ? &owner_->OnKeyUp : nullptr))
            QTreeWidget::keyReleaseEvent(e);
    }

private:
    void Deliver(QMouseEvent& e, const std::function<void(TTreeView&, int, int)>& deliver) {
        if (!owner_)
            return;
        // Mouse positions reach an item view in viewport coordinates, the same that GetNodeAt and
        // DisplayRect use, so handlers can compare them directly.
        const QPoint p = e.position().toPoint();
        CallGuarded([&] { deliver(*owner_, p.x(), p.y()); });
    }
    // Runs the key handler; true when it consumed the key.
    bool TakeKey(QKeyEvent& e, const TKeyEvent* handler) {
        unsigned short key = VirtualKeyOfQtKey(e.key());
        // A code of 0 has to be sorted out before the call, because after it 0 means that the
        // handler consumed the key.
        if (!handler || !*handler || key == 0)
            return false;
        CallGuarded([&] { (*handler)(owner_, key, ShiftStateOfQtModifiers(e.modifiers())); });
        if (key != 0)
            return false;
        e.accept();
        return true;
    }

    // Null once Detach was called; the event overrides test it before they use it.
    TTreeView* owner_;
};

// Nodes ---------------------------------------------------------------------------------------

TTreeNode::TTreeNode(TTreeView& tree, TTreeNode* parent, const std::string& text)
    : tree_(tree), parent_(parent), item_(new QTreeWidgetItem()), text_(text) {
    item_->setText(0, QString::fromStdString(text));
    // The node's address travels in the item as an integer, and NodeOf turns it back into a
    // pointer. It stays valid when the owning vector grows, because the vector moves the
    // unique_ptrs and not the nodes.
    item_->setData(0, kNodeRole, QVariant::fromValue(reinterpret_cast<quintptr>(this)));
    UpdateIcon();
}

// The widget owns the items: clearing it deleted them before the nodes go.
TTreeNode::~TTreeNode() = default;

void TTreeNode::SetText(const std::string& text) {
    // Drawing handlers set the texts on every paint: only a real change repaints.
    if (!SetIfChanged(text_, text))
        return;
    item_->setText(0, QString::fromStdString(text));
}

void TTreeNode::SetImageIndex(int index) {
    if (SetIfChanged(image_index_, index))
        UpdateIcon();
}

void TTreeNode::SetSelectedIndex(int index) {
    if (SetIfChanged(selected_index_, index))
        UpdateIcon();
}

void TTreeNode::UpdateIcon() {
    TImageList* images = tree_.Images();
    if (!images) {
        item_->setIcon(0, QIcon());
        return;
    }
    // A node without a picture keeps the picture's place free, so that texts line up and the
    // program can draw there.
    const auto picture = [&](int index) {
        QImage image = images->Image(index);
        if (image.isNull()) {
            image = QImage(images->Width, images->Height, QImage::Format_ARGB32_Premultiplied);
            image.fill(Qt::transparent);
        }
        return QPixmap::fromImage(image);
    };
    QIcon icon(picture(image_index_));
    // One icon holds both pictures and Qt takes the second while the row is selected, so a change
    // of selection needs no call to UpdateIcon.
    icon.addPixmap(picture(selected_index_), QIcon::Selected);
    item_->setIcon(0, icon);
}

TTreeNode* TTreeNode::Item(int index) const {
    if (index < 0 || index >= Count())
        throw EListError("List index out of bounds (" + std::to_string(index) + ")");
    return children_[static_cast<std::size_t>(index)].get();
}

// Walks the tree from the top until it meets this node; the false returned there passes up through
// every level and ends the walk. With two top nodes, the first having two children, the second top
// node gets 3. A node not yet in the tree gets -1.
int TTreeNode::AbsoluteIndex() const {
    int index = 0;
    int found = -1;
    const std::function<bool(const std::vector<std::unique_ptr<TTreeNode>>&)> count =
        [&](const std::vector<std::unique_ptr<TTreeNode>>& nodes) {
            for (const auto& node : nodes) {
                if (node.get() == this) {
                    found = index;
                    return false;
                }
                ++index;
                if (!count(node->children_))
                    return false;
            }
            return true;
        };
    count(tree_.items_.top_);
    return found;
}

int TTreeNode::Level() const {
    int level = 0;
    for (const TTreeNode* p = parent_; p; p = p->parent_)
        ++level;
    return level;
}

bool TTreeNode::Selected() const {
    return item_->isSelected();
}

void TTreeNode::SetSelected(bool selected) {
    item_->setSelected(selected);
}

bool TTreeNode::Expanded() const {
    return item_->isExpanded();
}

// Without recurse only this node changes; those below keep their own expanded state.
void TTreeNode::Expand(bool recurse) {
    item_->setExpanded(true);
    if (recurse)
        for (const auto& child : children_)
            child->Expand(true);
}

void TTreeNode::Collapse(bool recurse) {
    item_->setExpanded(false);
    if (recurse)
        for (const auto& child : children_)
            child->Collapse(true);
}

TRect TTreeNode::DisplayRect(bool text_only) const {
    TreeWidget& widget = *tree_.widget_;
    const QRect row = widget.visualItemRect(item_);
    // An item under a collapsed parent has no row, and Qt answers with an empty rectangle.
    if (row.isEmpty())
        return {};
    // QRect's right() and bottom() name the last pixel inside, while the result's edges lie one
    // past it: a row at top 20 and 18 high has bottom() 37 and gives 38.
    if (!text_only)
        return {0, row.top(), widget.viewport()->width(), row.bottom() + 1};
    const QRect r = widget.TextRect(item_);
    return {r.left(), r.top(), r.right() + 1, r.bottom() + 1};
}

// The node list --------------------------------------------------------------------------------

void TTreeNodes::ForEach(const std::function<void(TTreeNode*)>& visit) const {
    // The visitor gets a node before its children. It must not add or clear nodes, since the loops
    // run over the very vectors that would change.
    const std::function<void(const std::vector<std::unique_ptr<TTreeNode>>&)> walk =
        [&](const std::vector<std::unique_ptr<TTreeNode>>& nodes) {
            for (const auto& node : nodes) {
                visit(node.get());
                walk(node->children_);
            }
        };
    walk(top_);
}

int TTreeNodes::Count() const {
    int count = 0;
    ForEach([&](TTreeNode*) { ++count; });
    return count;
}

TTreeNode* TTreeNodes::Item(int absolute_index) const {
    int index = 0;
    TTreeNode* found = nullptr;
    const std::function<bool(const std::vector<std::unique_ptr<TTreeNode>>&)> find =
        [&](const std::vector<std::unique_ptr<TTreeNode>>& nodes) {
            for (const auto& node : nodes) {
                // Compared first and raised after, so index 0 is the first top node and 1 its
                // first child, if it has one. A negative index or one past the last node matches
                // nothing, and the null left in found leads to the exception.
                if (index++ == absolute_index) {
                    found = node.get();
                    return false;
                }
                if (!find(node->children_))
                    return false;
            }
            return true;
        };
    find(top_);
    if (!found)
        throw EListError("List index out of bounds (" + std::to_string(absolute_index) + ")");
    return found;
}

TTreeNode* TTreeNodes::Add(const std::string& text) {
    return AddChild(nullptr, text);
}

TTreeNode* TTreeNodes::AddChild(TTreeNode* parent, const std::string& text) {
    return AddChildObject(parent, text, nullptr);
}

TTreeNode* TTreeNodes::AddChildObject(TTreeNode* parent, const std::string& text, void* data) {
    std::unique_ptr<TTreeNode> node(new TTreeNode(tree_, parent, text));
    node->SetData(data);
    // Taken before the move below, which leaves node empty.
    TTreeNode* added = node.get();
    if (parent) {
        // The item goes to the Qt parent, which then owns it, and the node to the vector. Both are
        // appended at the end, so the children stand in the same order on both sides.
        parent->item_->addChild(added->item_);
        parent->children_.push_back(std::move(node));
    } else {
        tree_.widget_->addTopLevelItem(added->item_);
        top_.push_back(std::move(node));
    }
    return added;
}

void TTreeNodes::Clear() {
    // Between these two calls the nodes point at deleted items, so nothing that uses a node may
    // come between them. Node pointers that callers hold are invalid afterwards.
    tree_.widget_->clear();
    top_.clear();
}

// The tree view --------------------------------------------------------------------------------

TTreeView::TTreeView(TComponent* owner) : TWinControl(owner), items_(*this) {
    SetColor(clWindow);
    SetBounds(0, 0, 121, 97);
    // The node list lives in the widget, so the widget exists as long as the tree view.
    Handle();
}

TTreeView::~TTreeView() {
    // Clear works through widget_, so it runs while the widget is still there. The widget outlives
    // this body, and Detach keeps its later events from reaching a tree view that is partly
    // destroyed.
    items_.Clear();
    widget_->Detach();
}

std::unique_ptr<QWidget> TTreeView::CreateWidget() {
    auto widget = std::make_unique<TreeWidget>(*this);
    // Only borrowed: the caller gets the ownership with the returned pointer.
    widget_ = widget.get();
    return widget;
}

void TTreeView::Invalidate() {
    TWinControl::Invalidate();
    // The rows are painted on the viewport, a widget of its own that has to be updated itself. The
    // test covers calls that come before CreateWidget has set the pointer.
    if (widget_)
        widget_->viewport()->update();
}

QTreeWidget* TTreeView::Widget() const {
    return widget_;
}

TTreeNode* TTreeView::NodeOf(QTreeWidgetItem* item) const {
    if (!item)
        return nullptr;
    return reinterpret_cast<TTreeNode*>(item->data(0, kNodeRole).value<quintptr>());
}

TTreeNode* TTreeView::Selected() const {
    QTreeWidgetItem* current = widget_->currentItem();
    // The current item need not be selected, for example after Ctrl took it out of the selection;
    // then the first item of Qt's selection list is the answer.
    if (current && current->isSelected())
        return NodeOf(current);
    const QList<QTreeWidgetItem*> selected = widget_->selectedItems();
    return selected.isEmpty() ? nullptr : NodeOf(selected.front());
}

void TTreeView::SetSelected(TTreeNode* node) {
    if (!node) {
        // This leaves the current item in place, so a later Shift selection still starts from it.
        widget_->clearSelection();
        return;
    }
    widget_->setCurrentItem(node->item_, 0, QItemSelectionModel::ClearAndSelect);
}

void TTreeView::Select(TTreeNode* node, TShiftState shift) {
    if (!node)
        return;
    const bool control =
        multi_select_ && (multi_select_style_ & msControlSelect) && shift.Contains(ssCtrl);
    // A range needs a current item to start from; without one a Shift selection falls through to
    // the cases below.
    const bool range = multi_select_ && (multi_select_style_ & msShiftSelect) &&
                       shift.Contains(ssShift) && widget_->currentItem();
    if (range) {
        // Selects by absolute index, in either direction: from 5 to 2 takes 2, 3, 4 and 5,
        // including nodes under collapsed parents. With Ctrl the range is added to the selection,
        // otherwise it replaces it.
        const int from = NodeOf(widget_->currentItem())->AbsoluteIndex();
        const int to = node->AbsoluteIndex();
        if (!control)
            widget_->clearSelection();
        for (int i = std::min(from, to); i <= std::max(from, to); ++i)
            items_.Item(i)->SetSelected(true);
        // Moves the current item without touching the selection just made; the next range starts
        // from this node.
        widget_->setCurrentItem(node->item_, 0, QItemSelectionModel::NoUpdate);
        return;
    }
    if (control) {
        // Toggle takes an already selected node out of the selection and leaves the other nodes as
        // they are.
        widget_->setCurrentItem(node->item_, 0, QItemSelectionModel::Toggle);
        return;
    }
    SetSelected(node);
}

int TTreeView::SelectionCount() const {
    return static_cast<int>(widget_->selectedItems().size());
}

TTreeNode* TTreeView::Selections(int index) const {
    // In display order, as the class library lists them.
    std::vector<TTreeNode*> selected;
    for (QTreeWidgetItem* item : widget_->selectedItems())
        selected.push_back(NodeOf(item));
    // The list is built and sorted anew on each call, so an index holds only until the selection
    // or the tree changes.
    std::sort(selected.begin(), selected.end(),
              [](TTreeNode* a, TTreeNode* b) { return a->AbsoluteIndex() < b->AbsoluteIndex(); });
    if (index < 0 || index >= static_cast<int>(selected.size()))
        throw EListError("List index out of bounds (" + std::to_string(index) + ")");
    return selected[static_cast<std::size_t>(index)];
}

TTreeNode* TTreeView::GetNodeAt(int x, int y) const {
    return NodeOf(widget_->itemAt(x, y));
}

void TTreeView::SetImages(TImageList* images) {
    images_ = images;
    // Without a list the icon size stays as it was, and UpdateIcon then takes the icons off the
    // items.
    if (images_)
        widget_->setIconSize(QSize(images_->Width, images_->Height));
    items_.ForEach([](TTreeNode* node) { node->UpdateIcon(); });
}

void TTreeView::SetMultiSelect(bool on) {
    multi_select_ = on;
    widget_->setSelectionMode(on ? QAbstractItemView::ExtendedSelection
                                 : QAbstractItemView::SingleSelection);
}

void TTreeView::SetReadOnly(bool on) {
    read_only_ = on;
    // Turning read-only off restores the triggers set in the widget's constructor, so the two
    // places must agree.
    widget_->setEditTriggers(on ? QAbstractItemView::NoEditTriggers
                                : QAbstractItemView::EditKeyPressed |
                                      QAbstractItemView::SelectedClicked);
}

int TTreeView::Indent() const {
    return widget_->indentation();
}

void TTreeView::SetIndent(int pixels) {
    widget_->setIndentation(pixels);
}

void TTreeView::CustomDrawNodes(TCustomDrawStage stage) {
    if (!OnAdvancedCustomDrawItem)
        return;
    // The canvas has the overlay to draw on only in this stage; before Qt paints, the handler can
    // still change the nodes.
    if (stage == cdPostPaint)
        canvas_.SetImage(&overlay_);
    items_.ForEach([&](TTreeNode* node) {
        // Leaves out nodes under collapsed parents; rows that are merely scrolled out of view
        // still reach the handler.
        if (widget_->visualItemRect(node->item_).isEmpty())
            return;
        TCustomDrawState state = 0;
        if (node->Selected())
            state |= cdsSelected;
        if (widget_->currentItem() == node->item_)
            state |= cdsFocused;
        bool paint_images = true;
        bool default_draw = true;
        OnAdvancedCustomDrawItem(this, node, state, stage, paint_images, default_draw);
    });
    if (stage == cdPostPaint) {
        // Flushed first, so that all drawing is in the overlay before paintEvent lays it over the
        // rows. The canvas then lets go of the image, which the next paint may replace with one of
        // another size.
        canvas_.Flush();
        canvas_.SetImage(nullptr);
    }
}
