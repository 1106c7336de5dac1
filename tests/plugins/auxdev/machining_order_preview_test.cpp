// auxdev's machining-order preview in an offscreen Lumora, driven by clicks on its buttons:
// on a corpus board converted into isolation contours it steps tool by tool, element by
// element and segment by segment through the process model (as the machining run computes it)
// and marks each reached segment in the view; on a machining layer drawn by hand it shows the
// geometry of lines and arcs in the display unit.
#include <gtest/gtest.h>

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QToolButton>

#include <cmath>

#include "plugin_shell.h"

namespace {

constexpr double kPi = 3.14159265358979323846;

// The preview dialog as the user sees it: its widgets by name.
struct Preview {
    QDialog& dialog;
    template <class T> T* Get(const char* name) const {
        T* widget = dialog.findChild<T*>(name);
        EXPECT_NE(widget, nullptr) << name;
        return widget;
    }
    QToolButton* Button(const char* name) const { return Get<QToolButton>(name); }
    std::string Text(const char* name) const {
        if (auto* edit = dialog.findChild<QLineEdit*>(name))
            return edit->text().toStdString();
        return Get<QLabel>(name)->text().toStdString();
    }
    std::string Tools() const { return Get<QGroupBox>("GroupBox2")->title().toStdString(); }
    bool Enabled(const char* name) const { return Button(name)->isEnabled(); }
};

// Runs the preview command; `play` drives the open dialog, which is closed afterwards.
void RunPreview(PluginShell& shell, TForm1& form, const std::function<void(Preview&)>& play,
                int& shown) {
    ModalDriver<QDialog> driver([&](QDialog& dialog) {
        if (dialog.objectName() != "Form10")
            return;
        ++shown;
        Preview preview{dialog};
        play(preview);
        preview.Get<QPushButton>("Button1")->click();
    });
    auto* action = dynamic_cast<TAction*>(form.FindComponent("auxdev02346"));
    ASSERT_NE(action, nullptr);
    form.RunAction(action);
    (void)shell;
}

// The segments of a side in machining order: (object index, segment index).
using Order = std::vector<std::pair<int, int>>;

class ConvertedBoardPreview : public PluginShell {
protected:
    void LoadDocument() override {
        if (!ConvertCorpusBoard("ecc83-pp", 2))
            GTEST_SKIP() << "corpus board ecc83-pp not found under " << QX_CORPUS_DIR;
        ASSERT_TRUE(GetHandleInfoByLayerType(6, board_, layer_));
        ASSERT_TRUE(GetHandleInfoByLayerType(7, board_, bottom_));
    }

    // The process model of a side, as the machining run computes it.
    std::vector<mware::TToolPInfo> Tools(int layer, bool solder_side) {
        std::vector<mware::TToolPInfo> tools;
        form_->CadBasis.ComputeProcessModel(board_, layer, solder_side, tools, 0);
        form_->CadBasis.CloseProcessModel();
        return tools;
    }

    // The segments marked in the view (drawn in the mark colour), in no particular order.
    std::size_t Marked() const {
        std::size_t n = 0;
        for (const auto& drawn : form_->CadBasis.process_state.drawn)
            n += drawn.size();
        return n;
    }
    // The elements highlighted in the view (the rest of the tool's path); a step back takes
    // the segment out of them.
    std::size_t Highlights() const { return form_->CadBasis.selected_geoms.size(); }
    bool IsMarked(int object, int segment) const {
        const auto& drawn = form_->CadBasis.process_state.drawn;
        return object >= 0 && object < static_cast<int>(drawn.size()) &&
               std::find(drawn[object].begin(), drawn[object].end(), segment) !=
                   drawn[object].end();
    }

