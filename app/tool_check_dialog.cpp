/*
 * Runs the tool-tip measurement as a dialog that holds the machine in a temporary state. The first
 * show event calls FormShow, which saves Z level 2 and the underlay thickness and then switches
 * tool-check mode on. Restore undoes this once per opening, from the finished signal or from the
 * destructor, and shown_ tells whether there is anything to undo. The machine type decides whether
 * the user gets the jig height with DOWN and UP, or the air pair.
 */
#include "app/tool_check_dialog.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "Usrvcl/dialog_controls.h"
#include "Usrvcl/dialog_texts.h"
#include "machine/machine_messages.h"
#include "machine/machine_operations.h"
#include "machine/machine_types.h"
#include "manual/box_reading.h"
#include "platform/user_services.h"

#include <cmath>
#include <utility>

namespace {

using Usrvcl::named;
using Usrvcl::utf8;

constexpr int kToolCheckFailed = 35202;
constexpr int kJigTooHigh = 35200;
// The stack of board and jig the head clears on most machines, mm.
constexpr double kUsualStack = 40.0;

// A failed tool-check or air command: the machine layer reported it, the dialog says what
// did not happen.
void ReportFailure(int result) {
    if (result != 0)
        machine::ShowNumbered(kToolCheckFailed, {}, "Warning",
                              platform::MB_OK | platform::MB_ICONWARNING);
}

} // namespace

TIDD_TOOLCHECK::TIDD_TOOLCHECK(QWidget* owner, std::string caption_file)
    : QDialog(owner), caption_file_(std::move(caption_file)) {
    setObjectName("IDD_TOOLCHECK");
    setWindowTitle(utf8("刃先測定オプション"));
    setWindowFlag(Qt::WindowStaysOnTopHint);
    IDC_Label = named(new QLabel(utf8("治具高さ"), this), "IDC_Label");
    IDC_EDIT1 = named(new QLineEdit(this), "IDC_EDIT1");
    IDC_Label2 = named(new QLabel("mm", this), "IDC_Label2");
    const auto button = [this](const char* name, const char* caption, auto click) {
        auto* b = named(new QPushButton(utf8(caption), this), name);
        // Push buttons in a QDialog are auto-default unless told otherwise, so Enter in the height
        // box could click one of them, and DOWN and UP move the head.
        b->setAutoDefault(false);
        connect(b, &QPushButton::clicked, this, click);
        return b;
    };
    IDC_BTN_DOWN = button("IDC_BTN_DOWN", "DOWN", [this] { IDC_BTN_DOWNClick(); });
    IDC_BTN_UP = button("IDC_BTN_UP", "UP", [this] { IDC_BTN_UPClick(); });
    IDC_BTN_DOWN2 = button("IDC_BTN_DOWN2", "Air On", [this] { AirClick(true); });
    IDC_BTN_UP2 = button("IDC_BTN_UP2", "Air Off", [this] { AirClick(false); });
    OkBtn = button("OkBtn", "OK", [this] { OkBtnClick(); });
    CancelBtn = button("CancelBtn", "キャンセル", [this] { done(2); });
    auto* grid = new QGridLayout(this);
    grid->addWidget(IDC_Label, 0, 0);
    grid->addWidget(IDC_EDIT1, 0, 1);
    grid->addWidget(IDC_Label2, 0, 2);
    // The air buttons lie on the places of DOWN and UP; one pair is shown.
    grid->addWidget(IDC_BTN_DOWN, 1, 0);
    grid->addWidget(IDC_BTN_DOWN2, 1, 0);
    grid->addWidget(IDC_BTN_UP, 1, 1);
    grid->addWidget(IDC_BTN_UP2, 1, 1);
    grid->addWidget(OkBtn, 2, 1);
    grid->addWidget(CancelBtn, 2, 2);
    // done() emits finished, and Escape and the window's close button end in done() as well, so
    // these ways out pass through Restore too.
    connect(this, &QDialog::finished, this, [this] { Restore(); });
}

TIDD_TOOLCHECK::~TIDD_TOOLCHECK() {
    // Covers a dialog destroyed while still open, without a finished signal. After a normal close
    // shown_ is already false and nothing is sent twice.
    Restore();
}

