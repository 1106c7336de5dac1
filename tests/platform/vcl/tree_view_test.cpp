// The tree view over its Qt widget: nodes in display order, selection by mouse events as the
// window system delivers them (plain, Ctrl and right clicks, double clicks in the class
// library's order), keys that the program consumes, and the custom drawing over the nodes.
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTreeWidget>
#include <string>
#include <vector>

#include "platform/vcl/exceptions.h"
#include "platform/vcl/image_list.h"
#include "platform/vcl/tree_view.h"

namespace {

// A root with two branches of two leaves each, all expanded, in a shown window.
class TreeViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        tree.SetBounds(0, 0, 240, 300);
        root = tree.Items().AddChild(nullptr, "root");
        for (const char* branch : {"a", "b"}) {
            TTreeNode* node = tree.Items().AddChild(root, branch);
            for (const char* leaf : {"1", "2"})
                tree.Items().AddChild(node, std::string(branch) + leaf);
        }
        root->Expand(true);
        tree.Widget()->show();
        QApplication::processEvents();
    }

    TTreeNode* node(int index) { return tree.Items().Item(index); }
    QPoint centre(TTreeNode* n) {
        const TRect r = n->DisplayRect(true);
        return {(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2};
    }
    void send_mouse(QEvent::Type type, TTreeNode* n, Qt::MouseButton button,
                    Qt::KeyboardModifiers mods = Qt::NoModifier) {
        const QPoint p = centre(n);
        QWidget* viewport = tree.Widget()->viewport();
        QMouseEvent event(type, p, viewport->mapToGlobal(p), button,
                          type == QEvent::MouseButtonRelease ? Qt::NoButton : button, mods);
        QApplication::sendEvent(viewport, &event);
    }
    void click(TTreeNode* n, Qt::MouseButton button = Qt::LeftButton,
               Qt::KeyboardModifiers mods = Qt::NoModifier) {
        send_mouse(QEvent::MouseButtonPress, n, button, mods);
        send_mouse(QEvent::MouseButtonRelease, n, button, mods);
    }
    void key(QEvent::Type type, Qt::Key k, Qt::KeyboardModifiers mods = Qt::NoModifier) {
        QKeyEvent event(type, k, mods);
        QApplication::sendEvent(tree.Widget(), &event);
    }
    std::vector<std::string> selected_texts() {
        std::vector<std::string> texts;
        for (int i = 0; i < tree.SelectionCount(); ++i)
            texts.push_back(tree.Selections(i)->Text());
        return texts;
    }

    TTreeView tree{nullptr};
    TTreeNode* root = nullptr;
};

TEST_F(TreeViewTest, NodesAreCountedInDisplayOrder) {
    ASSERT_EQ(tree.Items().Count(), 7);
    const std::vector<std::string> order{"root", "a", "a1", "a2", "b", "b1", "b2"};
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(node(i)->Text(), order[static_cast<std::size_t>(i)]);
        EXPECT_EQ(node(i)->AbsoluteIndex(), i);
    }
    EXPECT_EQ(node(5)->Parent(), node(4));
    EXPECT_EQ(node(5)->Level(), 2);
    EXPECT_EQ(root->Count(), 2);
    EXPECT_THROW(tree.Items().Item(7), EListError);
    // A collapsed branch hides its nodes: they have no display rectangle.
    node(4)->Collapse(false);
    EXPECT_TRUE(node(5)->DisplayRect(true).Width() == 0);
    EXPECT_GT(node(2)->DisplayRect(true).Width(), 0);
    tree.Items().Clear();
    EXPECT_EQ(tree.Items().Count(), 0);
    EXPECT_EQ(tree.Items().GetFirstNode(), nullptr);
    EXPECT_EQ(tree.Widget()->topLevelItemCount(), 0);
}

TEST_F(TreeViewTest, ClicksSelectAndTheReleaseSeesTheSelection) {
    tree.SetMultiSelect(true);
    tree.SetMultiSelectStyle(msControlSelect | msShiftSelect);
    tree.RightClickSelect = true;
    std::vector<std::string> at_release;
    TMouseButton released = mbMiddle;
    TTreeNode* under_pointer = nullptr;
    tree.OnMouseUp = [&](TObject*, TMouseButton button, TShiftState, int x, int y) {
        released = button;
        TTreeNode* selected = tree.Selected();
        at_release.push_back(selected ? selected->Text() : "");
        under_pointer = tree.GetNodeAt(x, y);
    };
    struct Step {
        int node;
        Qt::MouseButton button;
        Qt::KeyboardModifiers mods;
        std::vector<std::string> selection;
    } steps[] = {
        {2, Qt::LeftButton, Qt::NoModifier, {"a1"}},
        {5, Qt::LeftButton, Qt::ControlModifier, {"a1", "b1"}},
        {6, Qt::LeftButton, Qt::NoModifier, {"b2"}},
        {3, Qt::RightButton, Qt::NoModifier, {"a2"}},
    };
    for (const Step& s : steps) {
        click(node(s.node), s.button, s.mods);
        EXPECT_EQ(selected_texts(), s.selection) << node(s.node)->Text();
        EXPECT_EQ(at_release.back(), node(s.node)->Text());
        EXPECT_EQ(under_pointer, node(s.node));
    }
    EXPECT_EQ(released, mbRight);
    // Without right-click selection a right click leaves the selection alone.
    tree.RightClickSelect = false;
    click(node(1), Qt::RightButton);
    EXPECT_EQ(selected_texts(), std::vector<std::string>{"a2"});
}

