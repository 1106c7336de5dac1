// The combo box over its Qt widget: items and the program's choice shown in the widget, the
// user's choice by mouse and keys running OnSelect or OnChange (and the program's choice none),
// a handler that chooses another item, and OnDropDown and OnCloseUp around the dropped list.
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <string>
#include <vector>

#include "platform/vcl/combo_box.h"

namespace {

class ComboBoxTest : public ::testing::Test {
protected:
    void SetUp() override {
        box.SetBounds(0, 0, 120, 22);
        for (const char* item : {"inch", "mm", "mil"})
            box.Items().Add(item);
        box.Widget()->show();
        QApplication::processEvents();
    }

    // The user moves the choice with the arrow keys of the closed box.
    void key(Qt::Key k) {
        QKeyEvent press(QEvent::KeyPress, k, Qt::NoModifier);
        QApplication::sendEvent(box.Widget(), &press);
        QKeyEvent release(QEvent::KeyRelease, k, Qt::NoModifier);
        QApplication::sendEvent(box.Widget(), &release);
    }
    // The user opens the list, moves to the row and takes it with Return.
    void pick_in_list(int row) {
        box.Widget()->showPopup();
        QApplication::processEvents();
        QAbstractItemView* view = box.Widget()->view();
        view->setCurrentIndex(view->model()->index(row, 0));
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QApplication::sendEvent(view, &press);
        QApplication::processEvents();
    }

    TCustomComboBox box{nullptr};
};

TEST_F(ComboBoxTest, TheWidgetShowsTheItemsAndTheProgramsChoice) {
    QComboBox* widget = box.Widget();
    ASSERT_EQ(widget->count(), 3);
    EXPECT_EQ(widget->itemText(1).toStdString(), "mm");
    EXPECT_EQ(widget->currentIndex(), -1);
    int changes = 0;
    box.OnChange = [&](TObject*) { ++changes; };
    box.SetItemIndex(2);
    EXPECT_EQ(widget->currentIndex(), 2);
    EXPECT_EQ(box.Text(), "mil");
    box.SetItemIndex(7);
    EXPECT_EQ(box.ItemIndex(), -1);
    EXPECT_EQ(widget->currentIndex(), -1);
    // Emptying the items takes the choice away; the program's changes run no event.
    box.SetItemIndex(1);
    box.Items().Clear();
    EXPECT_EQ(box.ItemIndex(), -1);
    EXPECT_EQ(widget->count(), 0);
    box.Items().Add("again");
    EXPECT_EQ(widget->count(), 1);
    EXPECT_EQ(changes, 0);
}

TEST_F(ComboBoxTest, TheUsersChoiceRunsSelectOrElseChange) {
    struct Case {
        const char* what;
        bool bind_select;
        int selects, changes;
    } cases[] = {{"OnSelect bound", true, 1, 0}, {"only OnChange", false, 0, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        box.SetItemIndex(0);
        int selects = 0, changes = 0, seen = -2;
        box.OnSelect = nullptr;
        if (c.bind_select)
            box.OnSelect = [&](TObject*) {
                ++selects;
                seen = box.ItemIndex();
            };
        box.OnChange = [&](TObject*) {
            ++changes;
            seen = box.ItemIndex();
        };
        pick_in_list(1);
        EXPECT_EQ(selects, c.selects);
        EXPECT_EQ(changes, c.changes);
        EXPECT_EQ(seen, 1);
        EXPECT_EQ(box.ItemIndex(), 1);
        EXPECT_EQ(box.Text(), "mm");
    }
}

TEST_F(ComboBoxTest, KeysChooseToo) {
    box.SetItemIndex(0);
    std::vector<int> chosen;
    box.OnChange = [&](TObject*) { chosen.push_back(box.ItemIndex()); };
    key(Qt::Key_Down);
    key(Qt::Key_Down);
    key(Qt::Key_Down); // past the last item: no new choice
    EXPECT_EQ(chosen, (std::vector<int>{1, 2}));
    EXPECT_EQ(box.ItemIndex(), 2);
}

TEST_F(ComboBoxTest, AHandlerThatRefusesTheChoiceIsShownInTheWidget) {
    box.SetItemIndex(0);
    box.OnChange = [&](TObject*) {
        if (box.ItemIndex() == 2)
            box.SetItemIndex(0);
    };
    pick_in_list(2);
    EXPECT_EQ(box.ItemIndex(), 0);
    EXPECT_EQ(box.Widget()->currentIndex(), 0);
}

TEST_F(ComboBoxTest, OpeningAndClosingTheListRunTheirEvents) {
    std::vector<std::string> events;
    box.OnDropDown = [&](TObject*) { events.push_back(box.DroppedDown() ? "down" : "?"); };
    box.OnCloseUp = [&](TObject*) { events.push_back(box.DroppedDown() ? "?" : "up"); };
    box.SetDroppedWidth(10); // never narrower than the box
    EXPECT_EQ(box.DroppedWidth(), 120);
    box.SetDroppedWidth(300);
    box.Widget()->showPopup();
    QApplication::processEvents();
    EXPECT_GE(box.Widget()->view()->width(), 300);
    box.Widget()->hidePopup();
    QApplication::processEvents();
    EXPECT_EQ(events, (std::vector<std::string>{"down", "up"}));
}

} // namespace
