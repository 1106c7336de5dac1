#include "app/process_time_window.h"

#include "mware/program_ini.h"
#include "platform/dialogs/dialogs.h"

TProcessTimeWindowScope::TProcessTimeWindowScope(QWidget* owner) {
    mware::GetIniValueBool("Study", "VISIBLE_PROCESS_TIME_DEBUG_WINDOW", on_);
    if (!on_)
        return;
    dialogs::CreateProcessTimeDialog(owner);
    mware::SetProcessTimeView(this);
}

TProcessTimeWindowScope::~TProcessTimeWindowScope() {
    if (!on_)
        return;
    mware::SetProcessTimeView(nullptr);
    dialogs::DeleteProcessTimeDialog();
}

void TProcessTimeWindowScope::Speeds(double machining, double rapid) {
    dialogs::ShowProcessTimeDialog();
    dialogs::SetProcessTimeDialogSpeeds(machining, rapid);
}

void TProcessTimeWindowScope::Element(int pattern, int index, double remaining, double rapid,
                                      double machining) {
    dialogs::SetProcessTimeDialogElement(pattern, index, remaining, rapid, machining);
}

void TProcessTimeWindowScope::Total(double seconds) {
    dialogs::SetProcessTimeDialogTotal(seconds);
}
