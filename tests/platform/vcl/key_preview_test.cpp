// Keys of a form: with key preview the form's handler runs first and a key it consumes never
// reaches the focused control; each key event reaches the handler once.
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QTreeWidget>
#include <string>
#include <vector>

#include "platform/vcl/qt_input.h"
#include "platform/vcl/tree_view.h"

namespace {

class KeyPreview : public ::testing::Test {
protected:
    void SetUp() override {
        form.SetBounds(0, 0, 300, 200);
        form.Handle();
        tree = new TTreeView(&form);
        tree->SetAlign(alClient);
        tree->SetParent(&form);
        for (const char* text : {"one", "two", "three"})
            tree->Items().Add(text);
        tree->SetSelected(tree->Items().Item(0));
        form.OnKeyDown = [this](TObject*, unsigned short& key, TShiftState shift) {
            log.push_back("form down " + std::to_string(key) +
                          (shift.Contains(ssCtrl) ? "+c" : ""));
            if (consume)
                key = 0;
        };
        form.OnKeyUp = [this](TObject*, unsigned short& key, TShiftState) {
            log.push_back("form up " + std::to_string(key));
        };
        tree->OnKeyDown = [this](TObject*, unsigned short& key, TShiftState) {
            log.push_back("tree down " + std::to_string(key));
        };
    }
    void Send(QWidget* target, QEvent::Type type, Qt::Key key,
              Qt::KeyboardModifiers mods = Qt::NoModifier) {
        QKeyEvent event(type, key, mods);
        QApplication::sendEvent(target, &event);
    }

    TForm form{nullptr};
    TTreeView* tree = nullptr;
    std::vector<std::string> log;
    bool consume = false;
};

TEST_F(KeyPreview, TheFormSeesTheKeysOfItsControlsFirst) {
    form.KeyPreview = true;
    Send(tree->Widget(), QEvent::KeyPress, Qt::Key_Down, Qt::ControlModifier);
    Send(tree->Widget(), QEvent::KeyRelease, Qt::Key_Down);
    const std::string down = std::to_string(VK_DOWN);
    EXPECT_EQ(log, (std::vector<std::string>{"form down " + down + "+c", "tree down " + down,
                                             "form up " + down}));
    EXPECT_EQ(tree->Selected(), tree->Items().Item(1)) << "Ctrl+Down still moves the focus";

    log.clear();
    consume = true;
    Send(tree->Widget(), QEvent::KeyPress, Qt::Key_Down);
    EXPECT_EQ(log, std::vector<std::string>{"form down " + down});
    EXPECT_EQ(tree->Selected(), tree->Items().Item(1));
}

TEST_F(KeyPreview, WithoutPreviewTheFormSeesOnlyItsOwnWindowsKeys) {
    Send(tree->Widget(), QEvent::KeyPress, Qt::Key_Down);
    EXPECT_EQ(log, std::vector<std::string>{"tree down " + std::to_string(VK_DOWN)});
    log.clear();
    Send(form.Handle(), QEvent::KeyPress, Qt::Key_A);
    EXPECT_EQ(log, std::vector<std::string>{"form down " + std::to_string('A')});
}

TEST(VirtualKeys, QtKeysMapToTheirCodes) {
    struct Case {
        int qt;
        unsigned short vk;
    } cases[] = {
        {Qt::Key_A, 'A'},
        {Qt::Key_Z, 'Z'},
        {Qt::Key_5, '5'},
        {Qt::Key_Escape, VK_ESCAPE},
        {Qt::Key_Backspace, VK_BACK},
        {Qt::Key_Delete, VK_DELETE},
        {Qt::Key_PageUp, VK_PRIOR},
        {Qt::Key_PageDown, VK_NEXT},
        {Qt::Key_Home, VK_HOME},
        {Qt::Key_Backtab, VK_TAB},
        {Qt::Key_F2, VK_F1 + 1},
        {Qt::Key_Enter, VK_RETURN},
        {Qt::Key_unknown, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(VirtualKeyOfQtKey(c.qt), c.vk) << c.qt;
}

} // namespace
