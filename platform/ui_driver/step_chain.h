#pragma once

// Input that takes more than one round of the event loop: a menu opens before its item can be
// clicked, a combo box's list before its entry is chosen. A chain runs its steps one at a time
// from the event loop (of whichever modal loop runs then); a step that waits for something to
// appear is asked again a little later, up to a generous limit, and a failure is kept for the
// client to fetch, because the request that started the chain was answered long before.

#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

namespace ui_driver {

enum class StepOutcome { Done, Again, Failed };

// A step returns Done, Again (not yet: ask again later) or Failed with the reason in `why`.
using ChainStep = std::function<StepOutcome(QString& why)>;

class StepChain : public QObject {
public:
    // Starts the chain on the next round of the event loop; it deletes itself when done.
    static void Start(QString what, std::vector<ChainStep> steps);

    // Chains that have not ended yet.
    static int Running();
    // The failures of chains since the last call, oldest first.
    static QStringList TakeFailures();

private:
    StepChain(QString what, std::vector<ChainStep> steps);
    ~StepChain() override;
    void RunNext();
    void Finish();

    QString what_;
    std::vector<ChainStep> steps_;
    std::size_t next_ = 0;
    int waited_ms_ = 0;
    bool finished_ = false;
};

} // namespace ui_driver
