#include "platform/ui_driver/step_chain.h"

#include <QTimer>

namespace ui_driver {

namespace {

// How often a waiting step is asked again, and for how long: long enough for a slow build
// (the sanitizer's) to open a dialog, short enough that a lost chain is reported.
constexpr int kRetryMs = 20;
constexpr int kPatienceMs = 60000;

int running_chains = 0;

QStringList& failures() {
    static QStringList kept;
    return kept;
}

} // namespace

void StepChain::Start(QString what, std::vector<ChainStep> steps) {
    auto* chain = new StepChain(std::move(what), std::move(steps));
    QTimer::singleShot(0, chain, [chain] { chain->RunNext(); });
}

int StepChain::Running() {
    return running_chains;
}

QStringList StepChain::TakeFailures() {
    QStringList taken;
    taken.swap(failures());
    return taken;
}

StepChain::StepChain(QString what, std::vector<ChainStep> steps)
    : what_(std::move(what)), steps_(std::move(steps)) {
    ++running_chains;
}

StepChain::~StepChain() {
    if (!finished_)
        --running_chains;
}

// Counted out at once: the deletion may wait for a modal loop that the last step opened.
void StepChain::Finish() {
    if (finished_)
        return;
    finished_ = true;
    --running_chains;
    deleteLater();
}

void StepChain::RunNext() {
    while (next_ < steps_.size()) {
        QString why;
        const StepOutcome outcome = steps_[next_](why);
        if (outcome == StepOutcome::Failed) {
            failures() << what_ + ": " + why;
            Finish();
            return;
        }
        if (outcome == StepOutcome::Again) {
            waited_ms_ += kRetryMs;
            if (waited_ms_ > kPatienceMs) {
                failures() << what_ + ": gave up waiting in step " + QString::number(next_ + 1) +
                                  (why.isEmpty() ? QString() : " (" + why + ")");
                Finish();
                return;
            }
            QTimer::singleShot(kRetryMs, this, [this] { RunNext(); });
            return;
        }
        ++next_;
        waited_ms_ = 0;
        // The events a step posted are handled before the next step looks at their effect.
        if (next_ < steps_.size()) {
            QTimer::singleShot(0, this, [this] { RunNext(); });
            return;
        }
    }
    Finish();
}

} // namespace ui_driver
