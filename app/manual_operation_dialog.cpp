#include "app/manual_operation_dialog.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QFormLayout>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "Usrvcl/dialog_controls.h"
#include "Usrvcl/modal_runner.h"
#include "app/atc_number_dialog.h"
#include "app/camera_client.h"
#include "app/check_dialogs.h"
#include "app/host_api/host_api.h"
#include "app/manual_held_jog.h"
#include "app/manual_key_jog.h"
#include "app/manual_value_boxes.h"
#include "app/spindle_warning_dialog.h"
#include "camera_link/dialogs/fit_ellipse_setting.h"
#include "machine/machine_geometry.h"
#include "machine/machine_messages.h"
#include "machine/machine_operations.h"
#include "machine/machine_types.h"
#include "platform/user_services.h"
#include "platform/vcl/ui_string.h"

namespace {

using manual::TDiagonal;
using manual::TJogButton;
using manual::TStoredPosition;
using Usrvcl::named;
using Usrvcl::utf8;

QLineEdit* NumberBox(QWidget* parent, const char* name) {
    return named(new QLineEdit(parent), name);
}

// The buttons that choose what the main view shows of the board, with their hints.
const struct {
    const char* name;
    const char* caption;
    const char* hint;
} kViewButtons[] = {{"DrillVisible1", "ドリル", "ドリル表示"},
                    {"PatternVisible1", "パターン", "パターン表示"},
                    {"MillingVisible1", "輪郭", "輪郭加工線・ハッチング線表示"},
                    {"OutlineVisible1", "外形", "外形加工線表示"}};

// The work's Z set by the probe: the work Z at the contact and the contact's machine Z.
constexpr int kProbeZeroMessage = 30987;

// The controls that work with the camera view: enabled while it is on.
const char* const kCameraControls[] = {"SnapShot1", "FindEllipse1", "FindEllipseSetting1",
                                       "MoveToMainView1", "Compact1"};

// The compact arrangement: the jog cross with the head buttons, the camera controls, the view
// buttons and the head position.
std::vector<TCompactPlace> CompactPlaces() {
    return {{"Bevel1", 0, 0, 1, 4},          {"IDC_CHECK_CAMERA", 1, 2, 1, 2},
            {"CHK_OVERLAY", 1, 0, 1, 2},     {"SnapShot1", 2, 0, 1, 2},
            {"FindEllipse1", 2, 2, 1, 2},    {"FindEllipseSetting1", 3, 0, 1, 2},
            {"MoveToMainView1", 3, 2, 1, 2}, {"DrillVisible1", 4, 0, 1, 1},
            {"PatternVisible1", 4, 1, 1, 1}, {"MillingVisible1", 4, 2, 1, 1},
            {"OutlineVisible1", 4, 3, 1, 1}, {"LabelX", 5, 0, 1, 1},
            {"IDC_ED_X", 5, 1, 1, 3},        {"LabelY", 6, 0, 1, 1},
            {"IDC_ED_Y", 6, 1, 1, 3},        {"Compact1", 7, 0, 1, 4}};
}

} // namespace

TJqMLManualDlg::TJqMLManualDlg(QWidget* owner, int mode)
    : TJqMLManualDlg(owner, mode, "JqMLManualDlg", manual::TJogOptions::Reference(), {}) {}

TJqMLManualDlg::~TJqMLManualDlg() {
    // Before the controls it shows the position in go.
    delete held_jog_;
}

TJqMLManualDlg::TJqMLManualDlg(QWidget* owner, int mode, const char* form_name,
                               manual::TJogOptions options,
                               std::initializer_list<const char*> absent)
    : QDialog(owner), DialogMode(mode),
      VariableList1({"S0=移動先のポイントで左クリックしてください",
                     "S1=(%f, %f)にヘッドを移動します。よろしいですか？", "S2=Oculonが見つからない",
                     "S3=画像反映時のカメラ安定待ち時間(ms)を入力してください",
                     "S4=待ち時間はミリ秒(0-2000)を入力してください"}) {
    setObjectName(form_name);
    setWindowTitle(utf8("手操作画面"));
    // A camera dialog: its picture update and hole finding wait as the program settings say.
    LoadSnapshotWaits();
    BuildForm();
    compact_ =
        std::make_unique<TCompactLayout>(*this, *findChild<QWidget*>("Designed"), CompactPlaces());
    if (options.TakesShotCount)
        AddShotCount();
    DropControls(absent);
    CHK_OVERLAY = findChild<QCheckBox*>("CHK_OVERLAY");
    manual::TManualBoxes boxes;
    boxes.JogStep = IDC_EDIT1, boxes.RapidSpeed = IDC_EDIT2, boxes.ProcSpeed = IDC_EDIT3;
    boxes.DrillWait = IDC_EDIT4, boxes.SpindleSpeed = IDC_EDIT11;
    boxes.BoardThickness = IDC_EDIT6, boxes.Underlay = IDC_EDIT12, boxes.CutDepth = IDC_EDIT7;
    boxes.ZSpeed1 = IDC_EDIT8, boxes.ZSpeed2 = IDC_EDIT9, boxes.Atc = IDC_EDIT10;
    boxes.PositionX = IDC_ED_X, boxes.PositionY = IDC_ED_Y, boxes.ShotCount = IDC_EDIT5;
    manual::TJogContext& context = *this;
    jog_ = std::make_unique<manual::TJogMachinery>(context, boxes, options);
    jog_->DialogMode = mode;
    AskSpindleWarning = [this] { return TF_WarningMsg::AskForceHeadDown(this); };
}

