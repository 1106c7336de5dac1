/*
 * Builds the control groups that the jog dialogs share and ties them to callbacks given by the
 * dialog. Buttons are registered in the dialog's TNamedButtons, by which key presses and the
 * preset handler find them again. Step units and presets end in TCalibrationJog::Unit and the jog
 * step box, while the value boxes are returned as a TManualBoxes for the jog machinery.
 */
#include "CAM/jog_controls.h"

#include "app/manual_key_jog.h"
#include "app/manual_value_boxes.h"
#include "machine/machine_messages.h"

#include <QComboBox>
#include <QFormLayout>
#include <QFrame>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace tarsis {

// Uses two grid rows, row for the label and row + 1 for the frame, both four columns wide; a
// caller that passes 0 goes on from row 2.
QFrame* AddJogCross(QWidget& dialog, TNamedButtons& buttons, QGridLayout& grid, int row,
                    const std::function<void(TJogDirection)>& press, std::function<void()> up,
                    std::function<void()> down) {
    auto* label = new QLabel(
        QString::fromUtf8("この中にマウスカーソルが入ったらキーボードが使えます"), &dialog);
    label->setObjectName("Label7");
    grid.addWidget(label, row, 0, 1, 4);
    auto* frame = new QFrame(&dialog);
    frame->setObjectName("Bevel1");
    frame->setFrameShape(QFrame::Box);
    new TJogKeyCatcher(dialog, *frame);
    auto* cross = new QGridLayout(frame);
    using D = TJogDirection;
    // Places in the cross: back on top, front at the bottom, left and right at the sides, the
    // middle cell empty. The hidden head buttons go in column 3.
    const struct {
        const char* name;
        const char* caption;
        int row, column;
        D direction;
    } jogs[] = {{"BtnBack", "奥", 0, 1, D::Back},
                {"BtnLeft", "左", 1, 0, D::Left},
                {"BtnRight", "右", 1, 2, D::Right},
                {"BtnPrev", "手前", 2, 1, D::Prev}};
    for (const auto& j : jogs) {
        // The handler outlives this loop and the table, so it holds its own copies of the
        // direction and of press.
        const D direction = j.direction;
        cross->addWidget(
            buttons.Add(*frame, j.name, j.caption, [press, direction] { press(direction); }), j.row,
            j.column);
    }
    const struct {
        const char* name;
        const char* caption;
        int row;
        std::function<void()> click;
    } heads[] = {{"BtnUp", "Ｕｐ", 0, std::move(up)}, {"BtnDown", "Ｄｏｗｎ", 2, std::move(down)}};
    for (const auto& h : heads) {
        QPushButton* button = buttons.Add(*frame, h.name, h.caption, h.click);
        // A disabled button gives no clicked signal, not even from a call of click().
        button->setEnabled(false);
        button->hide();
        cross->addWidget(button, h.row, 3);
    }
    grid.addWidget(frame, row + 1, 0, 1, 4);
    return frame;
}

// Passes on to the global function of the same name, adding the lookup by name and the standard
// key set, so that function need not know TNamedButtons.
void PressJogKey(manual::TJogMachinery& jog, QKeyEvent& event, const QFrame& frame,
                 const TNamedButtons& buttons) {
    ::PressJogKey(
        jog, event, frame, [&buttons](const std::string& name) { return buttons.Find(name); },
        StandardJogKeys());
}

