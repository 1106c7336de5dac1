// Chain selection: a chain of connected elements is selected, shown for a moment and let go.
#include <QCoreApplication>
#include <QThread>

#include "app/host_api/host_undo_step.h"
#include "plugins/auxdev/command_steps.h"
#include "plugins/auxdev/commands.h"

namespace auxdev {

namespace {

constexpr int kChainPrompt = 2043;
constexpr unsigned long kShowMilliseconds = 200;

} // namespace

void ChainSelectionCommand() {
    ClearSelection(kRedrawEmpty);
    bool end = false;
    while (!end) {
        if (GetSeriesElements(Prompt(kChainPrompt)) != 1) {
            end = StopRequested();
            continue;
        }
        // The chain stays in view for a moment: the pending repaint runs first.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        QThread::msleep(kShowMilliseconds);
        ClearSelection(kRedrawKeep);
        THostUndoStep step;
        step.Close();
        DoAfterProcesses();
        ClearSelection(kEmptyQuietly);
    }
}

} // namespace auxdev