QPushButton* TJqMLManualDlg::AddButton(const char* name, const char* caption,
                                       std::function<void()> click) {
    return buttons_.Add(*this, name, caption, std::move(click));
}

// The controls named are deleted and their box pointers cleared, so nothing reads or fills them.
void TJqMLManualDlg::DropControls(std::initializer_list<const char*> absent) {
    QLineEdit** boxes[] = {&IDC_EDIT1,  &IDC_EDIT2, &IDC_EDIT3, &IDC_EDIT4, &IDC_EDIT11, &IDC_EDIT6,
                           &IDC_EDIT12, &IDC_EDIT7, &IDC_EDIT8, &IDC_EDIT9, &IDC_EDIT10};
    for (const char* name : absent) {
        QWidget* control = findChild<QWidget*>(name);
        if (!control)
            continue;
        for (QLineEdit** box : boxes)
            if (*box == control)
                *box = nullptr;
        buttons_.Forget(name);
        delete control;
    }
}

// The shot count of the solder feed, hidden until a form shows it.
void TJqMLManualDlg::AddShotCount() {
    IDC_EDIT5 = NumberBox(this, "IDC_EDIT5");
    auto* label = named(new QLabel(utf8("ショット回数"), this), "LabelShotCount");
    if (auto* values = findChild<QFormLayout*>("values"))
        values->addRow(label, IDC_EDIT5);
    label->hide();
    IDC_EDIT5->hide();
}

void TJqMLManualDlg::SetShown(const char* name, bool shown) {
    if (QWidget* control = findChild<QWidget*>(name))
        control->setVisible(shown);
}

QPushButton* TJqMLManualDlg::Button(const std::string& name) const {
    return buttons_.Find(name);
}