QComboBox* AddJogStepControls(QWidget& dialog, TNamedButtons& buttons,
                              const std::function<void(QWidget*)>& place,
                              std::function<void(TJogUnit)> unit,
                              std::function<void(int index)> chosen) {
    const struct {
        const char* name;
        const char* caption;
        TJogUnit unit;
    } units[] = {{"MMStep1", "mm", TJogUnit::Millimetre},
                 {"MMStep2", "0.1mm", TJogUnit::TenthMillimetre},
                 {"MMStep3", "1mm", TJogUnit::OneMillimetre},
                 {"PulseStep1", "1 pulse", TJogUnit::Pulse1},
                 {"PulseStep2", "20 pulse", TJogUnit::Pulse20},
                 {"PulseStep3", "100 pulse", TJogUnit::Pulse100}};
    for (const auto& u : units) {
        const TJogUnit chosen_unit = u.unit;
        QPushButton* button =
            buttons.Add(dialog, u.name, u.caption, [unit, chosen_unit] { unit(chosen_unit); });
        button->setCheckable(true);
        // Auto-exclusive works among buttons of one parent: pressing one unit lets the others up.
        button->setAutoExclusive(true);
        // setChecked gives no clicked signal, so the caller's own unit has to start as Millimetre
        // to agree with the button.
        button->setChecked(chosen_unit == TJogUnit::Millimetre);
        place(button);
    }
    auto* presets = new QComboBox(&dialog);
    presets->setObjectName("StepSelect1");
    presets->addItems({"10mm", "50mm", "100mm"});
    // Must follow addItems, which makes the first item current; -1 leaves the box blank until a
    // preset is chosen.
    presets->setCurrentIndex(-1);
    // activated comes from a choice by the user, even of the item already shown, so 50mm can be
    // chosen again after the step box was edited by hand.
    QObject::connect(presets, QOverload<int>::of(&QComboBox::activated), &dialog,
                     [chosen = std::move(chosen)](int index) { chosen(index); });
    place(presets);
    return presets;
}

// Index 1 writes "50.0000". An index outside 0 to 2, such as -1 for no choice, changes nothing.
void SelectJogStep(int index, QLineEdit& jog_step, const TNamedButtons& buttons,
                   TCalibrationJog& press) {
    const char* steps[] = {"10.0000", "50.0000", "100.0000"};
    if (index < 0 || index > 2)
        return;
    jog_step.setText(steps[index]);
    buttons.Find("MMStep1")->setChecked(true);
    // Set by hand, because checking the button from code does not run its click handler.
    press.Unit = TJogUnit::Millimetre;
}

manual::TManualBoxes AddValueBoxes(QWidget& dialog, QGridLayout& grid, int row,
                                   bool camera_height) {
    auto* values = new QFormLayout;
    values->setObjectName("values");
    std::vector<TValueBox> fields = ManualValueBoxes();
    fields.push_back({"IDC_EDIT5", "LabelShotCount", "ショット回数"});
    if (camera_height)
        fields.push_back({"CameraHeight1", "LabelCameraHeight", "カメラ高さ(mm)"});
    const std::vector<QLineEdit*> made = ::AddValueBoxes(dialog, *values, fields);
    manual::TManualBoxes boxes;
    // Boxes are matched by position alone: ManualValueBoxes has to give its eleven in this order,
    // JogStep to Atc, so that the shot count lands on index 11 and the camera height on 12. A
    // field added there needs its place here too.
    QLineEdit** const places[] = {&boxes.JogStep,     &boxes.RapidSpeed,   &boxes.ProcSpeed,
                                  &boxes.DrillWait,   &boxes.SpindleSpeed, &boxes.BoardThickness,
                                  &boxes.Underlay,    &boxes.CutDepth,     &boxes.ZSpeed1,
                                  &boxes.ZSpeed2,     &boxes.Atc,          &boxes.ShotCount,
                                  &boxes.CameraHeight};
    // Without the camera height twelve boxes are made, and boxes.CameraHeight keeps its initial
    // value.
    for (std::size_t i = 0; i < made.size(); ++i)
        *places[i] = made[i];
    boxes.Atc->setReadOnly(true);
    // The shot count is taken but not shown.
    boxes.ShotCount->hide();
    // The row's label is a widget of its own and would stay on the form without its box.
    values->labelForField(boxes.ShotCount)->hide();
    grid.addLayout(values, row, 0, 1, 6);
    return boxes;
}

// Label1 takes message 30506 in millimetres and 30505 in inches. A label the dialog does not have
// is skipped, so dialogs with fewer boxes can use this too.
void ShowUnitLabels(QWidget& dialog, bool millimetres) {
    const std::pair<const char*, int> labels[] = {
        {"Label1", 30505}, {"Label2", 30510}, {"Label8", 30515}, {"Label3", 30520},
        {"Label9", 30525}, {"Label4", 30530}, {"Label5", 30535}, {"Label11", 30540}};
    for (const auto& [name, number] : labels)
        if (auto* label = dialog.findChild<QLabel*>(name))
            label->setText(
                QString::fromStdString(machine::MessageText(number + (millimetres ? 1 : 0))));
}

} // namespace tarsis
