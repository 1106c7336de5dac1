#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QMouseEvent>
#include <QProgressDialog>
#include <QTimer>
#include <QToolTip>
#include <QWidget>

#include "platform/sysutils.h"
#include "platform/user_services.h"
#include "platform/vcl/control.h"
#include "platform/vcl/qt_user_services.h"

namespace {

// Presses the button with that text on the message box once it is shown.
void AnswerNextBox(const QString& button_text, QString* seen_text = nullptr) {
    QTimer::singleShot(0, [=] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        if (seen_text)
            *seen_text = box->text();
        for (QAbstractButton* b : box->buttons())
            if (b->text().remove('&') == button_text)
                b->click();
    });
}

TEST(QtUserServicesTest, MessageBoxesAnswerWithTheWindowsCodes) {
    platform::QtUserServices services;
    struct Case {
        unsigned flags;
        const char* press;
        int answer;
    } cases[] = {
        {platform::MB_YESNO, "Yes", platform::IDYES},
        {platform::MB_YESNOCANCEL | platform::MB_ICONQUESTION, "Cancel", platform::IDCANCEL},
        {platform::MB_RETRYCANCEL, "Retry", platform::IDRETRY},
        {platform::MB_OK | platform::MB_ICONERROR, "OK", platform::IDOK},
    };
    for (const auto& c : cases) {
        QString shown;
        AnswerNextBox(c.press, &shown);
        EXPECT_EQ(services.message_box("Save the board?", "QX Path", c.flags), c.answer);
        EXPECT_EQ(shown, "Save the board?");
    }
}

TEST(QtUserServicesTest, EscapeGivesTheCautiousAnswer) {
    platform::QtUserServices services;
    QTimer::singleShot(0, [] {
        QWidget* box = QApplication::activeModalWidget();
        ASSERT_NE(box, nullptr);
        QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(box, &escape);
    });
    EXPECT_EQ(services.message_box("Delete?", "QX Path", platform::MB_YESNO), platform::IDNO);
}

TEST(QtUserServicesTest, ProgressReportsCancel) {
    platform::QtUserServices services;
    services.progress_begin("Converting", 10);
    services.progress_step(3, "layer 1");
    EXPECT_FALSE(services.progress_cancelled());
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* dialog = qobject_cast<QProgressDialog*>(w))
            dialog->cancel();
    EXPECT_TRUE(services.progress_cancelled());
    services.progress_end();
    EXPECT_FALSE(services.progress_cancelled());
}

// A form with a paint box at (50, 40), 100 x 80 pixels.
class HostWidgetTest : public ::testing::Test {
protected:
    HostWidgetTest() : form(nullptr), box(new TPaintBox(&form)) {
        form.SetBounds(0, 0, 200, 150);
        box->SetParent(&form);
        box->SetBounds(50, 40, 100, 80);
    }
    TForm form;
    TPaintBox* box;
};

TEST_F(HostWidgetTest, MouseReachesTheGraphicChildInItsOwnCoordinates) {
    std::vector<std::string> log;
    box->OnMouseDown = [&](TObject*, TMouseButton b, TShiftState s, int x, int y) {
        log.push_back("down " + std::to_string(b) + " " + std::to_string(s.Bits()) + " " +
                      std::to_string(x) + "," + std::to_string(y));
    };
    box->OnClick = [&](TObject*) { log.push_back("click"); };
    int form_presses = 0;
    form.OnMouseDown = [&](TObject*, TMouseButton, TShiftState, int, int) { ++form_presses; };
    QWidget* window = form.Handle();
    auto send = [window](QEvent::Type type, QPoint at, Qt::MouseButton button,
                         Qt::MouseButtons held, Qt::KeyboardModifiers mods) {
        QMouseEvent e(type, QPointF(at), window->mapToGlobal(QPointF(at)), button, held, mods);
        QApplication::sendEvent(window, &e);
    };
    send(QEvent::MouseButtonPress, {60, 50}, Qt::LeftButton, Qt::LeftButton, Qt::ShiftModifier);
    send(QEvent::MouseButtonRelease, {61, 52}, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    send(QEvent::MouseButtonPress, {10, 10}, Qt::RightButton, Qt::RightButton, Qt::NoModifier);
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[0], "down 0 " + std::to_string(TShiftState{ssShift, ssLeft}.Bits()) + " 10,10");
    EXPECT_EQ(log[1], "click");
    EXPECT_EQ(form_presses, 1);
}