void TJqMLManualDlg::BuildForm() {
    auto run = [this](auto action) { return [this, action] { action(*jog_); }; };

    Bevel1 = named(new QFrame(this), "Bevel1");
    Bevel1->setFrameShape(QFrame::Box);
    // The jog keys jog even while a button or a box of the dialog has the focus.
    new TJogKeyCatcher(*this, *Bevel1);
    auto* cross = new QGridLayout(Bevel1);
    const struct {
        const char* name;
        const char* caption;
        int row, column;
        TJogButton direction;
    } straight[] = {{"BtnBack", "奥", 0, 1, TJogButton::Back},
                    {"BtnLeft", "左", 1, 0, TJogButton::Left},
                    {"BtnRight", "右", 1, 2, TJogButton::Right},
                    {"BtnPrev", "手前", 2, 1, TJogButton::Prev}};
    // On a machine that jogs while a button is held, a tap still jogs by the step.
    held_jog_ = new THeldJog(
        *this, [this] { return jog_->ApplyManualSettings() == 0; },
        [this] { jog_->ShowHeadPosition(); });
    for (const auto& b : straight) {
        const TJogButton d = b.direction;
        QPushButton* button = AddButton(b.name, b.caption, [this, d] {
            if (!held_jog_->EndedByRelease())
                jog_->Jog(d);
        });
        connect(button, &QPushButton::pressed, this, [this, d] { held_jog_->ButtonPressed(d); });
        connect(button, &QPushButton::released, this, [this] { held_jog_->ButtonReleased(); });
        cross->addWidget(button, b.row, b.column);
    }
    const struct {
        const char* name;
        int row, column;
        TDiagonal direction;
    } diagonal[] = {{"BtnL_U", 0, 0, TDiagonal::UpperLeft},
                    {"BtnR_U", 0, 2, TDiagonal::UpperRight},
                    {"BtnL_D", 2, 0, TDiagonal::LowerLeft},
                    {"BtnR_D", 2, 2, TDiagonal::LowerRight}};
    const char* const diagonal_captions[] = {"UL", "UR", "LL", "LR"};
    for (int i = 0; i < 4; ++i) {
        const TDiagonal d = diagonal[i].direction;
        cross->addWidget(AddButton(diagonal[i].name, diagonal_captions[i],
                                   run([d](auto& j) { j.JogDiagonal(d); })),
                         diagonal[i].row, diagonal[i].column);
    }
    cross->addWidget(AddButton("BtnUp", "Ｕｐ", run([](auto& j) { j.HeadUp(); })), 0, 3);
    cross->addWidget(AddButton("BtnMiddle", "Middle", run([](auto& j) { j.HeadMiddle(); })), 1, 3);
    cross->addWidget(AddButton("BtnDown", "Ｄｏｗｎ", run([](auto& j) { j.HeadDown(); })), 2, 3);

    auto* positions = new QGridLayout;
    const struct {
        const char* name;
        const char* caption;
        TStoredPosition position;
    } stored[] = {{"Home0", "ヘッド退避", TStoredPosition::Retreat},
                  {"Home1", "P1", TStoredPosition::P1},
                  {"Home11", "P1", TStoredPosition::P1},
                  {"Home2", "P2", TStoredPosition::P2},
                  {"Home22", "P2", TStoredPosition::P2},
                  {"IDC_HOME3", "P3", TStoredPosition::P3},
                  {"Home4", "P4", TStoredPosition::P4},
                  {"IDC_TEACH_ORG", "教示原点", TStoredPosition::TaughtOrigin}};
    int column = 0;
    for (const auto& s : stored) {
        const TStoredPosition p = s.position;
        positions->addWidget(AddButton(s.name, s.caption, run([p](auto& j) { j.MoveToStored(p); })),
                             0, column++);
    }
    positions->addWidget(
        AddButton("IDC_SET_ORG0", "退避位置設定", run([](auto& j) { j.SetRetreatAtHead(); })), 1,
        0);
    positions->addWidget(AddButton("IDC_SET_ORG", "HOME", run([](auto& j) { j.HomeButton(); })), 1,
                         1);
    positions->addWidget(AddButton("IDC_SET_ORG2", "HOME2", run([](auto& j) { j.Home2Button(); })),
                         1, 2);
    positions->addWidget(
        AddButton("IDC_SET_ORG3", "P3位置設定", run([](auto& j) { j.SetP3AtHead(); })), 1, 3);
    positions->addWidget(AddButton("IDC_ORG", "原点",
                                   [this] {
                                       if (State().CAMERAON)
                                           jog_->ToggleCameraView();
                                       ReturnToOrigin();
                                   }),
                         1, 4);
    positions->addWidget(AddButton("IDC_TOPBOTOM", "表",
                                   [this] {
                                       State().Proc.CurTB == 1 ? jog_->SelectTopSide()
                                                               : jog_->SelectBottomSide();
                                       // The main view follows the side in manual operation.
                                       if (DialogMode == 1 && jog_->Options().CameraFollowUp)
                                           UpdateMainViewTopBottom();
                                   }),
                         1, 5);
    positions->addWidget(AddButton("IDC_SPDL_ON", "ON", [this] { Spindle(true); }), 2, 0);
    positions->addWidget(AddButton("IDC_SPDL_OFF", "OFF", [this] { Spindle(false); }), 2, 1);
    positions->addWidget(
        AddButton("IDC_TOOL", "工具交換", run([](auto& j) { j.ChangeAtcNumber(); })), 2, 2);
    BuildCameraControls(*positions);
    positions->addWidget(AddButton("IDC_STD_HOLE", "基準穴作成", [this] { DrillStandardHoles(); }),
                         2, 3);
    positions->addWidget(AddButton("IDC_TOOL_CHECK", "刃先測定", [this] { ToolCheckClick(); }), 4,
                         0);
    positions->addWidget(
        AddButton("IDC_SURFACE_CHECK", "基板面検出", [this] { SurfaceCheckClick(); }), 4, 1);
    positions->addWidget(AddButton("IDC_ZPOS_SET", "高さ調整", [this] { HeightAdjustClick(); }), 4,
                         2);
    positions->addWidget(AddButton("IDC_PROBE_ZERO", "Z原点プローブ", [this] { ProbeZeroClick(); }),
                         4, 3);

    auto* values = new QFormLayout;
    values->setObjectName("values");
    std::vector<TValueBox> fields = ManualValueBoxes();
    fields.insert(fields.end(), PositionBoxes().begin(), PositionBoxes().end());
    const std::vector<QLineEdit*> made = AddValueBoxes(*this, *values, fields);
    QLineEdit** const boxes[] = {&IDC_EDIT1,  &IDC_EDIT2,  &IDC_EDIT3, &IDC_EDIT4, &IDC_EDIT11,
                                 &IDC_EDIT6,  &IDC_EDIT12, &IDC_EDIT7, &IDC_EDIT8, &IDC_EDIT9,
                                 &IDC_EDIT10, &IDC_ED_X,   &IDC_ED_Y};
    for (std::size_t i = 0; i < made.size(); ++i)
        *boxes[i] = made[i];
    for (QLineEdit* shown : {IDC_EDIT10, IDC_ED_X, IDC_ED_Y})
        shown->setReadOnly(true);
    IDC_MESSAGE = named(new QLineEdit(this), "IDC_MESSAGE");
    IDC_MESSAGE->setReadOnly(true);

    auto* ok = AddButton("OKBtn", "OK", [this] { OKBtnClick(); });
    auto* cancel = AddButton("CancelBtn", "キャンセル", [this] { CancelBtnClick(); });
    // The designed arrangement sits in a widget of its own, beside which the compact one
    // appears.
    auto* designed = named(new QWidget(this), "Designed");
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(designed);
    auto* layout = new QVBoxLayout(designed);
    layout->addWidget(named(
        new QLabel(utf8("この中にマウスカーソルが入ったらキーボードが使えます"), this), "Label7"));
    auto* top = new QHBoxLayout;
    top->addWidget(Bevel1);
    top->addLayout(values);
    layout->addLayout(top);
    layout->addLayout(positions);
    layout->addWidget(IDC_MESSAGE);
    layout->addLayout(Usrvcl::button_row({ok, cancel}));
}

