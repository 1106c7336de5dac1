#include "app/manual_key_jog.h"

#include <QCursor>
#include <QKeyEvent>
#include <QPushButton>
#include <QWidget>

#include "manual/click_button.h"

const TJogKeyButtons& StandardJogKeys() {
    using manual::TJogButton;
    static const TJogKeyButtons keys = {
        {TJogButton::Up, "BtnUp"},     {TJogButton::Down, "BtnDown"},
        {TJogButton::Left, "BtnLeft"}, {TJogButton::Right, "BtnRight"},
        {TJogButton::Back, "BtnBack"}, {TJogButton::Prev, "BtnPrev"},
        {TJogButton::Ok, "OKBtn"},     {TJogButton::Cancel, "CancelBtn"}};
    return keys;
}

void PressJogKey(manual::TJogMachinery& jog, QKeyEvent& event, const QWidget& frame,
                 const std::function<QPushButton*(const std::string&)>& button,
                 const TJogKeyButtons& names) {
    const bool inside = frame.rect().contains(frame.mapFromGlobal(QCursor::pos()));
    const auto found = names.find(jog.KeyPressed(event.key(), inside));
    if (found != names.end())
        if (QPushButton* pressed = button(found->second))
            manual::ClickButton(*pressed);
    event.accept();
}

void ReleaseJogKey(manual::TJogMachinery& jog, QKeyEvent& event) {
    if (!event.isAutoRepeat())
        jog.KeyReleased();
    event.accept();
}
