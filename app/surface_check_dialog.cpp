#include "app/surface_check_dialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "Usrvcl/dialog_controls.h"
#include "Usrvcl/dialog_texts.h"
#include "machine/machine_operations.h"

#include <utility>

using Usrvcl::named;
using Usrvcl::utf8;

TIDD_SurfaceCheck::TIDD_SurfaceCheck(QWidget* owner, std::string caption_file)
    : QDialog(owner), caption_file_(std::move(caption_file)) {
    setObjectName("IDD_SurfaceCheck");
    setWindowTitle(utf8("刃先自動測定結果"));
    setWindowFlag(Qt::WindowStaysOnTopHint);
    IDC_SURFACE = named(new QLineEdit(this), "IDC_SURFACE");
    IDC_SURFACE->setReadOnly(true);
    auto* ok = named(new QPushButton("OK", this), "OkBtn");
    auto* cancel = named(new QPushButton(utf8("キャンセル"), this), "CancelBtn");
    connect(ok, &QPushButton::clicked, this, [this] { done(1); });
    connect(cancel, &QPushButton::clicked, this, [this] { done(2); });
    auto* row = new QHBoxLayout;
    row->addWidget(named(new QLabel(utf8("基板厚さの測定結果\u3000："), this), "Label1"));
    row->addWidget(IDC_SURFACE);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(row);
    layout->addLayout(Usrvcl::button_row({ok, cancel}));
}

void TIDD_SurfaceCheck::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (!measured_)
        FormShow();
}

void TIDD_SurfaceCheck::FormShow() {
    LoadDialogLanguage(*this, objectName().toStdString(), caption_file_, nullptr);
    measured_ = true;
    double z = 0;
    // A failed detection was reported by the machine layer; there is no value to show.
    if (Mach_DetectSurface(z) != 0) {
        IDC_SURFACE->clear();
        return;
    }
    const machine::TProcSection& proc = machine::MachineState().Proc;
    const double thickness = proc.ZposInf[0] - z - proc.SuteAtu;
    IDC_SURFACE->setText(QString::asprintf("%#.4lf", ToDisplay(thickness)));
}
