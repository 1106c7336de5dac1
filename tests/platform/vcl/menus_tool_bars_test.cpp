// Menus, tool bars, action lists, image lists and aligned controls.
#include <gtest/gtest.h>

#include <QImage>

#include "platform/vcl/action_list.h"
#include "platform/vcl/exceptions.h"
#include "platform/vcl/image_list.h"
#include "platform/vcl/menus.h"
#include "platform/vcl/panel.h"
#include "platform/vcl/tool_bar.h"

namespace {

TEST(Menus, ItemsLeaveTheirParentWhenDestroyedAndReportChanges) {
    TComponent owner(nullptr);
    TMainMenu menu(&owner);
    int changes = 0;
    menu.OnChange = [&changes] { ++changes; };
    auto* file = new TMenuItem(&owner);
    auto* exit = new TMenuItem(&owner);
    menu.Items()->Add(file);
    file->Add(exit);
    exit->SetCaption("E&xit");
    EXPECT_EQ(changes, 3);
    EXPECT_EQ(exit->Parent(), file);
    delete exit;
    EXPECT_EQ(file->Count(), 0);
    EXPECT_THROW(file->Insert(2, new TMenuItem(&owner)), EListError);
    menu.OnChange = nullptr;
}

TEST(Menus, AnItemShowsItsAction) {
    TComponent owner(nullptr);
    TActionList list(&owner);
    auto* action = new TAction(&owner);
    action->Caption = "Run";
    action->SetActionList(&list);
    int runs = 0;
    action->OnExecute = [&runs](TObject*) { ++runs; };
    TMenuItem item(&owner);
    item.SetAction(action);
    EXPECT_EQ(item.ShownCaption(), "Run");
    action->Enabled = false;
    EXPECT_FALSE(item.ShownEnabled());
    item.Click();
    EXPECT_EQ(runs, 0);
    action->Enabled = true;
    // The list may take the execution over, as a command loop does.
    bool take_over = true;
    list.OnExecute = [&take_over](TAction*, bool& handled) { handled = take_over; };
    item.Click();
    EXPECT_EQ(runs, 0);
    take_over = false;
    item.Click();
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(list.ActionCount(), 1);
    delete action;
    EXPECT_EQ(list.ActionCount(), 0);
}

TEST(Menus, HotkeysAreNotDrawn) {
    EXPECT_EQ(StripHotkey("E&xit"), "Exit");
    EXPECT_EQ(StripHotkey("終了(&X)"), "終了(X)");
    EXPECT_EQ(StripHotkey("Save && close"), "Save & close");
    EXPECT_EQ(StripHotkey("trailing&"), "trailing&");
}

TEST(ImageLists, MaskedPicturesComeAndGoByIndex) {
    TImageList images(nullptr);
    QImage red(4, 4, QImage::Format_RGB32);
    red.fill(QColor(255, 0, 0));
    red.setPixel(0, 3, qRgb(255, 0, 255));
    EXPECT_EQ(images.AddMasked(red, RGB(255, 0, 255)), 0);
    EXPECT_EQ(images.AddMasked(red, clBlack), 1);
    EXPECT_EQ(qAlpha(images.Image(0).pixel(0, 3)), 0);
    EXPECT_EQ(qAlpha(images.Image(0).pixel(1, 1)), 255);
    images.Delete(0);
    EXPECT_EQ(images.Count(), 1);
    EXPECT_EQ(qAlpha(images.Image(0).pixel(0, 3)), 255);
    EXPECT_TRUE(images.Image(5).isNull());
    EXPECT_THROW(images.Delete(3), EListError);
}

TEST(ToolBars, ButtonsLineUpAndTheBarFitsThem) {
    TComponent owner(nullptr);
    TToolBar bar(&owner);
    bar.AutoSize = true;
    auto* first = new TToolButton(&owner);
    first->SetParent(&bar);
    auto* divider = new TToolButton(&owner);
    divider->SetStyle(tbsDivider);
    divider->SetParent(&bar);
    auto* drop = new TToolButton(&owner);
    drop->SetStyle(tbsDropDown);
    drop->SetParent(&bar);
    EXPECT_EQ(first->Left(), 2);
    EXPECT_EQ(divider->Left(), 25);
    EXPECT_EQ(divider->Width(), 8);
    EXPECT_EQ(drop->Left(), 33);
    EXPECT_EQ(drop->Width(), 39);
    EXPECT_EQ(bar.Width(), 74);
    EXPECT_EQ(bar.ButtonCount(), 3);
    EXPECT_EQ(bar.Buttons(2), drop);
}

// Tool bars whose captions made them wider than their saved places: none covers the one
// before it, none passes the right edge, a row saved over the one above goes below it, and a
// bar without a shown button takes no room.
TEST(ToolBars, TheControlBarLinesUpItsBarsSoThatNoneCoversAnother) {
    TComponent owner(nullptr);
    TControlBar holder(&owner);
    holder.SetBounds(0, 0, 300, 26);
    // The bars are built hidden, as a mode builds them, and put at their saved places.
    std::vector<TToolBar*> bars;
    const auto bar_at = [&](int left, int top, int buttons) {
        auto* bar = new TToolBar(&owner);
        bar->SetVisible(false);
        bar->AutoSize = true;
        bar->SetParent(&holder);
        for (int i = 0; i < buttons; ++i)
            (new TToolButton(&owner))->SetParent(bar); // 23 pixels each, 2 on either side
        bar->SetBounds(left, top, bar->Width(), 26);
        bars.push_back(bar);
        return bar;
    };
    TToolBar* first = bar_at(0, 0, 4);   // 96 wide
    TToolBar* second = bar_at(50, 0, 4); // placed inside the first
    TToolBar* empty = bar_at(10, 26, 0);
    TToolBar* third = bar_at(150, 0, 5);      // 119 wide, ends past 300
    TToolBar* next_row = bar_at(0, 10, 2);    // saved over the first row
    TToolBar* far_right = bar_at(250, 60, 4); // the first of its row, saved past the edge
    for (TToolBar* bar : bars)
        bar->SetVisible(true);
    holder.LineUpBars();
    struct Case {
        const char* what;
        TToolBar* bar;
        int left, top;
    } const cases[] = {{"first", first, 0, 0},
                       {"moved after the first", second, 96, 0},
                       {"would pass the edge: a row of its own", third, 0, 26},
                       {"its own row below the wrapped one", next_row, 0, 52},
                       {"moved left to end at the edge", far_right, 300 - 96, 78}};
    for (const Case& c : cases) {
        EXPECT_EQ(c.bar->Left(), c.left) << c.what;
        EXPECT_EQ(c.bar->Top(), c.top) << c.what;
    }
    EXPECT_EQ(empty->Left(), 10) << "a bar without buttons stays where it was";
    for (TToolBar* bar : bars)
        EXPECT_LE(bar->Left() + bar->Width(), holder.Width()) << "every button can be reached";
    holder.AdjustSize();
    EXPECT_EQ(holder.Height(), 106);
}

// A bar with more buttons than the control bar is wide folds them into lines inside it; a
// wider control bar takes them back onto one line, and the bars back to their own places.
TEST(ToolBars, ABarWiderThanItsControlBarFoldsItsButtonsUntilThereIsRoom) {
    TComponent owner(nullptr);
    TControlBar holder(&owner);
    holder.SetBounds(0, 0, 150, 26);
    auto* bar = new TToolBar(&owner);
    bar->AutoSize = true;
    bar->SetParent(&holder);
    for (int i = 0; i < 10; ++i)
        (new TToolButton(&owner))->SetParent(bar); // 23 pixels each: 234 on one line
    auto* beside = new TToolBar(&owner);
    beside->AutoSize = true;
    beside->SetParent(&holder);
    (new TToolButton(&owner))->SetParent(beside);
    beside->SetBounds(100, 0, beside->Width(), beside->Height());
    holder.LineUpBars();
    EXPECT_LE(bar->Left() + bar->Width(), holder.Width());
    EXPECT_EQ(bar->Height(), 2 * bar->ButtonHeight + 4) << "two lines of buttons";
    for (int i = 0; i < bar->ButtonCount(); ++i)
        EXPECT_LE(bar->Buttons(i)->Left() + bar->Buttons(i)->Width(), bar->Width()) << i;
    EXPECT_GE(beside->Top(), bar->Top() + bar->Height()) << "the next bar below the folded one";

    holder.SetBounds(0, 0, 400, holder.Height());
    EXPECT_EQ(bar->Height(), bar->ButtonHeight + 4) << "one line again";
    EXPECT_EQ(bar->Width(), 10 * 23 + 4);
    EXPECT_EQ(beside->Top(), 0) << "back in its own row";
    EXPECT_EQ(beside->Left(), bar->Width()) << "right after the bar it was put inside";
}

TEST(Align, SidesThenTheClient) {
    TForm form(nullptr);
    form.SetBounds(0, 0, 400, 300);
    TPanel top(nullptr), bottom(nullptr), left(nullptr), client(nullptr);
    top.SetHeight(30);
    top.SetAlign(alTop);
    bottom.SetHeight(20);
    bottom.SetAlign(alBottom);
    left.SetWidth(100);
    left.SetAlign(alLeft);
    client.SetAlign(alClient);
    for (TPanel* p : {&top, &bottom, &left, &client})
        p->SetParent(&form);
    EXPECT_EQ(top.BoundsRect(), TRect(0, 0, 400, 30));
    EXPECT_EQ(bottom.BoundsRect(), TRect(0, 280, 400, 300));
    EXPECT_EQ(left.BoundsRect(), TRect(0, 30, 100, 280));
    EXPECT_EQ(client.BoundsRect(), TRect(100, 30, 400, 280));
    form.SetBounds(0, 0, 500, 300);
    EXPECT_EQ(client.BoundsRect(), TRect(100, 30, 500, 280));
    left.SetVisible(false);
    EXPECT_EQ(client.Left(), 0);
    // A splitter resizes the control before it.
    left.SetVisible(true);
    TSplitter splitter(nullptr);
    splitter.SetParent(&form);
    client.SetParent(nullptr);
    client.SetParent(&form);
    EXPECT_EQ(splitter.ResizedControl(), &left);
    splitter.MouseDown(mbLeft, TShiftState(), 1, 5);
    splitter.MouseMove(TShiftState(), 21, 5);
    splitter.MouseUp(mbLeft, TShiftState(), 21, 5);
    EXPECT_EQ(left.Width(), 120);
    EXPECT_EQ(client.Left(), 123);
    for (TPanel* p : {&top, &bottom, &left, &client})
        p->SetParent(nullptr);
    splitter.SetParent(nullptr);
}

} // namespace