TEST_F(TreeViewTest, DoubleClickComesBetweenTheReleasesAndDoesNotFoldTheBranch) {
    std::vector<std::string> events;
    tree.OnMouseDown = [&](TObject*, TMouseButton, TShiftState shift, int, int) {
        events.push_back(shift.Contains(ssDouble) ? "down double" : "down");
    };
    tree.OnMouseUp = [&](TObject*, TMouseButton, TShiftState, int, int) { events.push_back("up"); };
    tree.OnDblClick = [&](TObject*) { events.push_back("double"); };
    TTreeNode* branch = node(1);
    send_mouse(QEvent::MouseButtonPress, branch, Qt::LeftButton);
    send_mouse(QEvent::MouseButtonRelease, branch, Qt::LeftButton);
    send_mouse(QEvent::MouseButtonDblClick, branch, Qt::LeftButton);
    send_mouse(QEvent::MouseButtonRelease, branch, Qt::LeftButton);
    EXPECT_EQ(events, (std::vector<std::string>{"down", "up", "double", "down double", "up"}));
    EXPECT_TRUE(branch->Expanded());
}

TEST_F(TreeViewTest, AKeyTheHandlerConsumesNeverMovesTheSelection) {
    tree.SetSelected(node(2));
    std::vector<unsigned short> downs, ups;
    bool consume = true;
    tree.OnKeyDown = [&](TObject*, unsigned short& k, TShiftState shift) {
        downs.push_back(k);
        EXPECT_FALSE(shift.Contains(ssCtrl));
        if (consume)
            k = 0;
    };
    tree.OnKeyUp = [&](TObject*, unsigned short& k, TShiftState) { ups.push_back(k); };
    key(QEvent::KeyPress, Qt::Key_Down);
    key(QEvent::KeyRelease, Qt::Key_Down);
    EXPECT_EQ(tree.Selected(), node(2));
    consume = false;
    key(QEvent::KeyPress, Qt::Key_Down);
    EXPECT_EQ(tree.Selected(), node(3));
    EXPECT_EQ(downs, (std::vector<unsigned short>{VK_DOWN, VK_DOWN}));
    EXPECT_EQ(ups, (std::vector<unsigned short>{VK_DOWN}));
}

TEST_F(TreeViewTest, CustomDrawingSetsTextsBeforeAndDrawsOverTheNodesAfterPainting) {
    TImageList images(nullptr);
    tree.SetImages(&images);
    std::vector<TCustomDrawStage> stages;
    tree.OnAdvancedCustomDrawItem = [&](TTreeView* sender, TTreeNode* n, TCustomDrawState,
                                        TCustomDrawStage stage, bool&, bool&) {
        stages.push_back(stage);
        if (stage == cdPrePaint && n->Level() == 2)
            n->SetText(n->Text().substr(0, 2) + "(7)");
        if (stage != cdPostPaint || n->Level() != 2)
            return;
        // A square in the picture's free place in front of the text.
        const TRect r = n->DisplayRect(true);
        TCanvas* canvas = sender->Canvas();
        canvas->Pen().SetColor(clBlack);
        canvas->Brush().SetColor(clRed);
        canvas->Rectangle({r.Left - 15, r.Top + 2, r.Left - 3, r.Bottom - 2});
    };
    const QImage shot = tree.Widget()->viewport()->grab().toImage();
    EXPECT_EQ(node(2)->Text(), "a1(7)");
    EXPECT_NE(std::find(stages.begin(), stages.end(), cdPrePaint), stages.end());
    EXPECT_NE(std::find(stages.begin(), stages.end(), cdPostPaint), stages.end());
    for (int index : {2, 3, 5, 6}) {
        const TRect r = node(index)->DisplayRect(true);
        const int y = (r.Top + r.Bottom) / 2;
        EXPECT_EQ(shot.pixelColor(r.Left - 9, y), QColor(Qt::red)) << index;
        EXPECT_EQ(shot.pixelColor(r.Left - 15, y), QColor(Qt::black)) << index;
    }
    // Branch nodes got no square.
    const TRect branch = node(1)->DisplayRect(true);
    EXPECT_NE(shot.pixelColor(branch.Left - 9, (branch.Top + branch.Bottom) / 2), QColor(Qt::red));
}

TEST(TreeViewParent, TheWidgetSitsInItsParentsWindowWithItsBounds) {
    TForm form(nullptr);
    form.SetBounds(0, 0, 400, 300);
    form.Handle();
    auto* tree = new TTreeView(&form);
    tree->SetAlign(alLeft);
    tree->SetWidth(150);
    tree->SetParent(&form);
    EXPECT_EQ(tree->Widget()->parentWidget(), form.Handle());
    EXPECT_EQ(tree->Widget()->geometry(), QRect(0, 0, 150, 300));
    // A parent whose window comes later takes the tree's window in then.
    TForm later(nullptr);
    later.SetBounds(0, 0, 200, 100);
    auto* second = new TTreeView(&later);
    second->SetParent(&later);
    EXPECT_EQ(second->Widget()->parentWidget(), later.Handle());
}

} // namespace