// The camera switch and what works with the camera view; the client behind the camera seam
// does the work.
void TJqMLManualDlg::BuildCameraControls(QGridLayout& positions) {
    auto seam = [this](auto action) {
        return [this, action] { action(manual::CameraSeam(), CameraCall()); };
    };
    QPushButton* camera = AddButton("IDC_CHECK_CAMERA", "CAMERA", [this] { CameraButtonClick(); });
    camera->setCheckable(true);
    camera->hide();
    positions.addWidget(camera, 3, 0);
    positions.addWidget(AddButton("IDC_CAMERA_ADJ", "カメラ調整",
                                  seam([](auto& s, const auto& call) { s.AdjustCamera(call); })),
                        3, 1);
    positions.addWidget(AddButton("IDC_WIDE_CHECK", "ドリル調整",
                                  [this] {
                                      manual::CameraSeam().CheckDrill(CameraCall());
                                      jog_->ShowHeadPosition();
                                  }),
                        3, 2);
    CHK_OVERLAY = named(new QCheckBox(utf8("オーバーレイ"), this), "CHK_OVERLAY");
    connect(CHK_OVERLAY, &QCheckBox::clicked, this, [this] { OverlayClick(); });
    positions.addWidget(CHK_OVERLAY, 3, 3);
    positions.addWidget(AddButton("SnapShot1", "画像の更新",
                                  seam([](auto& s, const auto& call) { s.SnapShot(call); })),
                        5, 0);
    positions.addWidget(AddButton("FindEllipse1", "楕円検出・移動",
                                  [this] {
                                      if (jog_->ApplyManualSettings() == 0)
                                          SnapShot2();
                                  }),
                        5, 1);
    positions.addWidget(
        AddButton("MoveToMainView1", "クリックした点に移動",
                  seam([](auto& s, const auto& call) { s.MoveToPickedPoint(call); })),
        5, 2);
    positions.addWidget(
        AddButton("FindEllipseSetting1", "設定", [this] { FindEllipseSetting1Click(); }), 5, 3);
    positions.addWidget(AddButton("Compact1", "<<", [this] { Compact1Click(); }), 5, 4);
    BuildViewButtons(positions);
    for (const char* hidden : {"IDC_CAMERA_ADJ", "IDC_WIDE_CHECK"})
        Button(hidden)->hide();
    CHK_OVERLAY->hide();
    for (const char* disabled : kCameraControls)
        Button(disabled)->setEnabled(false);
}

// Flat two-state buttons, all down at first, each showing the contour of the side anew.
void TJqMLManualDlg::BuildViewButtons(QGridLayout& positions) {
    int column = 0;
    for (const auto& view : kViewButtons) {
        QPushButton* button = AddButton(view.name, view.caption,
                                        [this] { ShowContourLayers(State().Proc.CurTB == 1); });
        button->setCheckable(true);
        button->setChecked(true);
        button->setFlat(true);
        button->setToolTip(utf8(view.hint));
        button->setEnabled(false);
        positions.addWidget(button, 6, column++);
    }
}