TEST_F(HostWidgetTest, CapturedChildKeepsTheMouseOutsideItsBounds) {
    TPoint last(-1, -1);
    box->OnMouseMove = [&](TObject*, TShiftState, int x, int y) { last = {x, y}; };
    box->SetMouseCapture(true);
    QWidget* window = form.Handle();
    QMouseEvent move(QEvent::MouseMove, QPointF(5, 5), window->mapToGlobal(QPointF(5, 5)),
                     Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(window, &move);
    EXPECT_EQ(last, TPoint(-45, -35));
}

} // namespace

namespace {

TEST_F(HostWidgetTest, ToolTipAsksTheControlUnderThePointer) {
    box->SetHint("Board view");
    QWidget* window = form.Handle();
    window->show();
    auto ask = [window](QPoint at) {
        QHelpEvent e(QEvent::ToolTip, at, window->mapToGlobal(at));
        QApplication::sendEvent(window, &e);
        return QToolTip::isVisible() ? QToolTip::text().toStdString() : std::string();
    };
    EXPECT_EQ(ask({60, 50}), "") << "ShowHint is off";
    box->SetShowHint(true);
    EXPECT_EQ(ask({60, 50}), "Board view");
    THintInfo info;
    EXPECT_EQ(form.CMHintShow(info), 1) << "the form has no hint";
}

} // namespace

namespace {

TEST(FormTest, ShowModalRunsUntilAResultIsSet) {
    TForm dialog(nullptr);
    dialog.SetCaption("Drilling conditions");
    int shown = 0;
    dialog.OnShow = [&](TObject*) {
        ++shown;
        QTimer::singleShot(0, [&] { dialog.SetModalResult(mrOk); });
    };
    EXPECT_EQ(dialog.ShowModal(), mrOk);
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(dialog.ModalResult(), mrNone);
    EXPECT_EQ(dialog.Handle()->windowTitle(), "Drilling conditions");
    EXPECT_FALSE(dialog.Handle()->isVisible());
}

TEST(FormTest, ClosingAModalFormCancelsIt) {
    TForm dialog(nullptr);
    bool closed = false;
    dialog.OnClose = [&](TObject*) { closed = true; };
    dialog.OnShow = [&](TObject*) { QTimer::singleShot(0, [&] { dialog.Close(); }); };
    EXPECT_EQ(dialog.ShowModal(), mrCancel);
    EXPECT_TRUE(closed);
}

} // namespace

namespace {

// A handler that fails while the window paints or passes the mouse is reported, and the window
// still shows: the error must not unwind through Qt.
TEST_F(HostWidgetTest, FailingPaintAndMouseHandlersAreReported) {
    platform::ScriptedUserServices services;
    platform::ScopedUserServices installed(services);
    box->OnPaint = [](TObject*) { throw EConvertError("paint failed"); };
    box->OnMouseDown = [](TObject*, TMouseButton, TShiftState, int, int) {
        throw EConvertError("press failed");
    };
    QWidget* window = form.Handle();
    QImage shot;
    EXPECT_NO_THROW(shot = window->grab().toImage());
    EXPECT_EQ(shot.size(), QSize(200, 150));
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(60, 50),
                      window->mapToGlobal(QPointF(60, 50)), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    EXPECT_NO_THROW(QApplication::sendEvent(window, &press));
    std::vector<std::string> texts;
    for (const auto& m : services.messages())
        texts.push_back(m.text);
    ASSERT_GE(texts.size(), 2u);
    EXPECT_EQ(texts.front(), "paint failed");
    EXPECT_EQ(texts.back(), "press failed");
}

TEST_F(HostWidgetTest, PaintMessageRepaintsChildrenAndWipesTransientMarks) {
    int painted = 0;
    box->OnPaint = [&](TObject*) {
        ++painted;
        box->Canvas()->Brush().SetColor(clGreen);
        box->Canvas()->FillRect(box->ClientRect());
    };
    // A mark drawn outside the painting, as rubber bands and cross-hairs are.
    box->Canvas()->Pen().SetMode(pmXor);
    box->Canvas()->MoveTo(0, 10);
    box->Canvas()->LineTo(100, 10);
    const QImage shot = form.Handle()->grab().toImage();
    EXPECT_GE(painted, 1);
    EXPECT_EQ(FromQColor(shot.pixelColor(60, 50)), clGreen);
    EXPECT_EQ(FromQColor(shot.pixelColor(70, 50)), clGreen) << "the mark is gone";
    EXPECT_NE(FromQColor(shot.pixelColor(10, 10)), clGreen);
}

} // namespace
