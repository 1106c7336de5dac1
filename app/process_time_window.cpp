/*
 * Registers a process-time view for the life of a scope object when the ini switch is on. The view
 * is the policy's own form or an adapter that forwards each call to the dialog library.
 */
#include "app/process_time_window.h"

#include "app/program_policy.h"
#include "mware/program_ini.h"
#include "platform/dialogs/dialogs.h"

namespace {

// The dialog library's process-time window, for the life of the object.
class TLibraryProcessTimeView : public mware::TProcessTimeView {
public:
    explicit TLibraryProcessTimeView(QWidget* owner) { dialogs::CreateProcessTimeDialog(owner); }
    ~TLibraryProcessTimeView() override { dialogs::DeleteProcessTimeDialog(); }
    // The constructor creates the window and the destructor deletes it, so a copy would delete it
    // twice.
    TLibraryProcessTimeView(const TLibraryProcessTimeView&) = delete;
    TLibraryProcessTimeView& operator=(const TLibraryProcessTimeView&) = delete;

    void Speeds(double machining, double rapid) override {
        dialogs::ShowProcessTimeDialog();
        dialogs::SetProcessTimeDialogSpeeds(machining, rapid);
    }
    void Element(int pattern, int index, double remaining, double rapid,
                 double machining) override {
        dialogs::SetProcessTimeDialogElement(pattern, index, remaining, rapid, machining);
    }
    void Total(double seconds) override { dialogs::SetProcessTimeDialogTotal(seconds); }
};

} // namespace

TProcessTimeWindowScope::TProcessTimeWindowScope(QWidget* owner, int left, int top) {
    bool on = false;
    mware::GetIniValueBool("Study", "VISIBLE_PROCESS_TIME_DEBUG_WINDOW", on);
    if (!on)
        return;
    const TProgramForms& forms = ProgramPolicy().Forms;
    // The position goes only to the policy's form; the library's window gets just the owner.
    if (forms.ProcessTime)
        view_ = forms.ProcessTime(owner, left, top);
    else
        view_ = std::make_unique<TLibraryProcessTimeView>(owner);
    mware::SetProcessTimeView(view_.get());
}

TProcessTimeWindowScope::~TProcessTimeWindowScope() {
    // Unregisters before the member view_ is destroyed, so no dangling pointer stays registered. A
    // scope that made no view leaves the registration alone.
    if (view_)
        mware::SetProcessTimeView(nullptr);
}