bool TJqMLManualDlg::LoadCaptions(const std::string& caption_file) {
    caption_file_ = caption_file;
    return LoadDialogLanguage(*this, objectName().toStdString(), caption_file, &VariableList1);
}

void TJqMLManualDlg::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    FormShow();
}

void TJqMLManualDlg::ShowUnitLabels(std::initializer_list<std::pair<const char*, int>> labels) {
    const int metric = static_cast<int>(ToDisplay(1.0)) == 1 ? 1 : 0;
    for (const auto& [name, number] : labels)
        if (auto* label = findChild<QLabel*>(name))
            label->setText(QString::fromStdString(machine::MessageText(number + metric)));
}

void TJqMLManualDlg::LoadShownCaptions() {
    if (!CaptionFile.empty())
        LoadCaptions(CaptionFile);
}

void TJqMLManualDlg::FormShow() {
    LoadShownCaptions();
    ShowUnitLabels({{"Label1", 30505},
                    {"Label2", 30510},
                    {"Label8", 30515},
                    {"Label3", 30520},
                    {"Label9", 30525},
                    {"Label4", 30530},
                    {"Label5", 30535},
                    {"Label11", 30540}});
    jog_->CameraShiftPending = false;
    InitManualDialog();
}

void TJqMLManualDlg::InitManualDialog() {
    machine::TMachineState& s = State();
    jog_->DisplayOffset = {};
    s.Proc.CurTB == 1 ? jog_->SelectBottomSide() : jog_->SelectTopSide();
    ApplyDialogMode();
    const bool pocket = machine::MachineTypeRow(s.Proc.Type).PocketShown;
    for (const char* atc : {"IDC_TOOL", "IDC_EDIT10", "IDC_STATIC_ATCNO"})
        SetShown(atc, pocket);
    SetShown("IDC_TEACH_ORG", s.Proc.Home == 3);
    for (const char* hidden : {"IDC_CAMERA_ADJ", "IDC_WIDE_CHECK", "CHK_OVERLAY"})
        SetShown(hidden, false);
    SetShown("MoveToMainView1", DialogMode == 1);
    for (const auto& view : kViewButtons)
        SetShown(view.name, DialogMode == 1);
    camera_controls_on_ = false;
    CameraViewChanged(s.CAMERAON != 0);
    SetShown("IDC_CHECK_CAMERA", s.Proc.CAMERAEXIST == 1);
    if (s.Proc.CAMERAEXIST == 1)
        PrepareCameraRun();
    SetShown("Home4", s.Proc.Home == 1);
    if (DialogMode != 0 && (s.Proc.Home == 2 || s.Proc.Home == 3))
        SetShown("IDC_SET_ORG3", true);
    SetShown("IDC_TOOL_CHECK", s.Proc.HASAKIOption != 0);
    Button("IDC_TOOL_CHECK")->setEnabled(s.CameraRun != 1);
    const bool surface = s.Proc.SurfaceOption == 1;
    SetShown("IDC_SURFACE_CHECK", surface);
    SetShown("IDC_ZPOS_SET", !surface);
    for (const char* check : {"IDC_SURFACE_CHECK", "IDC_ZPOS_SET"})
        Button(check)->setEnabled(s.Proc.SIMMODE != 1);
    // Only a machine with the probe of the work's Z zero shows its button.
    SetShown("IDC_PROBE_ZERO", Mach_ProbesZeroZ());
    if (DialogMode == 0)
        ShowAlignmentGuidance();
    jog_->ShowHeadPosition();
    jog_->FillBoxes();
}

// The alignment after a board-side change says what to do by the origin method: the reference
// hole P1 (methods 0 and 2, method 2 with its P3 setting), the point P3 (method 1), or the
// taught origin and rotation, which HOME and HOME2 then teach (method 3).
void TJqMLManualDlg::ShowAlignmentGuidance() {
    const auto text = [](int number) {
        return QString::fromStdString(machine::MessageText(number));
    };
    switch (State().Proc.Home) {
    case 1:
        ShowGuidance(machine::MessageText(30801));
        break;
    case 3:
        Button("IDC_SET_ORG")->setText(text(30829));
        Button("IDC_SET_ORG2")->setText(text(30830));
        ShowGuidance(machine::MessageText(30823));
        SetShown("IDC_SET_ORG3", true);
        break;
    case 2:
        SetShown("IDC_SET_ORG3", true);
        ShowGuidance(machine::MessageText(30012));
        break;
    default:
        ShowGuidance(machine::MessageText(30012));
    }
}