    int bottom_ = 0;
};

TEST_F(ConvertedBoardPreview, StepsThroughTheProcessModelSegmentByElementByToolByTool) {
    const auto tools = Tools(layer_, false);
    ASSERT_EQ(tools.size(), 2u) << "one tool per contour pass";
    // The first tool's segments in machining order, with the element each belongs to.
    Order order;
    std::vector<std::size_t> element_of;
    for (std::size_t e = 0; e < tools[0].paths.size(); ++e)
        for (int s = 0; s < tools[0].paths[e].elements; ++s) {
            order.emplace_back(tools[0].paths[e].object_index, s);
            element_of.push_back(e);
        }
    const std::size_t steps = std::min<std::size_t>(order.size() - 1, 40);
    ASSERT_LT(element_of[steps], tools[0].paths.size() - 1) << "a board with more elements";
    int shown = 0;
    RunPreview(*this, *form_, [&](Preview& p) {
        EXPECT_EQ(p.Tools(), "Tools: 2");
        EXPECT_TRUE(p.Enabled("ToolButton6")) << "two tools";
        EXPECT_FALSE(p.Enabled("ToolButton5"));
        EXPECT_FALSE(p.Enabled("ToolButton3")) << "never enabled";
        EXPECT_EQ(p.Text("Edit3"), std::to_string(tools[0].tool));
        EXPECT_EQ(p.Text("Edit5"), "0.2") << "the diameter of tool 0";
        EXPECT_EQ(p.Text("Edit6"), "Contour");

        // Segment by segment, across elements: each step marks one more.
        for (std::size_t i = 0; i <= steps; ++i) {
            if (i > 0)
                p.Button("ToolButton2")->click();
            EXPECT_EQ(p.Text("Edit1"), std::to_string(order[i].first)) << i;
            EXPECT_EQ(p.Text("Edit2"), std::to_string(order[i].second)) << i;
            EXPECT_TRUE(IsMarked(order[i].first, order[i].second)) << i;
            EXPECT_EQ(Marked(), i + 1) << i;
        }
        EXPECT_EQ(p.Enabled("ToolButton5"), element_of[steps] > 0);
        const std::size_t highlights = Highlights();

        // One back: that segment's highlight goes again.
        p.Button("ToolButton4")->click();
        EXPECT_EQ(Highlights(), highlights - 1);

        // The rest of the element marked at once, and on to the next element's start.
        const std::size_t e = element_of[steps];
        p.Button("ToolButton1")->click();
        EXPECT_EQ(p.Text("Edit1"), std::to_string(tools[0].paths[e + 1].object_index));
        EXPECT_EQ(p.Text("Edit2"), "0");
        for (int s = 0; s < tools[0].paths[e].elements; ++s)
            EXPECT_TRUE(IsMarked(tools[0].paths[e].object_index, s)) << s;

        // On to the next tool: everything of the first tool is marked.
        p.Button("ToolButton6")->click();
        EXPECT_EQ(p.Text("Edit3"), std::to_string(tools[1].tool));
        EXPECT_EQ(p.Text("Edit5"), "0.3");
        EXPECT_EQ(p.Text("Edit1"), std::to_string(tools[1].paths[0].object_index));
        EXPECT_EQ(p.Text("Edit2"), "0");
        for (const auto& [object, segment] : order)
            EXPECT_TRUE(IsMarked(object, segment)) << object << " " << segment;
        EXPECT_FALSE(p.Enabled("ToolButton6")) << "the last tool";

        // To the end: the forward buttons go off; one step back turns the last one on again.
        while (p.Enabled("ToolButton1"))
            p.Button("ToolButton1")->click();
        const auto& last = tools[1].paths.back();
        while (p.Enabled("ToolButton2"))
            p.Button("ToolButton2")->click();
        EXPECT_EQ(p.Text("Edit1"), std::to_string(last.object_index));
        EXPECT_EQ(p.Text("Edit2"), std::to_string(last.elements - 1));
        EXPECT_TRUE(IsMarked(last.object_index, last.elements - 1));
        EXPECT_FALSE(p.Enabled("ToolButton1"));
        EXPECT_FALSE(p.Enabled("ToolButton6"));
        p.Button("ToolButton4")->click();
        EXPECT_TRUE(p.Enabled("ToolButton2")) << "a segment lies ahead again";
        EXPECT_TRUE(p.Enabled("ToolButton1"));
    }, shown);
    EXPECT_EQ(shown, 1);
    EXPECT_FALSE(core_get_cam_flag()) << "closing the dialog ended the preview";
}

TEST_F(ConvertedBoardPreview, EachSideOpensAfreshWithItsOwnTools) {
    const std::string top = "Tools: " + std::to_string(Tools(layer_, false).size());
    const auto solder = Tools(bottom_, true);
    ASSERT_FALSE(solder.empty());
    int shown = 0;
    RunPreview(*this, *form_, [&](Preview& p) {
        EXPECT_EQ(p.Tools(), top);
        p.Button("ToolButton2")->click();
        p.Get<QRadioButton>("RadioButton2")->click();
        EXPECT_EQ(p.Tools(), "Tools: " + std::to_string(solder.size()));
        EXPECT_EQ(p.Text("Edit1"), std::to_string(solder[0].paths[0].object_index));
        EXPECT_EQ(p.Text("Edit2"), "0") << "from the first segment again";
        EXPECT_EQ(Marked(), 1u) << "the component side's marks went with it";
        EXPECT_EQ(form_->CadBasis.process_state.layer_handle, bottom_);
        p.Get<QRadioButton>("RadioButton1")->click();
        EXPECT_EQ(p.Tools(), top);
        EXPECT_EQ(form_->CadBasis.process_state.layer_handle, layer_);
    }, shown);
    EXPECT_EQ(shown, 1);
}

// A machining layer drawn by hand: one line and one arc of one tool.
class DrawnLayerPreview : public PluginShell {
protected:
    void LoadDocument() override {
        ASSERT_TRUE(GetHandleInfoByLayerType(6, board_, layer_)) << "the template's layer";
        ASSERT_TRUE(AddOpenPolylineByHandle(board_, layer_, 0, {{1, 2}, {3, 4}}));
        double cx = 0, cy = 0, r = 2, start = 0, end = kPi / 2;
        ASSERT_TRUE(AddArcObjectByHandle(board_, layer_, cx, cy, r, start, end, 0));
    }
};

TEST_F(DrawnLayerPreview, LinesAndArcsShowInTheDisplayUnit) {
    struct Case {
        int unit_index; // 0 inch, 1 millimetre
        std::string line, arc, arc_ends;
    };
    const double in = 0.0393701000062115;
    auto f4 = [](double v) {
        char b[32];
        std::snprintf(b, sizeof b, "%1.4f", v);
        return std::string(b);
    };
    for (const Case& c :
         {Case{1, "( 1.0000, 2.0000 ) -> ( 3.0000, 4.0000 )",
               "( 0.000, 0.000 )/ 2.000 / 0.000 / 1.571", "( 2.0000, 0.0000 ) -> ( 0.0000, 2.0000 )"},
          Case{0,
               "( " + f4(1 * in) + ", " + f4(2 * in) + " ) -> ( " + f4(3 * in) + ", " +
                   f4(4 * in) + " )",
               "( 0.000, 0.000 )/ 0.079 / 0.000 / 1.571",
               "( " + f4(2 * in) + ", 0.0000 ) -> ( 0.0000, " + f4(2 * in) + " )"}}) {
        form_->ComboBox1->SetItemIndex(c.unit_index);
        int shown = 0;
        RunPreview(*this, *form_, [&](Preview& p) {
            EXPECT_EQ(p.Tools(), "Tools: 1");
            EXPECT_FALSE(p.Enabled("ToolButton6")) << "one tool only";
            EXPECT_EQ(p.Text("Edit4"), "Line");
            EXPECT_EQ(p.Text("Label3"), c.line);
            EXPECT_EQ(p.Text("Label5"), "");
            p.Button("ToolButton2")->click();
            EXPECT_EQ(p.Text("Edit4"), "Arc/Circle");
            EXPECT_EQ(p.Text("Label3"), c.arc);
            EXPECT_EQ(p.Text("Label5"), c.arc_ends);
            EXPECT_FALSE(p.Enabled("ToolButton2")) << "the last segment";
            // Back to the first segment: the backward buttons go off there.
            p.Button("ToolButton4")->click();
            p.Button("ToolButton4")->click();
            EXPECT_FALSE(p.Enabled("ToolButton4"));
            EXPECT_FALSE(p.Enabled("ToolButton5"));
        }, shown);
        EXPECT_EQ(shown, 1) << c.unit_index;
    }
}

} // namespace
