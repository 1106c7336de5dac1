#pragma once

// Plays the user of modal dialogs in offscreen tests: while the driver lives, every dialog of
// type T that becomes the active modal window is handed once to the test's action, which
// drives it by its widgets (clicks, choices) as a user would. When several drivers of one type
// live at once, the newest one acts: their timers would otherwise race for each dialog, and
// which answer a dialog got would depend on the machine's load.

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

#include <QApplication>
#include <QMouseEvent>
#include <QPointer>
#include <QTimer>
#include <QWidget>

template <class T> class ModalDriver {
public:
    explicit ModalDriver(std::function<void(T&)> act) : act_(std::move(act)) {
        Live().push_back(this);
        timer_.setInterval(1);
        QObject::connect(&timer_, &QTimer::timeout, [this] { Poll(); });
        timer_.start();
    }

    ~ModalDriver() {
        auto& live = Live();
        live.erase(std::remove(live.begin(), live.end(), this), live.end());
    }
    ModalDriver(const ModalDriver&) = delete;
    ModalDriver& operator=(const ModalDriver&) = delete;

    int handled() const { return handled_; }

private:
    static std::vector<ModalDriver*>& Live() {
        static std::vector<ModalDriver*> live;
        return live;
    }

    void Poll() {
        if (Live().back() != this)
            return;
        auto* dialog = dynamic_cast<T*>(QApplication::activeModalWidget());
        if (!dialog || dialog == last_)
            return;
        last_ = dialog;
        ++handled_;
        act_(*dialog);
    }

    std::function<void(T&)> act_;
    QTimer timer_;
    QPointer<QWidget> last_;
    int handled_ = 0;
};

// A left click (press and release) at a point of a widget, through the event queue's handlers.
inline void ClickAt(QWidget* widget, const QPoint& point) {
    const QPointF local(point);
    const QPointF global(widget->mapToGlobal(point));
    QMouseEvent press(QEvent::MouseButtonPress, local, global, Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(widget, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, local, global, Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(widget, &release);
}