void TJqMLManualDlg::ApplyDialogMode() {
    jog_->DialogMode = DialogMode;
    Button("IDC_SET_ORG3")->setVisible(false);
    if (DialogMode != 0) {
        const bool origin_here = jog_->Options().SetsOriginInManualOperation;
        for (const char* name : {"IDC_SET_ORG", "IDC_SET_ORG2"})
            Button(name)->setVisible(origin_here);
        Button("IDC_STD_HOLE")->setVisible(false);
    } else {
        Button("IDC_SET_ORG0")->setVisible(false);
        SetShown("IDC_STD_HOLE", machine::MachineTypeRow(State().Proc.Type).StandardHole);
    }
}

void TJqMLManualDlg::ReturnToOrigin() {
    Mach_ReturnOrigin();
    Mach_CalcWorkOffset(State().Proc.CurTB);
    jog_->ShowHeadPosition();
}

void TJqMLManualDlg::ToolCheckClick() {
    RunToolCheck(*this, *jog_, CaptionFile);
}

void TJqMLManualDlg::SurfaceCheckClick() {
    RunSurfaceCheck(*this, *jog_, CaptionFile);
}

void TJqMLManualDlg::HeightAdjustClick() {
    if (!RunHeightAdjust(*this, *jog_, CaptionFile))
        return;
    // The thicknesses the adjustment may have corrected.
    const machine::TProcSection& proc = State().Proc;
    if (IDC_EDIT6)
        IDC_EDIT6->setText(QString::asprintf("%#.4lf", ToDisplay(proc.BoardT)));
    if (IDC_EDIT12)
        IDC_EDIT12->setText(QString::asprintf("%#.4lf", ToDisplay(proc.SuteAtu)));
    if (ShowsPositionAfterHeightAdjust)
        jog_->ShowHeadPosition();
}

void TJqMLManualDlg::ProbeZeroClick() {
    if (jog_->ApplyManualSettings() != 0)
        return;
    machine::TZeroProbe probe;
    const int result = Mach_ProbeZeroZ(probe);
    jog_->ShowHeadPosition();
    // A failure was told by the machine in its own words.
    if (result == 0)
        ShowGuidance(machine::MessageText(kProbeZeroMessage, {probe.WorkZ, probe.ContactMachineZ}));
}

void TJqMLManualDlg::Spindle(bool on) {
    if (jog_->ApplyManualSettings() != 0)
        return;
    manual::WaitAfter(Mach_Spindle(on ? 1 : 0, State().Proc.OderRPM));
}

// Drills the two reference holes, at P2 and then at P1; answered No, the head still visits
// both and nothing is drilled.
void TJqMLManualDlg::DrillStandardHoles() {
    if (jog_->ApplyManualSettings() != 0)
        return;
    machine::TMachineState& s = State();
    if (StandardHolesGuarded) {
        if (s.CAMERAON)
            jog_->ToggleCameraView();
        if (jog_->RefusedByMachineLimit(
                {s.Proc.P1ABS.x + s.Proc.P2.x, s.Proc.P1ABS.y + s.Proc.P2.y}))
            return;
    }
    const int to_p2 = Mach_MoveTo(s.Proc.P2, s.CurrentPos);
    bool drill = false, drilled = false, reached_p1 = false;
    if (to_p2 == 0) {
        drill = machine::ShowNumbered(30040, {}, windowTitle().toStdString(),
                                      platform::MB_YESNO | platform::MB_ICONQUESTION) ==
                platform::IDYES;
        if (drill) {
            if (!s.SpindleOn && Mach_Spindle(1, s.Proc.OderRPM) != 0)
                return;
            drilled = Mach_DrillOnce() == 0;
        }
    }
    jog_->ShowHeadPosition();
    if (to_p2 == 0 && !jog_->RefusedByMachineLimit(s.Proc.P1ABS)) {
        reached_p1 = Mach_MoveToAbs(s.Proc.P1ABS, s.P1, s.CurrentPos) == 0;
        if (reached_p1 && drill) {
            Mach_DrillOnce();
            Mach_HeadUp(0, 0);
        }
        jog_->ShowHeadPosition();
    }
    if (Mach_Spindle(0, 0) == 0 && (drilled || reached_p1))
        Mach_WaitPend(machine::kWaitAfterMove);
}

