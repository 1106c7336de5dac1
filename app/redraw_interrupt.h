#pragma once

// The early stop of a long redraw of the view. While the document is drawn, the events that
// wait are looked at now and then: a wheel turn, a window being resized or a navigation key
// (Page Up, Page Down, End, Home, the arrows) make the drawing stop, so that the view follows
// the user at once instead of finishing a picture that is about to change.
//
// Qt offers no look into its queue, so the look lets the queue deliver what waits and holds
// back every event of the user and of the window (input, sizing, painting): they are kept, in
// their order, and posted again when the redraw ends, as if they had never left the queue.
// Other events (queued calls, deferred deletions) are delivered as they come; timers and
// socket notifiers wait.

#include <QElapsedTimer>
#include <QEvent>
#include <QObject>
#include <QPointer>
#include <memory>
#include <utility>
#include <vector>

// An event that stops a redraw while it waits.
bool StopsRedraw(const QObject* receiver, const QEvent& event);
// An event held back while the queue is looked at.
bool HeldDuringRedraw(const QEvent& event);

class TRedrawInterrupt final : public QObject {
public:
    // Watches from now until destruction; the held events are posted again then.
    TRedrawInterrupt();
    ~TRedrawInterrupt() override;
    TRedrawInterrupt(const TRedrawInterrupt&) = delete;
    TRedrawInterrupt& operator=(const TRedrawInterrupt&) = delete;

    // True once a stopping event waits. The queue is looked at the first time and then at
    // most every kLookInterval milliseconds of drawing.
    bool StopRequested();
    bool Stopped() const { return stopped_; }

    // The watch of the redraw in progress, if any: the drawing's continue callback asks it.
    static TRedrawInterrupt* Current() { return current_; }
    // The continue callback of the document drawing: false once the redraw is to stop.
    static bool ContinueDrawing(int);

    static constexpr int kLookInterval = 20;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void LookAtQueue();

    static TRedrawInterrupt* current_;
    TRedrawInterrupt* outer_ = nullptr;
    bool looking_ = false;
    bool looked_once_ = false;
    bool stopped_ = false;
    QElapsedTimer since_look_;
    std::vector<std::pair<QPointer<QObject>, std::unique_ptr<QEvent>>> held_;
};
