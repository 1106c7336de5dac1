/*
 * Lays out the jog cross with its hint label and passes key presses to the shared keyboard jog,
 * which finds the buttons through the TNamedButtons filled here.
 */
#include "CAM/jog_cross.h"

#include "app/manual_key_jog.h"

#include <QFrame>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

namespace tarsis {

// Takes two rows of the caller's grid, row and row + 1, each across four columns.
QFrame* AddJogCross(QWidget& dialog, TNamedButtons& buttons, QGridLayout& grid, int row,
                    const std::function<void(TJogDirection)>& press, std::function<void()> up,
                    std::function<void()> down) {
    auto* label = new QLabel(
        QString::fromUtf8("この中にマウスカーソルが入ったらキーボードが使えます"), &dialog);
    label->setObjectName("Label7");
    grid.addWidget(label, row, 0, 1, 4);
    auto* frame = new QFrame(&dialog);
    frame->setObjectName("Bevel1");
    frame->setFrameShape(QFrame::Box);
    auto* cross = new QGridLayout(frame);
    using D = TJogDirection;
    // Row and column within the frame; cell (1, 1) stays empty, and column 3 is kept for the head
    // buttons.
    const struct {
        const char* name;
        const char* caption;
        int row, column;
        D direction;
    } jogs[] = {{"BtnBack", "奥", 0, 1, D::Back},
                {"BtnLeft", "左", 1, 0, D::Left},
                {"BtnRight", "右", 1, 2, D::Right},
                {"BtnPrev", "手前", 2, 1, D::Prev}};
    for (const auto& j : jogs) {
        // Copied for the handler, which runs long after the loop has ended.
        const D direction = j.direction;
        cross->addWidget(
            buttons.Add(frame, j.name, j.caption, [press, direction] { press(direction); }), j.row,
            j.column);
    }
    const struct {
        const char* name;
        const char* caption;
        int row;
        std::function<void()> click;
    } heads[] = {{"BtnUp", "Ｕｐ", 0, std::move(up)}, {"BtnDown", "Ｄｏｗｎ", 2, std::move(down)}};
    for (const auto& h : heads) {
        QPushButton* button = buttons.Add(frame, h.name, h.caption, h.click);
        // Disabled as well as hidden, so a click() from code gives no clicked signal.
        button->setEnabled(false);
        button->hide();
        cross->addWidget(button, h.row, 3);
    }
    grid.addWidget(frame, row + 1, 0, 1, 4);
    return frame;
}

// Wraps the global function of the same name, giving it the button lookup and the standard keys.
void PressJogKey(manual::TJogMachinery& jog, QKeyEvent& event, const QFrame& frame,
                 const TNamedButtons& buttons) {
    ::PressJogKey(
        jog, event, frame, [&buttons](const std::string& name) { return buttons.Find(name); },
        StandardJogKeys());
}

} // namespace tarsis