// In manual operation the pocket taken out for the work goes back into the spindle.
bool TJqMLManualDlg::ReturnTool() {
    machine::TMachineState& s = State();
    const int type = s.Proc.Type;
    if (DialogMode != 1 || (machine::UsesCommandLayer(type) && !machine::HasToolChanger(type)) ||
        s.Proc.CurATC == s.Proc.DmyATC)
        return true;
    if (machine::ShowNumbered(30802, {}, windowTitle().toStdString(),
                              platform::MB_YESNO | platform::MB_ICONQUESTION) != platform::IDYES)
        return true;
    Mach_ChangeTool(s.Proc.DmyATC);
    if (jog_->RefusedByMachineLimit(s.Proc.P0ABS))
        return false;
    manual::WaitAfter(Mach_MoveToAbs(s.Proc.P0ABS, s.P1, s.CurrentPos));
    return true;
}

manual::TCameraCall TJqMLManualDlg::CameraCall() const {
    manual::TCameraCall call;
    call.Dialog = const_cast<TJqMLManualDlg*>(this);
    call.PickPrompt = VariableList1.Text("S0");
    call.MoveQuestion = VariableList1.Text("S1");
    call.ViewerMissingText = VariableList1.Text("S2");
    call.CaptionFile = caption_file_.empty() ? CaptionFile : caption_file_;
    call.Jog = jog_.get();
    call.Units = this;
    const QPushButton* camera = Button("IDC_CHECK_CAMERA");
    call.Overlay = camera && camera->isChecked() && CHK_OVERLAY && CHK_OVERLAY->isChecked();
    return call;
}

void TJqMLManualDlg::CameraButtonClick() {
    if (jog_->ApplyManualSettings() != 0) {
        CameraViewChanged(State().CAMERAON != 0);
        return;
    }
    jog_->ToggleCameraView();
    DoTraceMainView();
    DoAutoSnapShot(1000);
}

void TJqMLManualDlg::UpdateMainViewTopBottom() {
    ShowContourLayers(State().Proc.CurTB == 1);
    DoTraceMainView();
    DoAutoSnapShot(1000);
}

// The machining lines of the side while the milling button is down (kind 3 bottom, 0 top),
// else none (9, 8); the layers of patterns (type 2 bottom, 1 top), drills (10) and outline
// (11) while their buttons are down, in that order.
void TJqMLManualDlg::ShowContourLayers(bool bottom) {
    const auto down = [this](const char* name) {
        const QPushButton* button = Button(name);
        return button && button->isChecked();
    };
    if (!Button("MillingVisible1"))
        return; // a form without the view buttons shows no contour
    const int kind = down("MillingVisible1") ? (bottom ? 3 : 0) : (bottom ? 9 : 8);
    std::vector<int> layer_types;
    if (down("PatternVisible1"))
        layer_types.push_back(bottom ? 2 : 1);
    if (down("DrillVisible1"))
        layer_types.push_back(10);
    if (down("OutlineVisible1"))
        layer_types.push_back(11);
    manual::CameraSeam().ShowContourLayers(CameraCall(), kind, layer_types);
}

void TJqMLManualDlg::Compact1Click() {
    const bool compact = !compact_->Compact();
    compact_->Apply(compact);
    Button("Compact1")->setText(compact ? ">>" : "<<");
    if (compact)
        move(DialogLeft(), DialogTop() + 60);
}

void TJqMLManualDlg::FindEllipseSetting1Click() {
    camera_link::TFitEllipseSetting1 settings(this);
    Usrvcl::RunModal(settings);
}

void TJqMLManualDlg::DoTraceMainView() {
    manual::CameraSeam().TraceMainView(CameraCall());
}

void TJqMLManualDlg::DoAutoSnapShot(double distance) {
    manual::CameraSeam().AutoSnapShot(CameraCall(), distance);
}

int TJqMLManualDlg::SnapShot2() {
    return manual::CameraSeam().CentreOnHole(CameraCall());
}

void TJqMLManualDlg::ClearMainViewOfCamera() {
    if (DialogMode == 1)
        manual::CameraSeam().ClearMainView(CameraCall());
}

void TJqMLManualDlg::OverlayClick() {
    if (CHK_OVERLAY->isChecked()) {
        UpdateMainViewTopBottom();
        DoTraceMainView();
        DoAutoSnapShot(1000);
    } else {
        ClearMainViewOfCamera();
    }
}

// The machine is left with the camera view off, the head up and the spindle stopped.
void TJqMLManualDlg::LeaveMachine() {
    State().CAMERAON = 0;
    jog_->DisplayOffset = {};
    ClearMainViewOfCamera();
    RaiseAndStop(true);
}

void TJqMLManualDlg::RaiseAndStop(bool reset_camera_level) {
    if (reset_camera_level)
        Mach_SetCameraLevel(0);
    Mach_HeadUp(0, 0);
    Mach_Spindle(0, 0);
}

void TJqMLManualDlg::OKBtnClick() {
    State().CAMERAON = 0;
    jog_->DisplayOffset = {};
    if (jog_->ApplyManualSettings() != 0)
        return;
    LeaveMachine();
    if (!ReturnTool())
        return;
    done(1);
}