void TIDD_TOOLCHECK::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Show events can come again while the dialog is open; a second FormShow would save the values
    // and switch the mode anew.
    if (!shown_)
        FormShow();
}

void TIDD_TOOLCHECK::FormShow() {
    LoadDialogLanguage(*this, objectName().toStdString(), caption_file_, nullptr);
    machine::TMachineState& s = machine::MachineState();
    // One millimetre is 1 in a metric display and about 0.039 in inches, which the cast cuts to 0.
    const bool metric = static_cast<int>(ToDisplay(1.0)) == 1;
    IDC_Label2->setText(QString::fromStdString(machine::MessageText(metric ? 30501 : 30500)));
    const bool air = !machine::MachineTypeRow(s.Proc.Type).ToolCheckJig;
    for (QWidget* jig : {static_cast<QWidget*>(IDC_Label), static_cast<QWidget*>(IDC_Label2),
                         static_cast<QWidget*>(IDC_EDIT1), static_cast<QWidget*>(IDC_BTN_DOWN),
                         static_cast<QWidget*>(IDC_BTN_UP)})
        jig->setVisible(!air);
    IDC_BTN_DOWN2->setVisible(air);
    IDC_BTN_UP2->setVisible(air);
    if (!air)
        IDC_EDIT1->setText(QString::asprintf("%#.4lf", ToDisplay(s.Proc.HASAKIPOS)));
    // The values are saved and shown_ is set before the first machine call, so Restore can do its
    // work even if tool-check mode fails to start.
    SavedLevel2 = s.ZLevel[2];
    SavedUnderlay = s.Proc.SuteAtu;
    shown_ = true;
    Mach_Spindle(0, s.Proc.OderRPM);
    ReportFailure(Mach_ToolCheckMode(1));
}

void TIDD_TOOLCHECK::IDC_BTN_DOWNClick() {
    double jig = 0;
    if (!manual::ReadNumberBox(IDC_EDIT1, *this, jig))
        return;
    machine::TProcSection& proc = machine::MachineState().Proc;
    // A height within 1e-6 of zero counts as no jig: the stack test and the sending of levels are
    // skipped.
    if (std::fabs(jig) >= 1e-6) {
        const double tall = machine::MachineTypeRow(proc.Type).TallStack;
        // Without a machine value the limit is 40: over a 2 mm board a 38 mm jig just passes and a
        // 39 mm one is refused.
        const double limit = tall > 0 ? tall : kUsualStack;
        if (jig + proc.BoardT > limit) {
            machine::ShowNumbered(kJigTooHigh, {}, "Warning",
                                  platform::MB_OK | platform::MB_ICONWARNING);
            return;
        }
        // The cut level lies the jig's height higher.
        proc.SuteAtu += jig;
        Mach_SendZLevels();
        // The raised thickness lasts just for the sending. Putting it back at once keeps repeated
        // DOWN presses from adding up: a thickness of 3 with a jig of 20 counts as 23 each time,
        // not as 43 on the second press.
        proc.SuteAtu = SavedUnderlay;
    }
    Mach_HeadDown(2, 0);
}

void TIDD_TOOLCHECK::IDC_BTN_UPClick() {
    Mach_HeadUp(0, 0);
}

void TIDD_TOOLCHECK::AirClick(bool on) {
    ReportFailure(Mach_Air(on ? 1 : 0));
}

void TIDD_TOOLCHECK::OkBtnClick() {
    // A machine without the jig has no jig height: its hidden, unfilled box is left alone.
    if (machine::MachineTypeRow(machine::MachineState().Proc.Type).ToolCheckJig) {
        double jig = 0;
        if (!manual::ReadNumberBox(IDC_EDIT1, *this, jig))
            return;
        machine::MachineState().Proc.HASAKIPOS = jig;
    }
    done(1);
}

void TIDD_TOOLCHECK::Restore() {
    if (!shown_)
        return;
    shown_ = false;
    machine::TMachineState& s = machine::MachineState();
    // Both fields go back before the levels are sent, or the machine would be given levels that do
    // not match the saved values.
    s.ZLevel[2] = SavedLevel2;
    s.Proc.SuteAtu = SavedUnderlay;
    Mach_SendZLevels();
    Mach_Air(0);
    Mach_ToolCheckMode(0);
}