#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QWidget>

namespace {

QAction* find_action(QWidget* window, const QString& text) {
    for (QAction* action : window->findChildren<QAction*>())
        if (action->text() == text)
            return action;
    return nullptr;
}

TEST(FormMenu, TheShownBarFollowsTheMenuAndClicksReachTheItems) {
    TForm form(nullptr);
    form.SetBounds(0, 0, 400, 300);
    TMainMenu menu(&form);
    auto* file = new TMenuItem(&form);
    file->SetCaption("&File");
    menu.Items()->Add(file);
    auto* open = new TMenuItem(&form);
    open->SetCaption("&Open");
    int clicks = 0;
    open->OnClick = [&clicks](TObject*) { ++clicks; };
    file->Add(open);
    auto* modes = new TMenuItem(&form);
    modes->SetCaption("&Modes");
    modes->SetRightJustify(true);
    modes->Add(new TMenuItem(&form));
    modes->Items(0)->SetCaption("Simplan");
    menu.Items()->Add(modes);
    TPanel client(nullptr);
    client.SetAlign(alClient);
    client.SetParent(&form);
    form.SetMenu(&menu);
    form.Show();
    QWidget* window = form.Handle();
    ASSERT_GT(form.ClientTop(), 0);
    EXPECT_EQ(client.Top(), 0);
    EXPECT_EQ(client.Height(), 300 - form.ClientTop());

    QAction* action = find_action(window, "&Open");
    ASSERT_NE(action, nullptr);
    action->trigger();
    EXPECT_EQ(clicks, 1);
    // A change is shown once it is over.
    open->SetCaption("&Open...");
    QApplication::processEvents();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(find_action(window, "&Open"), nullptr);
    ASSERT_NE(find_action(window, "&Open..."), nullptr);
    // The right-justified menu sits in the bar's corner.
    auto* bar = window->findChild<QMenuBar*>();
    ASSERT_NE(bar, nullptr);
    auto* corner = qobject_cast<QMenuBar*>(bar->cornerWidget(Qt::TopRightCorner));
    ASSERT_NE(corner, nullptr);
    ASSERT_EQ(corner->actions().size(), 1);
    EXPECT_EQ(corner->actions()[0]->text(), "&Modes");
    // The user resizes the window: the aligned control follows.
    window->resize(500, 350);
    QApplication::processEvents();
    EXPECT_EQ(client.Width(), 500);
    client.SetParent(nullptr);
    form.SetMenu(nullptr);
}

} // namespace

