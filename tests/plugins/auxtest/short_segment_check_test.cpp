// auxtest's short-segment check in an offscreen Lumora, run through the action the shell's
// binding made for it: the segments not longer than the threshold counted and listed on both
// machining sides (hand-worked captions on layers drawn by hand, and a corpus board converted
// into contours), nothing shown without a back side, and the segment tree browsed by mouse
// with the picked path or segment highlighted in the view.
#include <gtest/gtest.h>

#include <QKeyEvent>
#include <QPushButton>
#include <QTreeWidget>

#include <cmath>
#include <cstdlib>

#include "app/plugin_module.h"
#include "platform/ini_file.h"
#include "plugin_shell.h"

namespace {

constexpr double kPi = 3.14159265358979323846;

// The tree as the check filled it: per side its caption, per path its caption and its
// segments' captions.
struct TreeSeen {
    struct Path {
        std::string caption;
        std::vector<std::string> segments;
    };
    struct Side {
        std::string caption;
        std::vector<Path> paths;
    };
    std::vector<Side> sides;
};

TreeSeen Read(QTreeWidget& tree) {
    TreeSeen seen;
    for (int i = 0; i < tree.topLevelItemCount(); ++i) {
        QTreeWidgetItem* side = tree.topLevelItem(i);
        TreeSeen::Side s{side->text(0).toStdString(), {}};
        for (int j = 0; j < side->childCount(); ++j) {
            QTreeWidgetItem* path = side->child(j);
            TreeSeen::Path p{path->text(0).toStdString(), {}};
            for (int k = 0; k < path->childCount(); ++k)
                p.segments.push_back(path->child(k)->text(0).toStdString());
            s.paths.push_back(p);
        }
        seen.sides.push_back(s);
    }
    return seen;
}

// A left or right click (press and release) on a point of the tree's rows.
void ClickTree(QTreeWidget& tree, const QPoint& at, Qt::MouseButton button = Qt::LeftButton) {
    QWidget* viewport = tree.viewport();
    const QPointF local(at), global(viewport->mapToGlobal(at));
    QMouseEvent press(QEvent::MouseButtonPress, local, global, button, button, Qt::NoModifier);
    QApplication::sendEvent(viewport, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, local, global, button, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(viewport, &release);
}

void ClickItem(QTreeWidget& tree, QTreeWidgetItem* item, Qt::MouseButton button = Qt::LeftButton) {
    tree.scrollToItem(item);
    ClickTree(tree, tree.visualItemRect(item).center(), button);
}

class ShortSegmentCheck : public PluginShell {
protected:
    // Runs the check; `look` sees the open tree dialog, which is then closed with its close
    // button. The number of times the dialog opened.
    int RunCheck(const std::function<void(QDialog&, QTreeWidget&)>& look) {
        int shown = 0;
        ModalDriver<QDialog> driver([&](QDialog& dialog) {
            if (dialog.objectName() != "Form45")
                return;
            ++shown;
            auto* tree = dialog.findChild<QTreeWidget*>("TreeView1");
            EXPECT_NE(tree, nullptr);
            if (tree && look)
                look(dialog, *tree);
            if (dialog.isVisible())
                dialog.findChild<QPushButton*>("Button2")->click();
        });
        Run("auxtest0");
        return shown;
    }

    void SetThreshold(const std::string& text) {
        TIniFile settings(shell_.data_file("qxpath.ini"));
        settings.WriteString("Study", "MINUTE_LENGTH_VALUE", text);
    }

    // The selection's first entry: (object, element), or (0, 0) when it is empty.
    std::pair<int, int> Highlighted() {
        int board = 0, layer = 0, object = 0, element = 0, aperture = 0;
        if (GetSelectionInfo(0, board, layer, object, element, aperture) != 0)
            return {0, 0};
        return {object, element};
    }
};

// Machining layers drawn by hand on the template's process board.
class DrawnLayers : public ShortSegmentCheck {
protected:
    void LoadDocument() override {
        ASSERT_TRUE(GetHandleInfoByLayerType(6, board_, front_));
        ASSERT_TRUE(GetHandleInfoByLayerType(7, board_, back_));
        // Front: a polyline of a line exactly 0.1 long and one of 4.9, a quarter arc of
        // radius 0.05 (0.0785...), and a line of 5.
        ASSERT_TRUE(AddOpenPolylineByHandle(board_, front_, 0, {{0, 0}, {0.1, 0}, {5, 0}}));
        double cx = 10, cy = 0, r = 0.05, start = 0, end = kPi / 2;
        ASSERT_TRUE(AddArcObjectByHandle(board_, front_, cx, cy, r, start, end, 0));
        ASSERT_TRUE(AddOpenPolylineByHandle(board_, front_, 0, {{20, 0}, {25, 0}}));
        // Back: a line of 0.2 and a quarter arc of radius 1.
        ASSERT_TRUE(AddOpenPolylineByHandle(board_, back_, 0, {{0, 5}, {0.2, 5}}));
        double bx = 10, by = 5, br = 1;
        ASSERT_TRUE(AddArcObjectByHandle(board_, back_, bx, by, br, start, end, 0));
        for (int layer : {front_, back_}) {
            std::vector<TGeomStructure1> figures;
            int count = 0;
            GetLayerPatterns(board_, layer, figures, count);
            for (const auto& figure : figures)
                (layer == front_ ? front_handles_ : back_handles_)
                    .push_back(figure.third.pattern_handle);
        }
        ASSERT_EQ(front_handles_.size(), 3u);
        ASSERT_EQ(back_handles_.size(), 2u);
    }

    std::string PathCaption(int handle, const std::string& limit, int arcs, int lines) {
        return "Pattern Handle : " + std::to_string(handle) + " / " + limit +
               "mm 以下の円弧セグメント数 : " + std::to_string(arcs) +
               " / 直線セグメント数 : " + std::to_string(lines);
    }

    int front_ = 0, back_ = 0;
    std::vector<int> front_handles_, back_handles_;
};

TEST_F(DrawnLayers, SegmentsNotLongerThanTheThresholdAreCountedOnBothSides) {
    TreeSeen seen;
    ASSERT_EQ(RunCheck([&](QDialog&, QTreeWidget& tree) { seen = Read(tree); }), 1);
    ASSERT_EQ(seen.sides.size(), 2u);
    const auto& front = seen.sides[0];
    const auto& back = seen.sides[1];
    EXPECT_EQ(front.caption, "加工（表）の0.1 mm 以下のセグメント、合計：2 / 4");
    EXPECT_EQ(back.caption, "加工（裏）の0.1 mm 以下のセグメント、合計：0 / 2");
    ASSERT_EQ(front.paths.size(), 3u);
    EXPECT_EQ(front.paths[0].caption, PathCaption(front_handles_[0], "0.1", 0, 1))
        << "a line exactly as long as the threshold counts";
    EXPECT_EQ(front.paths[0].segments,
              (std::vector<std::string>{"Pattern Segment Index : 1 / 0.1 /  Line ",
                                        "Pattern Segment Index : 2 / 4.9 /  Line "}));
    EXPECT_EQ(front.paths[1].caption, PathCaption(front_handles_[1], "0.1", 1, 0));
    ASSERT_EQ(front.paths[1].segments.size(), 1u);
    EXPECT_EQ(front.paths[1].segments[0].rfind("Pattern Segment Index : 1 / 0.0785398163397", 0),
              0u)
        << front.paths[1].segments[0];
    EXPECT_NE(front.paths[1].segments[0].find(" /  Arc "), std::string::npos);
    EXPECT_EQ(front.paths[2].caption, PathCaption(front_handles_[2], "0.1", 0, 0));
    ASSERT_EQ(back.paths.size(), 2u);
    EXPECT_EQ(back.paths[0].caption, PathCaption(back_handles_[0], "0.1", 0, 0))
        << "every path listed, the long ones too";
    EXPECT_EQ(back.paths[1].segments.size(), 1u);
}

TEST_F(DrawnLayers, TheThresholdComesFromTheSettingsOrIsATenthOfAMillimetre) {
    struct Case {
        const char* setting;
        std::string front, back;
    };
    for (const Case& c : {Case{"0.25", "加工（表）の0.25 mm 以下のセグメント、合計：2 / 4",
                               "加工（裏）の0.25 mm 以下のセグメント、合計：1 / 2"},
                          Case{"0.05", "加工（表）の0.05 mm 以下のセグメント、合計：0 / 4",
                               "加工（裏）の0.05 mm 以下のセグメント、合計：0 / 2"},
                          Case{"a tenth", "加工（表）の0.1 mm 以下のセグメント、合計：2 / 4",
                               "加工（裏）の0.1 mm 以下のセグメント、合計：0 / 2"}}) {
        SetThreshold(c.setting);
        TreeSeen seen;
        ASSERT_EQ(RunCheck([&](QDialog&, QTreeWidget& tree) { seen = Read(tree); }), 1);
        ASSERT_EQ(seen.sides.size(), 2u) << c.setting;
        EXPECT_EQ(seen.sides[0].caption, c.front) << c.setting;
        EXPECT_EQ(seen.sides[1].caption, c.back) << c.setting;
    }
}

TEST_F(DrawnLayers, PickedNodesHaveExactlyTheirGeometryHighlighted) {
    const int path = front_handles_[0];
    std::vector<std::pair<int, int>> seen;
    int result = -1;
    const int shown = RunCheck([&](QDialog& dialog, QTreeWidget& tree) {
        QTreeWidgetItem* side = tree.topLevelItem(0);
        EXPECT_FALSE(side->isExpanded()) << "the sides start collapsed";
        ClickItem(tree, side);
        seen.push_back(Highlighted()); // a side node: nothing
        side->setExpanded(true);
        QTreeWidgetItem* path_node = side->child(0);
        ClickItem(tree, path_node);
        seen.push_back(Highlighted()); // the whole path
        path_node->setExpanded(true);
        ClickItem(tree, path_node->child(1));
        seen.push_back(Highlighted()); // its second segment only
        EXPECT_EQ(form_->CadBasis.selected_geoms.size(), 1u) << "one highlight at a time";
        ClickItem(tree, path_node->child(0), Qt::RightButton);
        seen.push_back(Highlighted()); // any button: the first segment
        int mode = 3;
        ClearAllSelections(mode);
        ClickTree(tree, {5, tree.viewport()->height() - 3}); // below the rows
        seen.push_back(Highlighted());                       // the selected node again
        // Escape leaves the dialog open; Enter in the tree closes it with OK.
        QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(&tree, &escape);
        EXPECT_TRUE(dialog.isVisible());
        tree.setFocus();
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QApplication::sendEvent(&tree, &enter);
        EXPECT_FALSE(dialog.isVisible());
        result = dialog.result();
    });
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(seen, (std::vector<std::pair<int, int>>{
                        {0, 0}, {path, -1}, {path, 1}, {path, 0}, {path, 0}}));
    EXPECT_EQ(result, QDialog::Accepted);
    EXPECT_TRUE(form_->CadBasis.selected_geoms.empty()) << "no highlight outlives the check";
}

TEST_F(DrawnLayers, TheViewButtonsZoomAndMoveTheMainView) {
    const TPoint before = form_->PlotBox1->WindowToViewport(10, 10);
    TPoint zoomed{}, back{};
    RunCheck([&](QDialog& dialog, QTreeWidget&) {
        dialog.findChild<QPushButton*>("Button7")->click(); // "Zi"
        zoomed = form_->PlotBox1->WindowToViewport(10, 10);
        dialog.findChild<QPushButton*>("Button9")->click(); // "W"
        back = form_->PlotBox1->WindowToViewport(10, 10);
    });
    EXPECT_TRUE(zoomed.X != before.X || zoomed.Y != before.Y) << "zoomed in";
    EXPECT_TRUE(back.X != zoomed.X || back.Y != zoomed.Y) << "the whole drawing again";
}

TEST_F(DrawnLayers, WithoutABackMachiningLayerNothingIsShown) {
    ASSERT_TRUE(DeleteLayer(board_, back_));
    int board = 0, layer = 0;
    ASSERT_FALSE(GetHandleInfo(1, 7, board, layer));
    EXPECT_EQ(RunCheck(nullptr), 0);
    EXPECT_TRUE(shell_.services.messages().empty()) << Shown();
}

TEST_F(DrawnLayers, OtherCommandNumbersDoNothing) {
    std::string error;
    const auto module = PluginModule::Load(shell_.plugins(), "auxtest.so", error);
    ASSERT_NE(module, nullptr) << error;
    int shown = 0;
    ModalDriver<QDialog> driver([&](QDialog&) { ++shown; });
    for (const int number : {2, 3, 4, -1})
        module->Entry()(number, 0);
    QApplication::processEvents();
    EXPECT_EQ(shown, 0);
}

// A corpus board converted into isolation contours on both sides.
class ConvertedBoard : public ShortSegmentCheck {
protected:
    void LoadDocument() override {
        if (!ConvertCorpusBoard("ecc83-pp", 1))
            GTEST_SKIP() << "corpus board ecc83-pp not found under " << QX_CORPUS_DIR;
    }
};

// The length field of a segment caption.
double LengthOf(const std::string& caption) {
    const std::size_t first = caption.find(" / ");
    return std::atof(caption.c_str() + first + 3);
}

TEST_F(ConvertedBoard, ShortSegmentsOfBothSidesAreListedWithEverySegment) {
    SetThreshold("0.25");
    TreeSeen seen;
    ASSERT_EQ(RunCheck([&](QDialog&, QTreeWidget& tree) { seen = Read(tree); }), 1);
    ASSERT_EQ(seen.sides.size(), 2u);
    for (const auto& side : seen.sides) {
        ASSERT_FALSE(side.paths.empty()) << side.caption;
        int listed = 0, short_ones = 0;
        for (const auto& path : side.paths)
            for (const auto& segment : path.segments) {
                ++listed;
                short_ones += LengthOf(segment) <= 0.25 ? 1 : 0;
            }
        EXPECT_GT(short_ones, 0) << side.caption;
        const std::string total = "mm 以下のセグメント、合計：" + std::to_string(short_ones) +
                                  " / " + std::to_string(listed);
        EXPECT_NE(side.caption.find(" " + total), std::string::npos)
            << side.caption << " expected " << total;
    }
}

} // namespace
