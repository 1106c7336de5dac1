#pragma once

// Plays the user of the main window's editing commands: each step waits until the window asks
// for it (a pick in the view, the numeric bar, the right-button menu, the candidate list) and
// then answers as the
// user would, by mouse events on the view, keys and text in the numeric bar, or a menu click.

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QTimer>
#include <functional>
#include <string>
#include <vector>

#include "app/candidate_list.h"
#include "app/numeric_bar.h"
#include "app/view_interaction.h"
#include "shell_fixture.h"

class EditCommandDriver {
public:
    using point2 = Usrvcl::point2;

    explicit EditCommandDriver(TForm1& form) : form_(form) {
        timer_.setInterval(1);
        QObject::connect(&timer_, &QTimer::timeout, [this] { Poll(); });
        timer_.start();
    }

    // A left click at a document point, while a pick waits.
    EditCommandDriver& Click(const point2& p) {
        steps_.push_back({Wait::Pick, [this, p] {
                              const TPoint px = form_.PlotBox1->WindowToViewport(p.x(), p.y());
                              form_.PlotBox1MouseMove(form_.PlotBox1, {}, px.X, px.Y);
                              form_.PlotBox1MouseDown(form_.PlotBox1, mbLeft, {ssLeft}, px.X, px.Y);
                              form_.PlotBox1MouseUp(form_.PlotBox1, mbLeft, {}, px.X, px.Y);
                          }});
        return *this;
    }
    // A right click while a pick waits (in the filtered selection it opens the menu).
    EditCommandDriver& RightClick() {
        steps_.push_back({Wait::Pick, [this] {
                              form_.PlotBox1MouseDown(form_.PlotBox1, mbRight, {}, 5, 5);
                              form_.PlotBox1MouseUp(form_.PlotBox1, mbRight, {}, 5, 5);
                          }});
        return *this;
    }
    // Esc while a pick waits (the key's step; the key itself is left to the pointer's place).
    EditCommandDriver& Escape() {
        steps_.push_back({Wait::Pick, [this] { form_.EscapeKeyProcess(); }});
        return *this;
    }
    // Tab released while a point pick waits: the numeric bar opens for the point.
    EditCommandDriver& Tab() {
        steps_.push_back({Wait::Pick, [this] {
                              unsigned short key = VK_TAB;
                              form_.FormKeyUp(&form_, key, {});
                          }});
        return *this;
    }
    // Text typed into the open numeric bar, then Enter (or Esc with cancel).
    EditCommandDriver& Type(const std::string& text, bool cancel = false) {
        steps_.push_back({Wait::Bar, [this, text, cancel] {
                              seen_entries_.push_back(form_.Form14->EntryText());
                              form_.Form14->SetEntryText(text);
                              Press(cancel ? Qt::Key_Escape : Qt::Key_Return);
                          }});
        return *this;
    }
    // The item of the open right-button menu at that place, highlighted and triggered as a
    // click on it does.
    EditCommandDriver& Choose(int item) {
        steps_.push_back({Wait::Menu, [item] {
                              auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
                              QAction* chosen = menu->actions().at(item);
                              menu->setActiveAction(chosen);
                              chosen->trigger();
                              menu->close();
                          }});
        return *this;
    }
    // A left click on an entry of the open candidate list (row -1: Esc in the list).
    EditCommandDriver& Candidate(int row) {
        steps_.push_back({Wait::List, [row] {
                              if (row < 0) {
                                  unsigned short key = VK_ESCAPE;
                                  Form24->ListBox1KeyDown(key);
                                  return;
                              }
                              Form24->ListBox1->setCurrentRow(row);
                              Form24->ListBox1MouseUp(Qt::LeftButton);
                          }});
        return *this;
    }
    // What the candidate list offered each time it opened.
    const std::vector<int>& ListSizes() const { return list_sizes_; }
    // Anything to do while a pick waits (a second start of the command ...).
    EditCommandDriver& During(std::function<void()> action) {
        steps_.push_back({Wait::Pick, std::move(action)});
        return *this;
    }

    // Every step was taken, and the command asked for nothing more.
    bool Finished() const { return next_ == steps_.size() && !overran_; }
    // What the numeric bar showed in its entry each time it opened.
    const std::vector<std::string>& SeenEntries() const { return seen_entries_; }

private:
    enum class Wait { Pick, Bar, Menu, List };
    struct Step {
        Wait wait;
        std::function<void()> act;
    };

    void Press(int key) {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
        QApplication::sendEvent(form_.Form14->ComboBox1->lineEdit(), &press);
    }

    bool Ready(Wait wait) const {
        QWidget* modal = QApplication::activeModalWidget();
        switch (wait) {
        case Wait::Pick:
            return !modal && !QApplication::activePopupWidget() && !ListOpen() &&
                   (form_.Interaction().inputState == 1 || form_.Interaction().inputState == 4 ||
                    form_.Interaction().inputState == 6);
        case Wait::List:
            return ListOpen();
        case Wait::Bar:
            return modal == form_.Form14.get() && form_.Form14->isVisible();
        case Wait::Menu:
            return qobject_cast<QMenu*>(QApplication::activePopupWidget()) != nullptr;
        }
        return false;
    }

    static bool ListOpen() { return Form24 != nullptr && Form24->isVisible(); }

    // A step runs from its own timer event, so that one that opens a modal window (the bar,
    // the menu) lets the following steps answer it.
    void Poll() {
        if (scheduled_)
            return;
        if (next_ == steps_.size() || !Ready(steps_[next_].wait)) {
            ready_polls_ = 0;
            EndOverrun();
            return;
        }
        // A modal window that just closed leaves the wait it ran in a moment later: the state
        // must hold over a few polls before it counts.
        if (++ready_polls_ < kSettlePolls)
            return;
        ready_polls_ = 0;
        idle_polls_ = 0;
        scheduled_ = true;
        if (steps_[next_].wait == Wait::List)
            list_sizes_.push_back(Form24->ListBox1->count());
        const std::size_t at = next_++;
        QTimer::singleShot(0, &timer_, [this, at] {
            scheduled_ = false;
            steps_[at].act();
        });
    }

    // A command still asking after the last step, or asking for something else than the next
    // step for long, would wait for ever: it is cancelled, and the test learns it ran off its
    // script.
    void EndOverrun() {
        const bool asking =
            Ready(Wait::Pick) || Ready(Wait::Bar) || Ready(Wait::Menu) || Ready(Wait::List);
        const int patience = next_ == steps_.size() ? kPatience : 10 * kPatience;
        if (!asking || ++idle_polls_ < patience)
            return;
        idle_polls_ = 0;
        overran_ = true;
        if (Ready(Wait::List))
            Form24->FormClose();
        else if (Ready(Wait::Bar))
            form_.Form14->reject();
        else if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget()))
            menu->close();
        else
            form_.EscapeKeyProcess();
    }

    static constexpr int kPatience = 200;
    static constexpr int kSettlePolls = 3;
    int ready_polls_ = 0;
    TForm1& form_;
    QTimer timer_;
    int idle_polls_ = 0;
    bool overran_ = false;
    std::vector<Step> steps_;
    std::size_t next_ = 0;
    bool scheduled_ = false;
    std::vector<std::string> seen_entries_;
    std::vector<int> list_sizes_;
};