namespace {

// A tool button that counts the repaints it is asked for.
class CountingToolButton : public TToolButton {
public:
    using TToolButton::TToolButton;
    void Invalidate() override {
        ++repaints;
        TToolButton::Invalidate();
    }
    int repaints = 0;
};

TEST(ToolBars, AButtonRepaintsWhenItsActionChangesStateAndForgetsAnActionThatGoes) {
    TComponent owner(nullptr);
    auto* action = new TAction(&owner);
    auto* button = new CountingToolButton(&owner);
    button->SetAction(action);
    auto* speed = new TSpeedButton(&owner);
    speed->SetAction(action);

    const int before = button->repaints;
    action->Enabled = false;
    EXPECT_EQ(button->repaints, before + 1);
    EXPECT_FALSE(speed->Enabled());
    action->Enabled = false; // no change, no repaint
    action->Checked = true;
    action->Visible = false;
    EXPECT_EQ(button->repaints, before + 3);
    EXPECT_FALSE(speed->Visible());

    // A button that shows another action is no longer told of the first one.
    TAction other(&owner);
    button->SetAction(&other);
    const int after_switch = button->repaints;
    action->Enabled = true;
    EXPECT_EQ(button->repaints, after_switch);
    EXPECT_TRUE(speed->Enabled());

    delete speed; // a destroyed button leaves the action's list
    action->Checked = false;
    auto* left = new TSpeedButton(&owner);
    left->SetAction(action);
    delete action; // a destroyed action leaves its buttons without one
    EXPECT_EQ(left->Action(), nullptr);
    EXPECT_EQ(button->Action(), &other);
}

} // namespace