void TJqMLManualDlg::IDC_CAMERA_CHECKClick() {
    ExitRequest = 2;
    OKBtnClick();
}

void TJqMLManualDlg::CancelBtnClick() {
    LeaveMachine();
    if (!ReturnTool())
        return;
    jog_->HomeStep = 0;
    done(2);
}

void TJqMLManualDlg::closeEvent(QCloseEvent* event) {
    if (isVisible() && result() == 0)
        FrameClosed();
    QDialog::closeEvent(event);
}

void TJqMLManualDlg::FrameClosed() {
    LeaveMachine();
}

void TJqMLManualDlg::keyPressEvent(QKeyEvent* event) {
    if (held_jog_->KeyPressed(*event, CursorInFrame(*Bevel1))) {
        event->accept();
        return;
    }
    PressJogKey(
        *jog_, *event, *Bevel1, [this](const std::string& name) { return Button(name); },
        StandardJogKeys());
}

void TJqMLManualDlg::keyReleaseEvent(QKeyEvent* event) {
    if (held_jog_->KeyReleased(*event)) {
        event->accept();
        return;
    }
    ReleaseJogKey(*jog_, *event);
}

bool TJqMLManualDlg::AskForceHeadDown() {
    return AskSpindleWarning && AskSpindleWarning();
}

// The ATC number form, seeded with the pocket in the spindle for both numbers.
bool TJqMLManualDlg::ChangeAtcDialog() {
    TATCNOInputDlg dialog(this);
    if (!caption_file_.empty())
        dialog.LoadCaptions(caption_file_);
    dialog.NewAtcNo = dialog.ReturnAtcNo = State().Proc.CurATC;
    return dialog.ShowModal() == 1;
}

void TJqMLManualDlg::SideChanged(int side) {
    Button("IDC_TOPBOTOM")
        ->setText(side == 0 ? platform::UiString("TOP", "表") : platform::UiString("BOTTOM", "裏"));
    SetShown("Home1", side == 0);
    SetShown("Home2", side == 0);
    SetShown("Home11", side != 0);
    SetShown("Home22", side != 0);
}

// A run in simulation mode with the camera shows the board through the camera: the switch stays
// as it is and the head stands at the camera's level, at Z level 1 and then the cut level.
void TJqMLManualDlg::PrepareCameraRun() {
    machine::TMachineState& s = State();
    Button("IDC_CHECK_CAMERA")->setEnabled(s.CameraRun != 1);
    if (s.CameraRun == 1 && s.HeadState == 0 && Mach_HeadDown(1, 1) == 0)
        Mach_HeadDown(2, 2);
}

void TJqMLManualDlg::CameraViewChanged(bool on) {
    if (QPushButton* camera = Button("IDC_CHECK_CAMERA"); camera && camera->isCheckable())
        camera->setChecked(on);
    if (jog_->Options().CameraFollowUp && on != camera_controls_on_)
        ShowCameraControls(on);
}

// On: the controls that work with the camera view shown and enabled, and in manual operation
// the main view follows. Off: they go, and the main view loses the camera's picture.
void TJqMLManualDlg::ShowCameraControls(bool on) {
    camera_controls_on_ = on;
    if (QPushButton* middle = Button("BtnMiddle"))
        middle->setEnabled(!on);
    SetShown("IDC_CAMERA_ADJ", on);
    SetShown("IDC_WIDE_CHECK", on);
    SetShown("CHK_OVERLAY", on && DialogMode == 1);
    if (CameraViewDisablesHeightChecks)
        for (const char* check : {"IDC_ZPOS_SET", "IDC_SURFACE_CHECK"})
            if (QPushButton* button = Button(check))
                button->setEnabled(!on && State().Proc.SIMMODE != 1);
    for (const char* control : kCameraControls)
        if (QPushButton* button = Button(control))
            button->setEnabled(on);
    for (const auto& view : kViewButtons)
        if (QPushButton* button = Button(view.name))
            button->setEnabled(on && DialogMode == 1);
    if (DialogMode != 1)
        return;
    if (on)
        UpdateMainViewTopBottom();
    else
        ClearMainViewOfCamera();
}

void TJqMLManualDlg::ShowGuidance(const std::string& text) {
    IDC_MESSAGE->setText(QString::fromStdString(text));
}

void TJqMLManualDlg::ShowSecondOriginButtons(bool shown) {
    Button("IDC_SET_ORG2")->setVisible(shown);
    if (!shown)
        Button("IDC_STD_HOLE")->setVisible(false);
}
